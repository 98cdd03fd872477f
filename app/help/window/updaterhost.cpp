#include "app/help/window/updaterhost.h"

#include <QProcess>
#include <QStringList>
#include <memory>

#include "app/lib/qt/screentext.h"
#include "base/daycount.h"
#include "platform/identifiers.h"
#include "qtshared/instance.h"

namespace help {

void TProcessUpdaterHost::StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
  QStringList list;
  for (const std::string& argument : arguments) list << Utf8Text(argument);
  // A start that fails is not reported: the user can check from the Help menu.
  QProcess::startDetached(Utf8Text(path), list);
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
