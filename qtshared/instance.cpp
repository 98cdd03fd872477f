#include "qtshared/instance.h"

#include <chrono>
#include <optional>
#include <thread>

#include "base/cmdline.h"
#include "base/programfiles.h"
#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Hands the text to the first window of the class that takes it (answers
// non-zero: a window that is closing answers 0). Waits for a window to
// appear; once windows exist each is tried once, so a window that took the
// text but answered late is never sent it again.
bool HandOver(const std::string& windowClass, const ipc::Frame& frame, int waitMs) {
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const auto windows = ipc::WindowsOfClass(windowClass);
    if (!windows.empty()) {
      for (const auto& window : windows) {
        const std::optional<std::int64_t> answer =
            ipc::SendFrame(window, frame, std::max(MillisecondsLeft(end), ipc::kDefaultSendTimeoutMs));
        if (answer && *answer != 0) return true;
      }
      return false;
    }
    if (MillisecondsLeft(end) == 0) return false;
    // A retry's pause: the running instance's window may not be listed yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

bool CheckPreviousInstance(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::string& semaphoreName,
                           const std::string& windowClass, const std::string& commandLine, std::uint32_t copyDataId,
                           bool* delivered, int waitMs) {
  if (delivered) *delivered = false;
  ipc::NamedSemaphore::Result result;
  semaphore = ipc::NamedSemaphore::Create(semaphoreName, result);
  if (result != ipc::NamedSemaphore::Result::AlreadyExists) return false;
  if (!commandLine.empty()) {
    // wParam would be the sender's window handle; a starting process has none.
    const bool sent = HandOver(windowClass, ipc::Frame{copyDataId, 0, commandLine}, waitMs);
    if (delivered) *delivered = sent;
  }
  return true;
}

GuardOutcome RunSingleInstanceGuard(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::string& semaphoreName,
                                    const std::string& windowClass, const std::vector<std::string>& arguments,
                                    std::uint32_t copyDataId, int waitMs) {
  const std::string first = arguments.empty() ? std::string() : arguments.front();
  bool delivered = false;
  if (!CheckPreviousInstance(semaphore, semaphoreName, windowClass, first, copyDataId, &delivered, waitMs)) {
    return GuardOutcome::FirstInstance;
  }
  if (first.empty()) return GuardOutcome::NothingToHand;
  return delivered ? GuardOutcome::HandedOver : GuardOutcome::NotDelivered;
}

std::string FileToHandOver(const std::vector<std::string>& arguments) {
  const std::string file = FirstFileArgument(arguments);
  if (file.empty()) return file;
  const std::string absolute = ShortPathName(file);
  return absolute.empty() ? file : absolute;
}

GuardOutcome FiscoraJustOne(std::unique_ptr<ipc::NamedSemaphore>& semaphore, const std::vector<std::string>& arguments,
                            int waitMs) {
  if (FindCmdLineSwitch(arguments, "multi")) return GuardOutcome::FirstInstance;
  std::vector<std::string> handed;
  if (const std::string file = FileToHandOver(arguments); !file.empty()) handed.push_back(file);
  const GuardOutcome outcome = RunSingleInstanceGuard(semaphore, ids::kMainSemaphore, ids::kMainWindowClass, handed,
                                                      ids::kCopyDataOpenFile, waitMs);
  // The instance that refused is closing: this start runs instead, and holds
  // the semaphore when that instance has ended meanwhile.
  if (outcome == GuardOutcome::NotDelivered) {
    ipc::NamedSemaphore::Result ignored;
    semaphore = ipc::NamedSemaphore::Create(ids::kMainSemaphore, ignored);
  }
  return outcome;
}
