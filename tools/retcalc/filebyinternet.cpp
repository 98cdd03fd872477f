#include "tools/retcalc/filebyinternet.h"

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "app/filing/clientreturn.h"
#include "app/filing/filingframe.h"
#include "app/filing/qt/qtfilingtimer.h"
#include "app/filing/qt/qtfilingtransport.h"
#include "framework/xml/xmltext.h"
#include "platform/cp1252.h"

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

bool IsLineBreakTag(const std::string& tag) {
  for (const char* name : {"br", "p", "/tr", "/table", "/h3", "/caption"}) {
    if (platform::cp1252::SameText(tag, name)) return true;
  }
  return false;
}

}  // namespace

int FileByInternet(IKBFile& file, const FilingOptions& options, std::ostream& output) {
  Application();
  CommandLineView view(options);
  TClientFilingReturn filingReturn(file);
  TQtFilingTransport transport({QString::fromStdString(options.CaFile), kDefaultRequestTimeoutMs, kFilingProduct});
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
  output << PageText(view.Html);
  const bool submitting = !options.List && options.Delete.empty();
  return (submitting ? frame.SubmissionAccepted() : frame.CompletedWithoutErrors()) ? 0 : 1;
}

std::string PageText(const std::string& html) {
  std::string text;
  std::size_t at = 0;
  while (at < html.size()) {
    if (html[at] == '\r' || html[at] == '\n') {
      ++at;
    } else if (html[at] == '<') {
      const std::size_t end = html.find('>', at);
      if (end == std::string::npos) break;
      std::string tag = html.substr(at + 1, end - at - 1);
      tag = tag.substr(0, tag.find(' '));
      if (IsLineBreakTag(tag)) text += '\n';
      if (platform::cp1252::SameText(tag, "/td") || platform::cp1252::SameText(tag, "/th")) text += '\t';
      at = end + 1;
    } else {
      const std::size_t next = html.find_first_of("<\r\n", at);
      text += html.substr(at, next == std::string::npos ? std::string::npos : next - at);
      at = next == std::string::npos ? html.size() : next;
    }
  }
  std::string plain;
  for (std::size_t from = 0;;) {
    const std::size_t space = text.find("&nbsp;", from);
    plain += text.substr(from, space == std::string::npos ? std::string::npos : space - from);
    if (space == std::string::npos) break;
    plain += ' ';
    from = space + 6;
  }
  std::string result = XmlUnescape(plain);
  if (!result.empty() && result.back() != '\n') result += '\n';
  return result;
}

}  // namespace retcalc
