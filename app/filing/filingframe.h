// The engine of the filing frame: the conversation of one open return with
// the tax authority's gateway. It posts the submission, polls for the
// response, deletes the finished submission, lists and deletes earlier ones,
// acts on every answer, builds the pages it shows and logs the transaction
// beside the return.
//
// Nothing blocks: a post returns at once and the answer arrives through the
// transport; the waits the gateway asks for run on three timers. One request
// is in flight at a time and the controls stay disabled for the whole
// transaction. The widgets come through IFilingView.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/filing/answerpages.h"
#include "app/filing/endpoints.h"
#include "app/filing/filingclock.h"
#include "app/filing/filingreturn.h"
#include "app/filing/filingtimer.h"
#include "app/filing/filingtransport.h"
#include "app/filing/filingview.h"
#include "app/filing/progressmemo.h"
#include "app/filing/requests.h"
#include "app/filing/retrybudget.h"
#include "app/filing/transactionlog.h"
#include "base/shiftstate.h"
#include "framework/module/xmldocumentparameters.h"
#include "platform/identifiers.h"

class TXmlNode;

// The wait before a timer's first use, and when the gateway names none.
inline constexpr int kDefaultWaitMilliseconds = 10000;
inline constexpr int kDefaultPollSeconds = 10;
// A wait the gateway asks for is kept between these bounds.
inline constexpr int kMinPollSeconds = 1;
inline constexpr int kMaxPollSeconds = 3600;

// What the engine is built from: its settings and the services it uses.
struct FilingSetup {
  std::string EndpointsFile;
  EndpointHosts Hosts;
  std::string ChannelURI;  // the channel id the gateway assigned to the vendor
  IFilingView* View = nullptr;
  IFilingTransport* Transport = nullptr;
  FilingTimerFactory Timers;
  FilingClock Clock = LocalFilingTime;
};

class TFrameFiscora2003FileByInternet : private ITransportClient {
 public:
  explicit TFrameFiscora2003FileByInternet(FilingSetup setup);
  ~TFrameFiscora2003FileByInternet() override;
  TFrameFiscora2003FileByInternet(const TFrameFiscora2003FileByInternet&) = delete;
  TFrameFiscora2003FileByInternet& operator=(const TFrameFiscora2003FileByInternet&) = delete;

  // Binds the open return (its file name and taxpayer as shown); null
  // unbinds it and leaves the controls disabled.
  void SetFile(IFilingReturn* filingReturn, const std::string& currentFile, const std::string& taxpayer);

  // The transactions. Shift or Ctrl held prepares and logs the return
  // without sending it.
  void SubmitFileToInlandRevenue(TShiftState shift);
  void ListSubmissionsToInlandRevenue();
  void PollListedSubmission(const std::string& correlationId);
  void DeleteListedSubmission(const std::string& correlationId);
  // A link of the list page, "poll|id" or "delete|id"; false for any
  // other link, which the display handles itself.
  bool HotSpotClick(const std::string& link);

  // Raised with false when a transaction starts and true when it ends
  // (the dialog's buttons follow it).
  std::function<void(bool enabled)> OnEnableControls;

  // A request is in flight or a wait is running.
  bool IsBusy() const;
  bool ControlsEnabled() const { return controlsEnabled_; }
  int ErrorCount() const { return errorCount_; }
  const std::string& GetCorrelationID() const { return shownCorrelationID_; }
  const std::vector<std::string>& Progress() const { return progress_.Lines(); }
  const TIRServer& Server() const { return server_; }
  const std::string& LogFileName() const { return log_.FileName(); }
  // The gateway sent a submission response in the last transaction: it
  // accepted the return.
  bool SubmissionAccepted() const { return submissionAccepted_; }
  // The last transaction closed with "Transaction successfully completed".
  bool CompletedWithoutErrors() const { return completedWithoutErrors_; }
  // The return's reference from the last prepared document.
  const std::string& UTR() const { return utr_; }

 private:
  // One of the three waits: its timer and the interval it was last given.
  struct Wait {
    std::unique_ptr<IFilingTimer> Timer;
    int IntervalMs = kDefaultWaitMilliseconds;
  };

  // ITransportClient
  void OnConnected() override;
  void OnTransferBegin(std::int64_t bytes) override;
  void OnDisconnected(int status) override;
  void OnFinished(const TransportResult& result) override;

  // The conversation.
  void DoSubmit();
  bool BeginTransaction();
  void StartTransaction();
  std::optional<std::string> PrepareSubmission();
  void PostFirstRequest(std::string TIRServer::*endpoint, const std::function<std::string()>& build);
  void PostRequest(const std::string& url, const std::string& request);
  std::string PollRequest();
  std::string DeleteRequest();
  void SendPollRequest();
  void SendDeleteRequest();
  void SendDataRequest();
  void DelayPollSubmission();
  void DelayPostDeleteRequest();
  void DelayPostDeleteResponse();
  void GiveUp(const std::string& text);
  void TerminateTransaction();
  void EndOpenTransaction();
  void CloseTransaction(const std::optional<std::string>& failure);
  void HandleFatalError(const std::string& message, bool mayRecover = true);
  std::string EndedReason(bool mayRecover) const;
  // Runs Step, handing any error to HandleFatalError.
  void Guarded(const std::function<void()>& step);
  void LogMessage(LogEntryKind kind, const std::string& message);

  // The answers.
  void ProcessResponse(const std::string& answer);
  void ProcessAcknowledgement(TXmlNode& answer);
  void ProcessErrorResponse(TXmlNode& answer);
  void ProcessFinalResponse(TXmlNode& answer);
  void ProcessSubmitAcknowledgement(TXmlNode& answer);
  void ProcessDeleteAcknowledgement(TXmlNode& answer);
  void ProcessSubmitResponse(TXmlNode& answer);
  void ProcessDeleteResponse(TXmlNode& answer);
  void ProcessListResponse(TXmlNode& answer);
  void ArmWait(Wait& wait, TXmlNode& answer);

  // The frame's primitives.
  void AddProgress(const std::string& text, bool blankAfter = false);
  void AppendProgress(const std::string& text, bool blankAfter = false);
  void ClearProgress();
  void DisplayHtml(const std::string& html);
  void DisplayLines(const PageLines& lines);
  void SetCorrelationID(const std::string& value);
  void KeepCorrelationID(const std::string& id);
  void DisableControls();
  void EnableControls();
  void StopTimers();
  RequestSender Sender();
  std::string GetTimestamp() const;
  std::string Today() const;
  bool IsGatewayTest() const { return !server_.IsLive; }
  PageContext Context() const;

  FilingSetup setup_;
  IFilingView& view_;
  IFilingReturn* return_ = nullptr;
  std::string currentFile_;
  std::string taxpayer_;
  std::string shownCorrelationID_;
  TProgressMemo progress_;
  TTransactionLog log_;
  bool controlsEnabled_ = false;
  bool inFlight_ = false;

  // The state of the conversation.
  std::string pollCorrelationID_;  // kept across the transactions of the frame
  std::string deleteCorrelationID_;
  bool deleteFromList_ = false;
  TRetryBudget deleteTries_;
  int errorCount_ = 0;
  TIRServer server_;
  bool listing_ = false;
  bool retried_ = false;
  // The gateway named a submission in this transaction (an acknowledgement
  // or a link of the list): only then is there something to delete after a
  // fatal error. The id itself is kept across transactions for the polls.
  bool correlationKnown_ = false;
  bool deleteAfterError_ = false;
  bool sendReturn_ = true;
  TRetryBudget pollTries_;
  std::string utr_;
  std::unique_ptr<TXMLDocumentParameters> parameters_;
  // A delete from the list was answered; its closing lines follow the
  // refreshed list.
  bool deleteClosePending_ = false;
  bool submissionAccepted_ = false;
  bool completedWithoutErrors_ = false;

  Wait pollSubmission_;      // the next poll
  Wait submissionResponse_;  // the first delete after a response
  Wait deleteRequest_;       // the delete's re-sends
};
