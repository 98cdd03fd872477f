// The print properties of a form definition.
#include "app/print/run/formprintinfo.h"

#include "framework/datamodel.h"

// Copies plain values, so the result keeps no tie to the form and later changes to the definition
// do not reach it. Flags are taken over whole, without masking.
TFormPrintInfo FormPrintInfo(TFormInformationAbstract& form) {
  TFormPrintInfo info;
  info.Kind = form.GetFormKind();
  info.Flags = form.GetFormFlags();
  info.Orientation = form.GetOrientation();
  info.PaperSize = form.GetPaperSize();
  info.PaperWidth = form.GetPaperWidth();
  info.PaperLength = form.GetPaperLength();
  info.PrinterCategory = form.GetPrinterCategory();
  info.RSIPrinterCategory = form.GetRSIPrinterCategory();
  info.RSIPage = form.GetRSIPage();
  return info;
}
