/*
 * Words the error raised when no printer can be found: a null category gets advice about the
 * default printer, any other is named together with the printer chosen for it, if one is recorded.
 */
#include "app/print/run/noprinter.h"

#include "framework/moduledef/printers.h"

std::string NoPrinterMessage(const TKBPrinterInformation* category) {
  if (category == nullptr)
    return "There is no default printer to print to. Untick \"Default printer\" in the Options of Print Selection, "
           "or untick \"Always use Default Printer\" in File > Print setup, and choose a printer there.";
  // An unnamed category reads as "these forms", without quotes.
  const std::string name = category->Name.empty() ? std::string("these forms") : "\"" + category->Name + "\"";
  const std::string chosen =
      category->PanelInfo.PrinterName.empty() ? "" : " (\"" + category->PanelInfo.PrinterName + "\")";
  return "There is no printer to print " + name + " on: the printer chosen for them" + chosen +
         " is not installed and there is no default printer. Choose a printer for " + name + " in File > Print setup.";
}
