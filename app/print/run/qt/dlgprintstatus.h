// The "Print Status" dialog a print run lives in: the run starts once the
// dialog is shown, shows each return's state and the form and printer being
// printed, stays responsive between pages and closes itself at the end.
// "Abort" stops a run in progress and closes the dialog otherwise.
#pragma once

#include <QDialog>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/print/run/printlist.h"
#include "app/print/run/printrun.h"
#include "app/print/run/runhost.h"

class IKBClient;
class IKBFormSet;
class QLabel;
class QListWidget;
class QPushButton;
class TKBPrinter;
class TPrintRun;

class TDlgPrintStatus : public QDialog, private TPrintRunView {
 public:
  // Pdf: the PDF printer and its name prompt; null without one.
  TDlgPrintStatus(QWidget* parent, TKBPrinter& printer, TPdfOutput* pdf);
  ~TDlgPrintStatus() override;

  // Set before the run.
  std::uint32_t ViewOptions = 0;
  std::uint8_t FieldCodeOption = 0;
  int PrinterIndex = -1;  // a one-form run's printer; -1: per category
  std::function<void(IKBFormSet&)> LoadSettings;

  // Shows the dialog modally and prints the lists; answers Accepted, or
  // Rejected when the run was aborted. An error that ended the run is
  // thrown again once the dialog has closed.
  int Run(std::vector<std::unique_ptr<TPrintList>> lists);
  // One form of a return as the request asks, on its printer with its
  // field-code option.
  int RunSingleForm(IKBClient* client, const TFormPrintRequest& request);

  // Esc and closing the window act as "Abort".
  void reject() override;

  bool Aborted() const { return aborted_; }
  // Sheets the last run started, blank ones included.
  std::int32_t SheetsPrinted() const { return sheetsPrinted_; }
  const std::string& BlockedFormMessage() const { return blockedFormMessage_; }
  // The returns the last run printed whole.
  const std::vector<TPrintedReturn>& Printed() const { return printed_; }
  // The run, while it prints; null otherwise.
  TPrintRun* CurrentRun() const { return run_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void StartRun();
  void AbortPressed();
  int ShowModal();

  void ShowReturn(const std::string& clientName, const std::string& fileName) override;
  void ShowForm(const std::string& formName) override;
  void ShowPrinter(const std::string& printerName) override;
  void SetReturnState(std::int32_t index, const std::string& state) override;
  void ProcessEvents() override;

  TKBPrinter& printer_;
  TPdfOutput* pdf_;
  std::vector<std::unique_ptr<TPrintList>> lists_;
  std::vector<TPrintedReturn> printed_;
  bool started_ = false;
  bool aborted_ = false;
  std::string blockedFormMessage_;
  std::int32_t sheetsPrinted_ = 0;
  std::exception_ptr error_;
  TPrintRun* run_ = nullptr;

  QListWidget* clientListBox_ = nullptr;
  QLabel* clientName_ = nullptr;
  QLabel* fileName_ = nullptr;
  QLabel* formName_ = nullptr;
  QLabel* printerName_ = nullptr;
  QPushButton* abortButton_ = nullptr;
};

inline constexpr char kPrintStatusCaption[] = "Print Status";
