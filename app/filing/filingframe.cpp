/*
 * Runs one conversation with the gateway at a time: submit, poll and delete, or a list, poll or
 * delete asked for on its own. An entry point resets the shared state, reads the endpoints into
 * server_ and posts the first request. OnFinished passes the answer to ProcessResponse, whose
 * handlers end the transaction, send another request or arm one of three timers that sends it
 * later. Errors caught by Guarded go to HandleFatalError, which ends the transaction or starts a
 * single recovery delete. inFlight_ and the timers together decide whether a new transaction may
 * begin.
 */
#include "app/filing/filingframe.h"

#include <array>
#include <charconv>
#include <exception>
#include <string_view>
#include <utility>

#include "app/filing/answerfields.h"
#include "app/filing/filingerrors.h"
#include "app/filing/passworddigest.h"
#include "base/bytecount.h"
#include "base/httpstatus.h"
#include "framework/stream.h"
#include "framework/xml/xmlparser.h"
#include "platform/cp1252.h"
#include "platform/identifiers.h"
#include "platform/trim.h"

namespace {

using platform::cp1252::SameText;

constexpr int kMillisecondsPerSecond = 1000;
constexpr char kLinkSeparator = '|';

constexpr const char* kFatalTitle = "Fatal Submission Error";
constexpr const char* kTimeoutTitle = "Submission Timeout";

// The answer that says a rejected submission is not the gateway's own
// business: no delete follows it.
constexpr const char* kGatewayRaiser = "Gateway";
constexpr const char* kKeptSubmissionNumber = "1033";

std::string TransportMessage(const TransportResult& result) {
  switch (result.Failure) {
    case TransportFailure::SslLibrary:
      return "Unable to load the Secure Sockets Layer (SSL) library required for the Government Gateway site.";
    case TransportFailure::Tls:
      return "Unable to connect to the Government Gateway site using Secure Sockets Layer (SSL)." +
             (result.Detail.empty() ? std::string() : " " + result.Detail);
    case TransportFailure::ConnectOrTimeout:
      return "Unable to connect to the Government Gateway site or the Government Gateway has not responded due "
             "to a connection time out.";
    case TransportFailure::Socket:
      return FormatMessage1("Unable to connect to the Government Gateway. %s", result.Detail);
    case TransportFailure::NotSecure: return result.Detail;  // the transport's own reason for refusing
    case TransportFailure::None: break;
  }
  // With no transport failure the status itself is the trouble, so a status of 503 is reported as
  // that number.
  return FormatMessage1("The Government Gateway answered with the HTTP status %d.", result.Status);
}

// Two sentences in one text: the first ends with a full stop when the words
// it came with (the network's own) end without one.
std::string JoinSentences(std::string first, const std::string& second) {
  while (!first.empty() && first.back() == ' ') first.pop_back();
  // A first text of nothing but spaces has been trimmed to empty by now and is dropped, so the
  // result doesn't open with a lone full stop. "Timed out " and "Try again." give "Timed out. Try
  // again."
  if (first.empty()) return second;
  if (std::string_view(".!?").find(first.back()) == std::string_view::npos) first += '.';
  return first + " " + second;
}

// N bytes in kilobytes, a half rounded to the even neighbour.
std::int64_t RoundedKilobytes(std::int64_t bytes) {
  std::int64_t kilobytes = bytes / kBytesPerKilobyte;
  // The remainder is doubled so that it can be compared with a whole kilobyte instead of a half.
  // Exactly 2.5 KB stays at 2 because 2 is even, while 3.5 KB goes up to 4.
  const std::int64_t rest = (bytes % kBytesPerKilobyte) * 2;
  if (rest > kBytesPerKilobyte || (rest == kBytesPerKilobyte && kilobytes % 2 != 0)) ++kilobytes;
  return kilobytes;
}

// The wait the answer asks for, in seconds, kept within bounds.
int PollSeconds(TXmlNode& answer) {
  TXmlNode* endPoint = answer.FindNode("ResponseEndPoint", false);
  const std::string text = endPoint ? endPoint->Attributes().GetValue("PollInterval", "") : "";
  const std::string_view trimmed = platform::Trim(text);
  int seconds = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), seconds);
  // The whole trimmed text must be a number: "10s", an empty or absent interval and a value too
  // large for an int all give the default. A number that parses but lies out of range is moved to
  // the nearer bound below instead.
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) {
    return kDefaultPollSeconds;
  }
  if (seconds < kMinPollSeconds) return kMinPollSeconds;
  return seconds > kMaxPollSeconds ? kMaxPollSeconds : seconds;
}

// The endpoint an answer names for the next request; it must be https.
std::string NextEndpoint(TXmlNode& answer) {
  std::string endpoint = NeedValue(answer, "ResponseEndPoint");
  // The type raised here matters. Guarded lets HandleFatalError recover from it, whereas an
  // insecure address of our own rules out sending anything more.
  RequireSecureAnswerEndpoint(endpoint);
  return endpoint;
}

}  // namespace

// view_ is bound through setup_, not through the parameter, which has been moved from by then. The
// view must be there and outlive the frame. The timer callbacks hold this, so the destructor has
// to stop them.
TFrameFiscora2003FileByInternet::TFrameFiscora2003FileByInternet(FilingSetup setup)
    : setup_(std::move(setup)), view_(*setup_.View) {
  pollSubmission_.Timer = setup_.Timers([this] { DelayPollSubmission(); });
  submissionResponse_.Timer = setup_.Timers([this] { DelayPostDeleteRequest(); });
  deleteRequest_.Timer = setup_.Timers([this] { DelayPostDeleteResponse(); });
}

TFrameFiscora2003FileByInternet::~TFrameFiscora2003FileByInternet() {
  // The transport was given this object to report to, so a running request is aborted before the
  // object goes.
  if (inFlight_) setup_.Transport->Abort();
  StopTimers();
}

// ---- Binding and entry points ----

void TFrameFiscora2003FileByInternet::SetFile(IFilingReturn* filingReturn, const std::string& currentFile,
                                              const std::string& taxpayer) {
  return_ = filingReturn;
  currentFile_ = filingReturn ? currentFile : std::string();
  taxpayer_ = filingReturn ? std::string(platform::Trim(taxpayer)) : std::string();
  // Binding a return only enables the controls. Unbinding clears the page and the ID and resets
  // the transaction state, with currentFile_ already empty so that the log is started without a
  // file name.
  if (filingReturn != nullptr) {
    EnableControls();
    return;
  }
  DisableControls();
  ClearProgress();
  SetCorrelationID("");
  StartTransaction();
}

void TFrameFiscora2003FileByInternet::SubmitFileToInlandRevenue(TShiftState shift) {
  // Holding Shift or Ctrl, or both, prepares the return and logs it without sending it.
  sendReturn_ = (shift & (ssShift | ssCtrl)) == 0;
  DoSubmit();
}

void TFrameFiscora2003FileByInternet::ListSubmissionsToInlandRevenue() {
  if (IsBusy()) return;
  // StartTransaction does not reset deleteFromList_, so each entry point sets it before beginning;
  // a stale true would make a submission's delete end in a list refresh instead of a receipt.
  deleteFromList_ = false;
  if (!BeginTransaction()) return;
  PostFirstRequest(&TIRServer::DataRequestServer, [this] {
    std::string request = BuildListRequest(Sender(), utr_, Today());
    // Set here, after BeginTransaction, because StartTransaction clears it. ProcessListResponse
    // reads it to know that the list answer closes the transaction.
    listing_ = true;
    return request;
  });
}

void TFrameFiscora2003FileByInternet::PollListedSubmission(const std::string& correlationId) {
  if (IsBusy()) return;
  deleteFromList_ = false;
  if (!BeginTransaction()) return;
  // This must follow BeginTransaction, which forgets the known ID and blanks the shown one.
  // PollRequest then reads the ID kept here.
  KeepCorrelationID(correlationId);
  PostFirstRequest(&TIRServer::PollServer, [this] { return PollRequest(); });
}

void TFrameFiscora2003FileByInternet::DeleteListedSubmission(const std::string& correlationId) {
  if (IsBusy()) return;
  deleteFromList_ = true;
  // The ID goes only into deleteCorrelationID_ and is not kept as known, so an error before the
  // gateway acknowledges the delete ends the transaction without a recovery delete.
  deleteCorrelationID_ = correlationId;
  if (!BeginTransaction()) return;
  PostFirstRequest(&TIRServer::DeleteServer, [this] { return DeleteRequest(); });
}

bool TFrameFiscora2003FileByInternet::HotSpotClick(const std::string& link) {
  // The link is split at its first separator: "poll|A1" polls A1, and any later separator stays in
  // the ID. The result tells that the link was recognised, even when a busy frame ignored the
  // request.
  const std::size_t separator = link.find(kLinkSeparator);
  if (separator == std::string::npos) return false;
  const std::string action = link.substr(0, separator);
  const std::string id = link.substr(separator + 1);
  if (SameText(action, "poll")) {
    PollListedSubmission(id);
  } else if (SameText(action, "delete")) {
    DeleteListedSubmission(id);
  } else {
    return false;
  }
  return true;
}

bool TFrameFiscora2003FileByInternet::IsBusy() const {
  // Between two requests nothing is in flight but a timer is running, so both are looked at.
  // Without the timers a user could start a second transaction during a wait and overwrite the
  // state of the first.
  return inFlight_ || pollSubmission_.Timer->Active() || submissionResponse_.Timer->Active() ||
         deleteRequest_.Timer->Active();
}

// ---- Transactions ----

void TFrameFiscora2003FileByInternet::DoSubmit() {
  if (IsBusy()) return;
  deleteFromList_ = false;
  if (!BeginTransaction()) return;
  std::optional<std::string> document = PrepareSubmission();
  if (!document) return;
  if (!sendReturn_) {
    try {
      // The prepared document is logged whether or not the view asks for transactions to be
      // logged. It is written before EnableControls, which closes the log.
      LogMessage(LogEntryKind::PreparedReturn, *document);
    } catch (const std::exception& e) {
      HandleFatalError(e.what());
      return;
    }
    EnableControls();
    DisplayHtml(FormatMessageTable(MessageStyle::Plain, "Return Prepared",
                                   "A return for Internet filing was prepared but not sent to the Inland Revenue"));
    return;
  }
  // The lambda borrows document by reference, which holds because PostFirstRequest calls it before
  // returning.
  PostFirstRequest(&TIRServer::SubmissionServer, [&] { return *document; });
}

// The common start of every transaction; the endpoints are read afresh.
// False when they could not be read (the transaction has ended then).
bool TFrameFiscora2003FileByInternet::BeginTransaction() {
  DisableControls();
  ClearProgress();
  StartTransaction();
  bool read = false;
  // On failure Guarded has already shown the error and enabled the controls again, since no
  // correlation ID is known this early. Callers need only return when read stays false.
  Guarded([&] {
    server_ = ReadServers(setup_.EndpointsFile, setup_.Hosts);
    read = true;
  });
  return read;
}

void TFrameFiscora2003FileByInternet::StartTransaction() {
  log_.Close();
  deleteTries_.Reset();
  pollTries_.Reset();
  errorCount_ = 0;
  listing_ = false;
  retried_ = false;
  correlationKnown_ = false;
  // The ID shown is the last transaction's: it goes, so that a transaction
  // ending before the gateway names its own shows none.
  SetCorrelationID("");
  // A delete after an error belongs to the transaction that made it; left
  // set, it would hide the receipt of the next submission.
  deleteAfterError_ = false;
  deleteClosePending_ = false;
  submissionAccepted_ = false;
  completedWithoutErrors_ = false;
  // Answers overwrite PollServer and DeleteServer during a transaction, so the addresses are
  // dropped here and do not carry over into the next one.
  server_ = {};
  log_.Start(currentFile_.empty() ? std::string() : ChooseLogFileName(currentFile_));
}

std::optional<std::string> TFrameFiscora2003FileByInternet::PrepareSubmission() {
  AddProgress("Preparing your return for Internet filing...");
  try {
    // The product fields are filled once and the object is reused. The sender and the test flags
    // are set again on each call, because the user may have changed them in the view since.
    if (!parameters_) {
      parameters_ = std::make_unique<TXMLDocumentParameters>();
      parameters_->Product = ids::kProductName;
      parameters_->Version = ids::kProductVersion;
      parameters_->ChannelURI = setup_.ChannelURI;
    }
    const RequestSender sender = Sender();
    parameters_->SenderID = sender.SenderID;
    parameters_->AuthenticationValue = sender.Digest;
    parameters_->TestMessage = view_.IsTestOnly();
    parameters_->GatewayTest = sender.GatewayTest;
    if (return_ == nullptr) throw Exception("There is no return to file.");
    std::string document = return_->BuildFilingDocument(*parameters_);
    // Nothing here sets UTR, so it is read back only after BuildFilingDocument has had the
    // parameters. Later poll, delete and list requests use this copy.
    utr_ = parameters_->UTR;
    AppendProgress(" done!", true);
    return document;
  } catch (const std::exception& e) {
    HandleFatalError(e.what());
    return std::nullopt;
  }
}

// Refuses an insecure endpoint before anything is logged or sent; the
// answer comes back through OnFinished.
void TFrameFiscora2003FileByInternet::PostRequest(const std::string& url, const std::string& request) {
  Guarded([&] {
    RequireSecureEndpoint(url);
    if (inFlight_) throw Exception("A request to the Government Gateway is still in progress.");
    if (view_.LogTransactions()) LogMessage(LogEntryKind::Request, request);
    AddProgress(FormatMessage1("Contacting %s", url));
    // Set before Post, so that an answer delivered during the call clears it last. Set afterwards,
    // it would stay true with nothing running and IsBusy would block every further transaction.
    inFlight_ = true;
    setup_.Transport->Post(url, request, *this);
  });
}

// The transaction's first request, built after the endpoints were read,
// posted to the endpoint Endpoint names.
void TFrameFiscora2003FileByInternet::PostFirstRequest(std::string TIRServer::*endpoint,
                                                       const std::function<std::string()>& build) {
  Guarded([&] {
    // Tested before the request is built, so that the user is told which setting and which key to
    // fill in; RequireSecureEndpoint would say only that no address is configured.
    if ((server_.*endpoint).empty()) {
      throw EMissingEndpointException(HostSettingOf(server_), setup_.EndpointsFile, server_.Section,
                                      EndpointKey(endpoint));
    }
    const std::string request = build();
    AddProgress(FormatMessage1("Submission Transaction started at %s", GetTimestamp()), true);
    // PostRequest has a guard of its own, so an error in it is handled there and does not reach
    // this guard to be reported twice.
    PostRequest(server_.*endpoint, request);
  });
}

std::string TFrameFiscora2003FileByInternet::PollRequest() {
  return BuildPollRequest(Sender(), pollCorrelationID_, utr_);
}

std::string TFrameFiscora2003FileByInternet::DeleteRequest() {
  // The delete has an ID of its own, apart from the polled one, because it can come from the list,
  // from the final answer or from the recovery in HandleFatalError.
  return BuildDeleteRequest(Sender(), deleteCorrelationID_, utr_, setup_.ChannelURI, ids::kProductName,
                            ids::kProductVersion);
}

void TFrameFiscora2003FileByInternet::SendPollRequest() {
  AddProgress("Sending a SUBMISSION_POLL request");
  // Each submission acknowledgement replaces PollServer, so a repeated poll goes to the address
  // the latest one named.
  PostRequest(server_.PollServer, PollRequest());
}

void TFrameFiscora2003FileByInternet::SendDeleteRequest() {
  AddProgress("Sending a DELETE_REQUEST request");
  PostRequest(server_.DeleteServer, DeleteRequest());
}

void TFrameFiscora2003FileByInternet::SendDataRequest() {
  AddProgress("Sending a DATA_REQUEST request");
  PostRequest(server_.DataRequestServer, BuildDataRequest(Sender(), Today()));
}

// ---- The waits ----

void TFrameFiscora2003FileByInternet::DelayPollSubmission() {
  // Stopping the timer first makes the wait fire once. The next wait is armed only by another
  // acknowledgement, and each round uses up one of the tries, so a gateway that keeps
  // acknowledging cannot hold the loop open for ever.
  pollSubmission_.Timer->Stop();
  if (!pollTries_.Tick()) {
    GiveUp(kPollGaveUpText);
    return;
  }
  Guarded([&] { SendPollRequest(); });
}

void TFrameFiscora2003FileByInternet::DelayPostDeleteRequest() {
  submissionResponse_.Timer->Stop();
  // The first delete after a final answer starts with fresh counts. The repeats run through
  // DelayPostDeleteResponse, which counts them and does not reset.
  deleteTries_.Reset();
  pollTries_.Reset();
  Guarded([&] { SendDeleteRequest(); });
}

void TFrameFiscora2003FileByInternet::DelayPostDeleteResponse() {
  deleteRequest_.Timer->Stop();
  if (!deleteTries_.Tick()) {
    GiveUp(kDeleteGaveUpText);
    return;
  }
  Guarded([&] { SendDeleteRequest(); });
}

// ---- Ending ----

// The waits ran out: the timeout page, and the transaction stops with the
// controls left disabled.
void TFrameFiscora2003FileByInternet::GiveUp(const std::string& text) {
  DisplayHtml(FormatMessageTable(MessageStyle::Plain, kTimeoutTitle, text));
  TerminateTransaction();
}

void TFrameFiscora2003FileByInternet::TerminateTransaction() {
  // The controls are left as they are; a caller that wants the user to go on calls EnableControls
  // itself, after this line has been added.
  AddProgress(FormatMessage1("Submission Terminated at %s", GetTimestamp()));
  StopTimers();
}

// An answer after which the conversation has no next step: the transaction
// ends rather than waiting with disabled controls for nothing.
void TFrameFiscora2003FileByInternet::EndOpenTransaction() {
  StopTimers();
  AddProgress("");
  AddProgress(FormatMessage1("Transaction ended at %s", GetTimestamp()));
  EnableControls();
}

// The closing lines of a delete or a list; Failure is the error met while
// handling its answer, already counted.
void TFrameFiscora2003FileByInternet::CloseTransaction(const std::optional<std::string>& failure) {
  AddProgress("");
  if (errorCount_ != 0) {
    // The inner call fills in the count and leaves %s for the outer one, which adds the time.
    // After a recovery delete errorCount_ is 1, so even a delete that worked closes as "completed
    // with 1 errors".
    AddProgress(
        FormatMessage1(FormatMessage1("Transaction completed with %d errors at %s", errorCount_), GetTimestamp()));
  } else {
    AddProgress(FormatMessage1("Transaction successfully completed at %s", GetTimestamp()));
    completedWithoutErrors_ = true;
  }
  if (failure) DisplayHtml(FormatMessageTable(MessageStyle::Alert, kFatalTitle, *failure));
  EnableControls();
}

// MayRecover is false for an error after which nothing more may be sent.
void TFrameFiscora2003FileByInternet::HandleFatalError(const std::string& message, bool mayRecover) {
  try {
    // Cleared here as well as in OnFinished, because a Post that throws never gets an answer and
    // would otherwise leave the frame busy.
    inFlight_ = false;
    if (deleteClosePending_) {
      // The delete itself succeeded; only the list's refresh failed.
      deleteClosePending_ = false;
      ++errorCount_;
      CloseTransaction(message);
      return;
    }
    // Recovery needs a submission to delete and happens once per transaction. Without retried_ a
    // recovery delete that failed would start another, and so on.
    if (!mayRecover || !correlationKnown_ || retried_) {
      DisplayHtml(
          FormatMessageTable(MessageStyle::Alert, kFatalTitle, JoinSentences(message, EndedReason(mayRecover))));
      TerminateTransaction();
      EnableControls();
      return;
    }
    const std::string deleting =
        FormatMessage1("The submission with the correlation ID %s will be deleted.", pollCorrelationID_);
    DisplayHtml(FormatMessageTable(MessageStyle::Alert, kFatalTitle, JoinSentences(message, deleting)));
    AddProgress("");
    AddProgress("Attempting to resolve fatal submission error...", true);
    retried_ = true;
    // Copied from the polled ID because deleteCorrelationID_ may still hold the one of an earlier
    // transaction.
    deleteCorrelationID_ = pollCorrelationID_;
    deleteAfterError_ = true;
    errorCount_ = 1;
    // The delete goes out from the timer, through DelayPostDeleteResponse, so it counts against
    // the same limit as the repeated deletes. The wait is the one last stored for this timer.
    deleteRequest_.Timer->Start(deleteRequest_.IntervalMs);
  } catch (const std::exception& error) {
    // The error page could not be shown: the progress list says both instead.
    AddProgress(message);
    AddProgress(error.what());
  }
}

// Why a fatal error ends the transaction instead of deleting the
// submission.
std::string TFrameFiscora2003FileByInternet::EndedReason(bool mayRecover) const {
  if (mayRecover && !correlationKnown_) {
    return "The transaction has ended. No correlation ID was received in it, so there is no submission to "
           "delete.";
  }
  if (mayRecover && retried_) {
    return "The transaction has ended. The submission could not be deleted after the first error; use List to see "
           "whether the Government Gateway still holds it.";
  }
  // Reached only when mayRecover is false, since HandleFatalError asks for a reason just when
  // recovery is ruled out and the other two causes are answered above.
  return "The transaction has ended and nothing more was sent.";
}

void TFrameFiscora2003FileByInternet::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const EInsecureEndpointException& e) {
    // This handler has to stand before the general one, which would also take the exception and
    // allow a recovery delete. Only this type means that nothing more may be sent; an insecure
    // address from an answer goes to the general handler.
    HandleFatalError(e.what(), false);
  } catch (const std::exception& e) {
    HandleFatalError(e.what());
  }
}

void TFrameFiscora2003FileByInternet::LogMessage(LogEntryKind kind, const std::string& message) {
  // The password digest is part of the messages, so it is masked before the text reaches the log.
  // It is worked out again from the view for each entry.
  log_.Write(kind, GetTimestamp(), MaskSecret(message, Sender().Digest));
}

// ---- The transport's events ----

void TFrameFiscora2003FileByInternet::OnConnected() { AddProgress("Response OK"); }

void TFrameFiscora2003FileByInternet::OnTransferBegin(std::int64_t bytes) {
  // A size that is zero or negative gives no line, rather than one that announces 0 KB.
  if (bytes <= 0) return;
  AddProgress(FormatMessage1("Uploading a submission request (%d KB)...", RoundedKilobytes(bytes)));
}

void TFrameFiscora2003FileByInternet::OnDisconnected(int status) {
  if (status == kHttpOk) {
    AppendProgress("Upload complete");
  } else {
    AddProgress("Connection closed");
  }
}

void TFrameFiscora2003FileByInternet::OnFinished(const TransportResult& result) {
  // This comes first because handling the answer may post the next request at once, as a delete
  // from the list does, and PostRequest refuses while one is in flight.
  inFlight_ = false;
  // Handled outside Guarded, because as an ETransportException it would count as recoverable and a
  // delete would be sent after the transport had refused the address.
  if (result.Failure == TransportFailure::NotSecure) {
    HandleFatalError(TransportMessage(result), false);
    return;
  }
  Guarded([&] {
    if (result.Failure != TransportFailure::None || result.Status != kHttpOk) {
      throw ETransportException(TransportMessage(result));
    }
    if (view_.LogTransactions()) LogMessage(LogEntryKind::Response, result.Body);
    ProcessResponse(result.Body);
  });
}

// ---- The answers ----

void TFrameFiscora2003FileByInternet::ProcessResponse(const std::string& answer) {
  using Handler = void (TFrameFiscora2003FileByInternet::*)(TXmlNode&);
  static constexpr std::array<std::pair<const char*, Handler>, 3> kQualifiers{{
      {"acknowledgement", &TFrameFiscora2003FileByInternet::ProcessAcknowledgement},
      {"error", &TFrameFiscora2003FileByInternet::ProcessErrorResponse},
      {"response", &TFrameFiscora2003FileByInternet::ProcessFinalResponse},
  }};
  Guarded([&] {
    TXmlParser parser;
    TMemoryStream stream(std::vector<std::uint8_t>(answer.begin(), answer.end()));
    parser.LoadFromStream(stream);
    TXmlNode* document = parser.DocumentElement();
    const std::optional<std::string> qualifier = document ? FindValue(*document, "Qualifier") : std::nullopt;
    // An answer without a qualifier closes the transaction without an error page, while one with a
    // qualifier not in the table raises an error and may lead to a recovery delete.
    if (!qualifier) {
      EndOpenTransaction();
      return;
    }
    for (const auto& [name, handler] : kQualifiers) {
      if (SameText(*qualifier, name)) {
        (this->*handler)(*document);
        return;
      }
    }
    throw EUnknownQualifierException(*qualifier);
  });
}

void TFrameFiscora2003FileByInternet::ProcessAcknowledgement(TXmlNode& answer) {
  const std::optional<std::string> function = FindValue(answer, "Function");
  if (!function) throw ENoResponseException();
  if (SameText(*function, "submit")) {
    ProcessSubmitAcknowledgement(answer);
  } else if (SameText(*function, "delete")) {
    ProcessDeleteAcknowledgement(answer);
  } else {
    throw EUnknownAcknowledgementQualifierException(*function);
  }
}

void TFrameFiscora2003FileByInternet::ProcessFinalResponse(TXmlNode& answer) {
  const std::optional<std::string> function = FindValue(answer, "Function");
  // A final answer that names no function is taken as the answer to a submission. An
  // acknowledgement without one is an error instead.
  if (!function || SameText(*function, "submit")) {
    ProcessSubmitResponse(answer);
  } else if (SameText(*function, "delete")) {
    ProcessDeleteResponse(answer);
  } else if (SameText(*function, "list")) {
    ProcessListResponse(answer);
  } else {
    EndOpenTransaction();
  }
}

void TFrameFiscora2003FileByInternet::ArmWait(Wait& wait, TXmlNode& answer) {
  const int seconds = PollSeconds(answer);
  // The interval is stored as well as used, because HandleFatalError restarts the delete timer
  // with it. A wait of 10 seconds is kept as 10000.
  wait.IntervalMs = seconds * kMillisecondsPerSecond;
  AddProgress(FormatMessage1("Responding to Gateway request in %d seconds...", seconds), true);
  wait.Timer->Start(wait.IntervalMs);
}

// The correlation id is kept before the endpoint is checked: the gateway
// holds the submission whatever endpoint it names, so an insecure one ends
// in the recovery delete of that submission.
void TFrameFiscora2003FileByInternet::ProcessSubmitAcknowledgement(TXmlNode& answer) {
  AddProgress("Received a SUBMISSION ACKNOWLEDGEMENT from Gateway", true);
  KeepCorrelationID(NeedValue(answer, "CorrelationID"));
  server_.PollServer = NextEndpoint(answer);
  ArmWait(pollSubmission_, answer);
}

void TFrameFiscora2003FileByInternet::ProcessDeleteAcknowledgement(TXmlNode& answer) {
  AddProgress("Received a DELETE ACKNOWLEDGE from Gateway", true);
  const std::optional<std::string> id = FindValue(answer, "CorrelationID");
  if (!id) throw ENoCorrelationIDException();
  // From here a fatal error can be recovered from, even in a delete started from the list, unless
  // the one recovery is already spent. DeleteServer is left alone, so the repeat goes to the same
  // address.
  KeepCorrelationID(*id);
  ArmWait(deleteRequest_, answer);
}

void TFrameFiscora2003FileByInternet::ProcessSubmitResponse(TXmlNode& answer) {
  AddProgress("Received a SUBMISSION RESPONSE from Gateway", true);
  DisplayLines(SubmissionResponsePage(Context(), NeedValue(answer, "GatewayTimestamp"), pollCorrelationID_));
  submissionAccepted_ = true;
  // For this service the final answer ends the conversation: no endpoint is read from it and no
  // delete is sent.
  if (server_.IsTPVS) {
    EndOpenTransaction();
    return;
  }
  // The endpoint and the ID are both read before DeleteServer is changed. If either fails, a
  // recovery delete still goes to the address from the endpoints file.
  const std::string endpoint = NextEndpoint(answer);
  deleteCorrelationID_ = NeedValue(answer, "CorrelationID");
  server_.DeleteServer = endpoint;
  ArmWait(submissionResponse_, answer);
}

void TFrameFiscora2003FileByInternet::ProcessDeleteResponse(TXmlNode& answer) {
  AddProgress("Received a DELETE RESPONSE from Gateway");
  std::optional<std::string> failure;
  try {
    // The receipt belongs only to a delete that finishes a submission. After an error it would
    // replace the error page, and for a delete from the list there was no submission to confirm.
    if (!deleteAfterError_ && !deleteFromList_) {
      DisplayLines(ReceiptPage(Context(), NeedValue(answer, "GatewayTimestamp")));
    }
    SetCorrelationID("");
    deleteAfterError_ = false;
    if (deleteFromList_) {
      deleteFromList_ = false;
      DisplayLines({});
      // Set before the request is sent, because sending can fail at once and HandleFatalError must
      // then see that only the refresh went wrong. The return leaves the closing lines to
      // ProcessListResponse.
      deleteClosePending_ = true;
      SendDataRequest();
      return;
    }
  } catch (const std::exception& e) {
    // Caught here and not left to Guarded, which could start a recovery delete for a submission
    // the gateway has just deleted.
    ++errorCount_;
    failure = e.what();
  }
  CloseTransaction(failure);
}

void TFrameFiscora2003FileByInternet::ProcessListResponse(TXmlNode& answer) {
  AddProgress("Received a DATA RESPONSE from Gateway");
  std::optional<std::string> failure;
  try {
    DisplayLines(ListPage(Context(), answer));
  } catch (const std::exception& e) {
    ++errorCount_;
    failure = e.what();
  }
  // Either flag means that this list is the last answer of its transaction, so the closing lines
  // are written. Otherwise the page is shown and the controls are enabled without them.
  if (listing_ || deleteClosePending_) {
    listing_ = false;
    deleteClosePending_ = false;
    CloseTransaction(failure);
    return;
  }
  if (failure) DisplayHtml(FormatMessageTable(MessageStyle::Alert, kFatalTitle, *failure));
  EnableControls();
}

void TFrameFiscora2003FileByInternet::ProcessErrorResponse(TXmlNode& answer) {
  ++errorCount_;
  AddProgress("Received a SUBMISSION ERROR from Gateway", true);
  deleteAfterError_ = true;
  ErrorPageContext context{Context(), utr_, shownCorrelationID_, false};
  context.TestOnlySuccess = IsTestOnlySuccess(answer.FindNode("ErrorResponse", false));
  // A test that succeeded arrives as an error answer, so the count raised on entry is taken back
  // and the transaction can still close as successful.
  if (context.TestOnlySuccess) --errorCount_;
  const ErrorPage page = BuildErrorPage(context, answer);
  DisplayLines(page.Lines);
  // Both parts of the second condition must hold: the same number raised by the gateway itself
  // does not match here and goes on to the checks below.
  if (server_.IsTPVS || (!SameText(page.RaisedBy, kGatewayRaiser) && page.Number == kKeptSubmissionNumber)) {
    EndOpenTransaction();
    return;
  }
  // A successful test goes on like an accepted submission, with a wait and then the delete. With
  // no ID shown there is nothing to delete, so the transaction ends instead.
  if (IsGatewayTest() && SameText(page.RaisedBy, kTestOnlyRaisedBy) && page.Number == kTestOnlyNumber) {
    if (platform::Trim(shownCorrelationID_).empty()) {
      EndOpenTransaction();
      return;
    }
    const std::string endpoint = NextEndpoint(answer);
    deleteCorrelationID_ = NeedValue(answer, "CorrelationID");
    server_.DeleteServer = endpoint;
    ArmWait(submissionResponse_, answer);
    return;
  }
  // Any other error answer ends here with its page left on screen. No delete is sent, because
  // recovery starts only from HandleFatalError.
  TerminateTransaction();
  EnableControls();
}

// ---- Primitives ----

void TFrameFiscora2003FileByInternet::AddProgress(const std::string& text, bool blankAfter) {
  progress_.Add(text, blankAfter);
  view_.ShowProgress(progress_.Lines());
}

void TFrameFiscora2003FileByInternet::AppendProgress(const std::string& text, bool blankAfter) {
  progress_.Append(text, blankAfter);
  view_.ShowProgress(progress_.Lines());
}

void TFrameFiscora2003FileByInternet::ClearProgress() {
  progress_.Clear();
  view_.ShowProgress(progress_.Lines());
  view_.DisplayHtml("");
}

void TFrameFiscora2003FileByInternet::DisplayHtml(const std::string& html) { view_.DisplayHtml(html); }

void TFrameFiscora2003FileByInternet::DisplayLines(const PageLines& lines) { view_.DisplayHtml(JoinPageLines(lines)); }

// The gateway named the submission this transaction is about: a fatal
// error from now on deletes it.
void TFrameFiscora2003FileByInternet::KeepCorrelationID(const std::string& id) {
  pollCorrelationID_ = id;
  correlationKnown_ = true;
  SetCorrelationID(id);
}

void TFrameFiscora2003FileByInternet::SetCorrelationID(const std::string& value) {
  // Only the display changes. Blanking it leaves pollCorrelationID_ alone, which the polls and the
  // recovery delete still use.
  shownCorrelationID_ = value;
  view_.ShowCorrelationID(value);
}

void TFrameFiscora2003FileByInternet::DisableControls() {
  controlsEnabled_ = false;
  view_.SetControlsEnabled(false);
  if (OnEnableControls) OnEnableControls(false);
}

void TFrameFiscora2003FileByInternet::EnableControls() {
  controlsEnabled_ = true;
  view_.SetControlsEnabled(true);
  // The log ends with the transaction, so anything to be logged has to be written before the
  // controls are enabled.
  log_.Close();
  if (OnEnableControls) OnEnableControls(true);
}

void TFrameFiscora2003FileByInternet::StopTimers() {
  for (Wait* wait : {&pollSubmission_, &submissionResponse_, &deleteRequest_}) wait->Timer->Stop();
}

RequestSender TFrameFiscora2003FileByInternet::Sender() {
  // The view is read anew for each request, so a user ID or password changed during a wait takes
  // effect in the next one.
  return {std::string(platform::Trim(view_.GetUserId())), PasswordDigest(view_.GetPassword()), IsGatewayTest()};
}

std::string TFrameFiscora2003FileByInternet::GetTimestamp() const { return FormatFilingTimestamp(setup_.Clock()); }

std::string TFrameFiscora2003FileByInternet::Today() const { return FormatFilingDate(setup_.Clock()); }

PageContext TFrameFiscora2003FileByInternet::Context() const {
  return {ids::kProductName, currentFile_, taxpayer_, GetTimestamp()};
}
