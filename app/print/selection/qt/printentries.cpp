/*
 * Builds and runs the dialogs behind the print commands from what the host supplies. A family
 * print passes the audit check, the selection dialog and the status dialog in that order, and the
 * first two can each end it before anything is printed. A one-form print opens the status dialog
 * directly, with a request that AskFormPrint can complete beforehand. Both print paths finish by
 * handing the run's blocked-form message to one warning helper.
 */
#include "app/print/selection/qt/printentries.h"

#include <QMessageBox>
#include <memory>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/prefile/prefilecheck.h"
#include "app/print/prefile/qt/dlgprefilewarning.h"
#include "app/print/run/qt/dlgprintstatus.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/qt/dlgprintoneform.h"
#include "app/print/selection/qt/dlgprintselection.h"
#include "app/print/setup/printsetupmodel.h"
#include "app/print/setup/qt/dlgprintsetup.h"
#include "app/viewer/frames/frameviewer.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"

namespace {

// The form set may be null, as a one-form print accepts a null client; the base options then stand
// without cents.
std::uint32_t ViewOptionsFor(IKBFormSet* formSet) {
  std::uint32_t options = voBracketNegative | voShowLineDecimalSeparators;
  if (formSet != nullptr && formSet->GetModuleFlag()) options |= voShowCents;
  return options;
}

void OpenModulePrintSetup(IKBFormSet& formSet, QWidget* owner, const std::function<void(int)>& onHelp) {
  // FormSetTabs receives only the raw pointer, so source has to stay in scope until the modal
  // Execute returns.
  const auto source = ModuleFormSet(formSet, formSet.GetRegistryKey());
  TDlgPrintSetup::Execute(FormSetTabs({source.get()}), owner, onHelp);
}

void Warn(const TPrintEntryHost& host, const std::string& message) {
  // Callers pass the run's message unchecked; an empty one means there is nothing to show.
  if (message.empty()) return;
  if (host.ShowWarning) return host.ShowWarning(message);
  QMessageBox::warning(host.MainWindow, QString(), ScreenText(message), QMessageBox::Ok);
}

// Dereferences host.Printer, so every caller rules out a null printer first.
std::unique_ptr<TDlgPrintStatus> NewStatusDialog(const TPrintEntryHost& host, std::uint32_t viewOptions) {
  auto status = std::make_unique<TDlgPrintStatus>(host.MainWindow, *host.Printer, host.Pdf);
  status->ViewOptions = viewOptions;
  status->LoadSettings = host.LoadSettings;
  return status;
}

// The printer index of a machine without printers: the print run names the
// missing printer itself.
constexpr std::int16_t kNoPrinter = -1;

std::int16_t CurrentPrinterIndex(TKBPrinter& printer) {
  try {
    return static_cast<std::int16_t>(printer.PrinterIndex());
  } catch (const std::exception&) {
    return kNoPrinter;
  }
}

}  // namespace

bool PrintReturns(const TPrintEntryHost& host, IKBClient* client) {
  if (client == nullptr || host.Printer == nullptr) return false;
  const TFamilyFileList files = FamilyFilesOf(client);
  if (!CheckAuditBeforeOutput(client, kOptionCategories, host.MainWindow, host.AuditLists)) return false;

  // Declared outside the block so that the lists survive the selection dialog, which is destroyed
  // before the status dialog opens.
  std::vector<std::unique_ptr<TPrintList>> lists;
  {
    TDlgPrintSelection selection(host.MainWindow, files);
    selection.OnHelp = host.OnHelp;
    // The fallback refers to the local dialog, its owner window, so it may be called only while
    // this block runs.
    selection.OnPrintSetup = host.OpenPrintSetup ? host.OpenPrintSetup : [&](IKBFormSet& formSet) {
      OpenModulePrintSetup(formSet, &selection, host.OnHelp);
    };
    if (selection.exec() != QDialog::Accepted) return false;
    lists = selection.Selection().BuildPrintLists();
  }
  if (lists.empty()) return false;  // every return unticked

  auto status = NewStatusDialog(host, ViewOptionsFor(client->GetFormSet()));
  status->Run(std::move(lists));
  // Aborted() is not consulted here: returns already printed whole are reported even when the run
  // was stopped later.
  if (host.AfterRun && !status->Printed().empty()) host.AfterRun(status->Printed());
  Warn(host, status->BlockedFormMessage());
  return !status->Aborted();
}

void PrintSingleForm(const TPrintEntryHost& host, IKBClient* client, const TFormPrintRequest& request) {
  if (host.Printer == nullptr) return;
  auto status = NewStatusDialog(host, ViewOptionsFor(client != nullptr ? client->GetFormSet() : nullptr));
  status->RunSingleForm(client, request);
  Warn(host, status->BlockedFormMessage());
}

std::optional<TFormPrintRequest> AskFormPrint(const TPrintEntryHost& host, TFormPrintRequest request) {
  if (host.Printer == nullptr) return std::nullopt;
  TDlgPrintOneForm dialog(host.MainWindow, *host.Printer);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  dialog.Fill(request);
  // A negative choice keeps the current printer. The index is read back only after this switch, so
  // the request names the printer just chosen.
  if (dialog.ChosenPrinter() >= 0) host.Printer->SetPrinterIndex(dialog.ChosenPrinter());
  request.PrinterIndex = CurrentPrinterIndex(*host.Printer);
  return request;
}
