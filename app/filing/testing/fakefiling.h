// Tests: stand-ins for the filing engine's services. The view records what
// it was shown, the transport records each post and answers when the test
// says so, the timers record the interval asked and tick when fired, and
// the clock stands still.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/filing/filingclock.h"
#include "app/filing/filingreturn.h"
#include "app/filing/filingtimer.h"
#include "app/filing/filingtransport.h"
#include "app/filing/filingview.h"

namespace filing::testing {

class RecordingView : public IFilingView {
 public:
  std::string UserId = "user1";
  std::string Password = " secret ";
  bool TestOnly = false;
  bool Log = false;

  std::vector<std::string> Progress;
  std::string Html;
  std::string CorrelationID;
  bool Enabled = true;

  std::string GetUserId() override { return UserId; }
  std::string GetPassword() override { return Password; }
  bool IsTestOnly() override { return TestOnly; }
  bool LogTransactions() override { return Log; }
  void ShowProgress(const std::vector<std::string>& lines) override { Progress = lines; }
  void DisplayHtml(const std::string& html) override { Html = html; }
  void ShowCorrelationID(const std::string& value) override { CorrelationID = value; }
  void SetControlsEnabled(bool enabled) override { Enabled = enabled; }

  // The progress memo as one text, one line each ended by "\n".
  std::string ProgressText() const {
    std::string text;
    for (const std::string& line : Progress) text += line + "\n";
    return text;
  }
};

struct PostedRequest {
  std::string Url;
  std::string Body;
};

// Posts wait until Answer or Fail completes the oldest one.
class ScriptedTransport : public IFilingTransport {
 public:
  std::vector<PostedRequest> Posted;
  // The size of the transfer reported; the request's size when negative.
  std::int64_t TransferBytes = -1;

  void Post(const std::string& url, const std::string& body, ITransportClient& client) override {
    if (client_ != nullptr) throw std::logic_error("a second request while one is in flight");
    Posted.push_back({url, body});
    client_ = &client;
  }
  void Abort() override { client_ = nullptr; }

  bool Waiting() const { return client_ != nullptr; }

  // Completes the post in flight with a 200 answer.
  void Answer(const std::string& body, int status = 200) {
    ITransportClient& client = Take();
    client.OnConnected();
    client.OnTransferBegin(TransferBytes >= 0 ? TransferBytes : static_cast<std::int64_t>(Posted.back().Body.size()));
    client.OnDisconnected(status);
    client.OnFinished({TransportFailure::None, "", status, body});
  }
  void Fail(TransportFailure failure, const std::string& detail = "") { Take().OnFinished({failure, detail, 0, ""}); }

 private:
  ITransportClient& Take() {
    if (client_ == nullptr) throw std::logic_error("no request in flight");
    ITransportClient* client = client_;
    client_ = nullptr;
    return *client;
  }
  ITransportClient* client_ = nullptr;
};

// The live timers in creation order: per engine the poll, the first delete
// and the delete re-sends.
class ManualTimers {
 public:
  struct Timer : IFilingTimer {
    explicit Timer(std::vector<Timer*>& all) : All(all) { All.push_back(this); }
    ~Timer() override { std::erase(All, this); }
    std::vector<Timer*>& All;  // the owner's list, left when the engine frees the timer
    std::function<void()> OnTick;
    bool Running = false;
    int LastInterval = 0;
    int Starts = 0;
    void Start(int milliseconds) override {
      Running = true;
      LastInterval = milliseconds;
      ++Starts;
    }
    void Stop() override { Running = false; }
    bool Active() const override { return Running; }
  };

  FilingTimerFactory Factory() {
    return [this](std::function<void()> onTick) {
      auto timer = std::make_unique<Timer>(All);
      timer->OnTick = std::move(onTick);
      return timer;
    };
  }

  // Ticks the one running timer; fails when none or several run.
  Timer& FireRunning() {
    Timer* running = nullptr;
    for (Timer* timer : All) {
      if (!timer->Running) continue;
      if (running != nullptr) throw std::logic_error("two timers run at once");
      running = timer;
    }
    if (running == nullptr) throw std::logic_error("no timer runs");
    running->OnTick();
    return *running;
  }
  bool AnyRunning() const {
    for (const Timer* timer : All) {
      if (timer->Running) return true;
    }
    return false;
  }

  std::vector<Timer*> All;
};

inline FilingTime FixedTime() { return {2003, 9, 14, 15, 4, 5}; }

// A return whose document carries the sender's parameters around a given
// body; it sets the UTR as the module does.
class CannedReturn : public IFilingReturn {
 public:
  std::string Document = "<Body>the return</Body>";
  std::string Utr = "1234567890";
  std::string Error;  // raised when not empty
  TXMLDocumentParameters LastParameters;

  std::string BuildFilingDocument(TXMLDocumentParameters& parameters) override {
    if (!Error.empty()) throw std::runtime_error(Error);
    parameters.UTR = Utr;
    LastParameters = parameters;
    return "<GovTalkMessage><Class>IR-SA-SA100</Class><SenderID>" + parameters.SenderID + "</SenderID><Value>" +
           parameters.AuthenticationValue + "</Value>" + Document + "</GovTalkMessage>";
  }
};

}  // namespace filing::testing
