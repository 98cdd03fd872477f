#include "updater/window/qt/terminatethread.h"

#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"

namespace {

// The main program asks its user before it answers the first question.
constexpr int kQuestionTimeoutMs = 24 * 60 * 60 * 1000;
// A main window that still runs answers the later ones at once.
constexpr int kPollTimeoutMs = 5000;

}  // namespace

void SendToClassWindows(TMessageDetails& details, int timeoutMs) {
  for (const std::filesystem::path& window : ipc::WindowsOfClass(details.ClassName)) {
    const auto answer = ipc::SendFrame(window, ipc::Frame{details.Msg, details.WParam, {}}, timeoutMs);
    if (answer && *answer > details.Highest) details.Highest = *answer;
    if (details.Highest == ids::kMayInstallRefused) return;
  }
}

void TTerminateFiscoraThread::run() {
  TMessageDetails details{ids::kMainWindowClass, ids::kMsgMayInstall, ids::kMayInstallAskToClose, 0};
  SendToClassWindows(details, kQuestionTimeoutMs);
  Result = details.Highest;
  if (Result == ids::kMayInstallRefused) return;
  // Poll, with a pause between rounds, until no main window answers.
  details.WParam = ids::kMayInstallStillRunning;
  while (!stop_) {
    details.Highest = 0;
    SendToClassWindows(details, kPollTimeoutMs);
    if (details.Highest <= 0) return;
    // The poll's pause (above): the main windows close on their own clock.
    msleep(static_cast<unsigned long>(RetryPauseMs));
  }
}
