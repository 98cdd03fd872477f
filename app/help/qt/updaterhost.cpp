#include "app/help/qt/updaterhost.h"

#include <chrono>
#include <memory>
#include <thread>

#include "base/daycount.h"
#include "platform/identifiers.h"
#include "platform/ipc/spawn.h"
#include "qtshared/instance.h"

namespace help {

void TProcessUpdaterHost::StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  // A start that fails is not reported: the user can check from the Help menu.
  const pid_t child = ipc::SpawnDetached(path, arguments);
  if (child > 0) started_.push_back(child);
}

bool TProcessUpdaterHost::StartedProgramRuns() {
  std::erase_if(started_, [](pid_t child) { return !ipc::SpawnedRunning(child); });
  return !started_.empty();
}

void TProcessUpdaterHost::SendToRunningUpdater(const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartWaitMs);
  for (;;) {
    // The check takes the semaphore when no update program holds it; it is
    // given back at once (a program starting meanwhile then finds another
    // instance, has nothing to hand over, and ends).
    std::unique_ptr<ipc::NamedSemaphore> semaphore;
    bool delivered = false;
    ++offers_;
    CheckPreviousInstance(semaphore, ids::kUpdaterSemaphore, ids::kUpdaterWindowClass, text, ids::kCopyDataUpdater,
                          &delivered, kUpdaterAnswerWaitMs);
    if (delivered || !StartedProgramRuns() || std::chrono::steady_clock::now() >= deadline) return;
    semaphore.reset();
    // A retry's pause: the update program started may not listen yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(kUpdaterRetryMs));
  }
}

double TProcessUpdaterHost::Now() { return LocalNowDateTime(); }

}  // namespace help
