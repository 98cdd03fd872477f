// The main block of Fiscora2003.
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "app/lib/events/qt/postedmessage.h"
#include "app/lib/style/qt/programstyle.h"
#include "app/lib/text/qt/screentext.h"
#include "app/program/comstart.h"
#include "app/program/features.h"
#include "app/program/startfonts.h"
#include "app/shell/qt/program/mainwindow.h"
#include "base/cmdline.h"
#include "base/localefmt.h"
#include "base/programfiles.h"
#include "base/userlocale.h"
#include "framework/module/windowmessages.h"
#include "platform/identifiers.h"
#include "qtshared/instance.h"

namespace {

constexpr int kMinimumScreenWidth = 800;

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = Arguments(argc, argv);
  // "-RegServer" and "-UnregServer" only update the class registration.
  if (const std::optional<int> exitCode = StartComServer(arguments)) return *exitCode;

  // Before anything else: a second start hands its file to the first and ends.
  std::unique_ptr<ipc::NamedSemaphore> semaphore;
  switch (FiscoraJustOne(semaphore, arguments)) {
    case GuardOutcome::FirstInstance: break;
    case GuardOutcome::HandedOver:
      std::printf("%s: the running instance took \"%s\"\n", ids::kMainProgramName, FileToHandOver(arguments).c_str());
      return 0;
    case GuardOutcome::NothingToHand: return 0;
    case GuardOutcome::NotDelivered:  // the running instance is closing: this one opens the file
      std::fprintf(stderr, "%s: the running instance did not take \"%s\"; it opens here\n", ids::kMainProgramName,
                   FileToHandOver(arguments).c_str());
      break;
  }

  TStartFonts fonts;
  SetUserLocaleFormats(LocaleFormatsFor(UserLanguageID()));
  QApplication application(argc, argv);
  fonts.ApplicationMade();
  QApplication::setStyle(new TProgramStyle(QApplication::style()));

  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || screen->geometry().width() < kMinimumScreenWidth) {
    // The fonts thread reads Qt's database through the application object:
    // it ends before that object does.
    fonts.Await();
    QMessageBox::information(nullptr, ScreenText(ids::kProductName),
                             QStringLiteral("Fiscora requires a minimum screen resolution of 800x600.\n\n"
                                            "Please adjust your display settings and restart Fiscora."));
    return 2;
  }
  QApplication::setApplicationDisplayName(ScreenText(ids::kProductName));

  TFrmFiscora2003Main window(arguments, nullptr, {}, ProgramFeatures(), [&fonts] {
    fonts.Await();
    fonts.NameApplicationFamily();
    // The review marks' font, for this user, when it is not installed yet.
    InstallProgramFonts(std::filesystem::path(ProgramFileName()).parent_path().string());
  });
  // The start message goes first in the queue: what the window's showing
  // queues (the start page's building) comes after the return it opens.
  QCoreApplication::postEvent(&window, new TPostedMessage(msg::kStart, 0, 0));
  window.ShowAsPlaced();
  return application.exec();
}
