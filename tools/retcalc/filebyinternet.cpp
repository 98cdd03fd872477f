/*
 * Runs one filing conversation to its end on Qt's event loop and prints the outcome.
 * FileByInternet joins the parts: the frame takes the sender's details from CommandLineView and
 * hands it progress and pages, and it posts through TUnansweredAddress, which forwards to the Qt
 * transport and notes failed connections. One call on the frame starts the conversation, then
 * events are handled until the frame is no longer busy; only after that is what the view and the
 * transport kept printed.
 */
#include "tools/retcalc/filebyinternet.h"

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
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
  // Held by reference: the options must outlive the view.
  const FilingOptions& options_;
};

// The transport with the address of the last post that brought no answer
// kept, and whether it went unanswered or could not connect at all: the
// conversation's own message does not say which it was.
class TUnansweredAddress : public IFilingTransport, private ITransportClient {
 public:
  explicit TUnansweredAddress(IFilingTransport& transport) : transport_(transport) {}

  void Post(const std::string& url, const std::string& body, ITransportClient& client) override {
    // Address and client are stored before the post, so that a callback made during Post itself
    // finds them.
    url_ = url;
    client_ = &client;
    transport_.Post(url, body, *this);
  }
  void Abort() override {
    // Cleared before the abort, so that callbacks it brings about reach no one.
    client_ = nullptr;
    transport_.Abort();
  }

  std::string Unanswered;  // empty when every post was answered
  std::string Unreached;   // why the last post's connection failed at once, when it did

 private:
  void OnConnected() override {
    if (client_ != nullptr) client_->OnConnected();
  }
  void OnTransferBegin(std::int64_t bytes) override {
    if (client_ != nullptr) client_->OnTransferBegin(bytes);
  }
  void OnDisconnected(int status) override {
    if (client_ != nullptr) client_->OnDisconnected(status);
  }
  void OnFinished(const TransportResult& result) override {
    // Both texts are rewritten for each result, so a later answered post clears an earlier
    // failure. A timed-out post fills Unanswered and empties Unreached, a failed connection does
    // the reverse, and any other result empties both.
    const bool noAnswer = result.Failure == TransportFailure::ConnectOrTimeout;
    Unanswered = noAnswer && result.TimedOut ? url_ : std::string();
    Unreached = noAnswer && !result.TimedOut ? url_ + " could not be reached: " + result.Detail : std::string();
    // client_ is emptied before the call, because the client may start its next post from inside
    // OnFinished; emptying it afterwards would lose the client which that post stored.
    if (ITransportClient* client = std::exchange(client_, nullptr)) client->OnFinished(result);
  }

  IFilingTransport& transport_;
  ITransportClient* client_ = nullptr;
  std::string url_;
};

// Qt allows one application object in a process, so an existing one is reused. argc and argv are
// static because QCoreApplication refers to them for as long as it lives.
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
  // The order of these locals matters: the frame holds pointers to the view and the transport, so
  // it is declared last and destroyed first.
  CommandLineView view(options);
  TClientFilingReturn filingReturn(file);
  // 20 seconds become 20000 ms; the longest accepted timeout, 3600 seconds, gives 3600000, well
  // within an int.
  const int timeoutMs = options.TimeoutSeconds > 0 ? options.TimeoutSeconds * 1000 : kDefaultRequestTimeoutMs;
  TQtFilingTransport network({QString::fromStdString(options.CaFile), timeoutMs, ids::kProductName});
  TUnansweredAddress transport(network);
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
  if (!transport.Unanswered.empty()) {
    output << transport.Unanswered << " did not answer within " << timeoutMs / 1000 << " s\n";
  }
  if (!transport.Unreached.empty()) output << transport.Unreached << '\n';
  const bool submitting = !options.List && options.Delete.empty();
  return (submitting ? frame.SubmissionAccepted() : frame.CompletedWithoutErrors()) ? 0 : 1;
}

}  // namespace retcalc
