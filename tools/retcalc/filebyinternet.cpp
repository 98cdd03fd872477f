#include "tools/retcalc/filebyinternet.h"

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/filing/clientreturn.h"
#include "app/filing/filingframe.h"
#include "app/filing/pagetext.h"
#include "app/filing/qt/qtfilingtimer.h"
#include "app/filing/qt/qtfilingtransport.h"
#include "platform/identifiers.h"

namespace retcalc {

namespace {

// The frame's controls as given on the command line; shown pages are kept.
class CommandLineView : public IFilingView {
 public:
  explicit CommandLineView(const FilingOptions& options) : options_(options) {}

  std::string GetUserId() override { return options_.SenderId; }
  std::string GetPassword() override { return options_.SenderPassword; }
  bool IsTestOnly() override { return options_.TestOnly; }
  bool LogTransactions() override { return false; }
  void ShowProgress(const std::vector<std::string>& lines) override { Progress = lines; }
  void DisplayHtml(const std::string& html) override {
    if (!html.empty()) Html = html;
  }
  void ShowCorrelationID(const std::string&) override {}
  void SetControlsEnabled(bool) override {}

  std::vector<std::string> Progress;
  std::string Html;  // the last page that was not a clearing

 private:
  const FilingOptions& options_;
};

QCoreApplication& Application() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
  static int argc = 1;
  static char name[] = "retcalc";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

}  // namespace

int FileByInternet(IKBFile& file, const FilingOptions& options, std::ostream& output) {
  Application();
  CommandLineView view(options);
  TClientFilingReturn filingReturn(file);
  TQtFilingTransport transport({QString::fromStdString(options.CaFile), kDefaultRequestTimeoutMs, ids::kProductName});
  TFrameFiscora2003FileByInternet frame(
      {options.Endpoints, {}, options.Channel, &view, &transport, QtFilingTimers(), LocalFilingTime});
  frame.SetFile(&filingReturn, filingReturn.CurrentFile(), filingReturn.Taxpayer());
  if (options.List) {
    frame.ListSubmissionsToInlandRevenue();
  } else if (!options.Delete.empty()) {
    frame.DeleteListedSubmission(options.Delete);
  } else {
    frame.SubmitFileToInlandRevenue(0);
  }
  while (frame.IsBusy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  for (const std::string& line : view.Progress) output << line << '\n';
  output << AnswerPageText(view.Html);
  const bool submitting = !options.List && options.Delete.empty();
  return (submitting ? frame.SubmissionAccepted() : frame.CompletedWithoutErrors()) ? 0 : 1;
}

}  // namespace retcalc
