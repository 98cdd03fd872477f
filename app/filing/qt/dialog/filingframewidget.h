// The filing frame's widgets: the user's details, the details of the
// return, the progress memo and the response display, over the filing
// engine. It is the engine's view; the dialog adds the buttons. A new frame
// is made for each opening of the dialog, so the engine's state starts
// empty, and its timers stop and its log closes when the frame is freed.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/filing/filingframe.h"
#include "app/filing/filingsettings.h"
#include "app/filing/filingview.h"
#include "app/lib/printer/pdfname.h"
#include "qtshared/securerequestsettings.h"

class IKBFile;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTextBrowser;
class TClientFilingReturn;
class TKBPrinter;
class TLoadedFilingTransport;

// Where the frame finds the gateway and what it trusts.
struct FilingFrameConfig {
  std::string EndpointsFile;
  FilingSettings Settings;
  int RequestTimeoutMs = kDefaultRequestTimeoutMs;
};

// The program's own: the endpoints file beside the program and the filing
// settings under the program's registry key.
FilingFrameConfig ProgramFilingConfig();

class TFrameFileByInternetWidget : public QWidget, private IFilingView {
 public:
  // Printer: the printer Print Response uses (the program's when null).
  explicit TFrameFileByInternetWidget(const FilingFrameConfig& config, TKBPrinter* printer = nullptr,
                                      QWidget* parent = nullptr);
  ~TFrameFileByInternetWidget() override;

  // Binds the open return (its first client files); null unbinds it.
  void SetFile(IKBFile* file);
  void SetTaxpayer(const QString& value);
  void SetCurrentFile(const QString& value);
  void SetCorrelationID(const QString& value);

  void SubmitFileToInlandRevenue(TShiftState shift);
  void ListSubmissionsToInlandRevenue();
  // On the program's PDF printer the page goes to a file the user names
  // first, as a print run's does.
  void PrintSubmissionResponse();
  void CopySubmissionResponse();
  // The engine's busy state: false when a transaction starts, true when
  // it ends.
  void SetOnEnableControls(std::function<void(bool enabled)> handler);

  const TFrameFiscora2003FileByInternet& Engine() const { return *engine_; }
  // Asks for the PDF file's name (message boxes over the frame by default).
  void SetPdfPrompt(std::unique_ptr<TPdfNamePrompt> prompt) { pdfPrompt_ = std::move(prompt); }
  // Shows an error that no page of the engine reports (a message box by
  // default).
  std::function<void(const QString& text)> ShowError;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // IFilingView
  std::string GetUserId() override;
  std::string GetPassword() override;
  bool IsTestOnly() override;
  bool LogTransactions() override;
  void ShowProgress(const std::vector<std::string>& lines) override;
  void DisplayHtml(const std::string& html) override;
  void ShowCorrelationID(const std::string& value) override;
  void SetControlsEnabled(bool enabled) override;

  QWidget* BuildUserDetails();
  QWidget* BuildFileDetails();
  QWidget* BuildProgress();
  QWidget* BuildResponse();
  void HotSpotClick(const QString& link);
  // Runs Handler, showing any error it raises instead of letting it leave
  // the event loop.
  void Guarded(const std::function<void()>& handler);
  // False when the printer prints to a PDF file and the user names none.
  bool ChoosePdfFile(TKBPrinter& printer);

  QLineEdit* edtUserName_ = nullptr;
  QLineEdit* edtPassword_ = nullptr;
  QCheckBox* chkTestOnlyFile_ = nullptr;
  QCheckBox* chkLogTransactions_ = nullptr;
  QLineEdit* edtTaxpayer_ = nullptr;
  QLineEdit* edtCurrentFile_ = nullptr;
  QLineEdit* edtCorrelationId_ = nullptr;
  QPlainTextEdit* mmoProgress_ = nullptr;
  QTextBrowser* htmDisplay_ = nullptr;
  std::string shownHtml_;  // the page the display shows, as the engine made it

  TKBPrinter* printer_;
  std::unique_ptr<TPdfNamePrompt> pdfPrompt_;
  std::unique_ptr<TLoadedFilingTransport> transport_;
  std::unique_ptr<TClientFilingReturn> return_;
  std::unique_ptr<TFrameFiscora2003FileByInternet> engine_;
};
