// The main block of the update program QFUpdate.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/identifiers.h"
#include "qtshared/instance.h"
#include "updater/window/qt/updateprogress.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);

  // Runs at most once: a second start hands its first parameter to the first.
  std::unique_ptr<ipc::NamedSemaphore> semaphore;
  switch (RunSingleInstanceGuard(semaphore, ids::kUpdaterSemaphore, ids::kUpdaterWindowClass, arguments,
                                 ids::kCopyDataUpdater)) {
    case GuardOutcome::FirstInstance: break;
    case GuardOutcome::HandedOver:
    case GuardOutcome::NothingToHand: return 0;
    case GuardOutcome::NotDelivered:
      std::fprintf(stderr, "QFUpdate: the running update program did not take \"%s\"\n", arguments.front().c_str());
      return 1;
  }

  QApplication application(argc, argv);
  // The program's name, not a display name: the window system would add a
  // display name to every window's title ("Fiscora update — Fiscora Update").
  QApplication::setApplicationName(QStringLiteral("Fiscora Update"));
  QApplication::setQuitOnLastWindowClosed(false);  // the window is mostly hidden

  TDlgUpdateProgress window(DefaultUpdateWindowOptions(arguments));
  return application.exec();
}
