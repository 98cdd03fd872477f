#include "updater/window/terminatethread.h"

#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"
#include "updater/windowmodel/windowmodel.h"

namespace {

// The main program asks its user before it answers the first question.
constexpr int kQuestionTimeoutMs = 24 * 60 * 60 * 1000;
// A main window that still runs answers the later ones at once.
constexpr int kPollTimeoutMs = 5000;
// The parameter of the first question and of the later ones.
constexpr std::int64_t kAskToClose = 0;
constexpr std::int64_t kStillRunning = 1;

}  // namespace

void SendToClassWindows(TMessageDetails& details, int timeoutMs) {
  for (const std::filesystem::path& window : ipc::WindowsOfClass(details.ClassName)) {
    const auto answer = ipc::SendFrame(window, ipc::Frame{details.Msg, details.WParam, {}}, timeoutMs);
    if (answer && *answer > details.Highest) details.Highest = *answer;
    if (details.Highest == update::kMainProgramRefused) return;
  }
}

void TTerminateFiscoraThread::run() {
  TMessageDetails details{ids::kMainWindowClass, ids::kMsgMayInstall, kAskToClose, 0};
  SendToClassWindows(details, kQuestionTimeoutMs);
  Result = details.Highest;
  if (Result == update::kMainProgramRefused) return;
  // Poll, with a pause between rounds, until no main window answers.
  details.WParam = kStillRunning;
  while (!stop_) {
    details.Highest = 0;
    SendToClassWindows(details, kPollTimeoutMs);
    if (details.Highest <= 0) return;
    msleep(static_cast<unsigned long>(RetryPauseMs));
  }
}
