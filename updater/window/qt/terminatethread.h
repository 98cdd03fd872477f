// TTerminateFiscoraThread: asks every running main window to close so the
// update can be installed, then waits until none is left. It only sends
// messages to the main program's windows; its result reaches the update
// window through QThread::finished.
#pragma once

#include <QThread>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The argument of one round of asking: the windows' class, the message and
// its parameter, and the highest answer so far.
struct TMessageDetails {
  std::string ClassName;
  std::uint32_t Msg = 0;
  std::int64_t WParam = 0;
  std::int64_t Highest = 0;
};

// Sends the message to each window of the class in turn and keeps the
// highest answer; stops at the first refusal.
void SendToClassWindows(TMessageDetails& details, int timeoutMs);

class TTerminateFiscoraThread : public QThread {
 public:
  // The highest answer to the first question: 0 no main window answered,
  // 1 one is closing for the update, 2 its user refused.
  std::int64_t Result = 0;
  // Pause between the rounds that wait for the closing windows to go.
  int RetryPauseMs = 250;

  void Stop() { stop_ = true; }

 protected:
  void run() override;

 private:
  std::atomic<bool> stop_{false};
};
