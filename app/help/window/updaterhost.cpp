#include "app/help/window/updaterhost.h"

#include <memory>

#include "base/daycount.h"
#include "platform/identifiers.h"
#include "platform/ipc/spawn.h"
#include "qtshared/instance.h"

namespace help {

void TProcessUpdaterHost::StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  // A start that fails is not reported: the user can check from the Help menu.
  ipc::SpawnDetached(path, arguments);
}

void TProcessUpdaterHost::SendToRunningUpdater(const std::string& text) {
  // The check takes the semaphore when no update program holds it; it is
  // given back at once.
  std::unique_ptr<ipc::NamedSemaphore> semaphore;
  CheckPreviousInstance(semaphore, ids::kUpdaterSemaphore, ids::kUpdaterWindowClass, text, ids::kCopyDataUpdater,
                        nullptr, kUpdaterAnswerWaitMs);
}

double TProcessUpdaterHost::Now() { return LocalNowDateTime(); }

}  // namespace help
