// The real program started as its own process on a return, its window moved
// and sized, then the process killed (SIGKILL, so nothing of its exit runs):
// the settings file already holds the recent file and the placement, and
// the next start offers the file again. A placement stored by an earlier
// run comes back at the start instead of being maximised over.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/help/testing/quietstart.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/window/qt/settingskeeper.h"
#include "app/tests/journeys/journey.h"
#include "app/tests/journeys/programprocess.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "platform/testing/programfolder.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/openedmenu.h"

namespace journeys {
namespace {

// What the settings hold of the recent files.
QStringList RecentFiles() {
  TRegIniFile settings(AppRegistryKey());
  QStringList names;
  const int count = settings.ReadInteger("MRUFiles", "Count", 0);
  for (int i = 1; i <= count; ++i)
    names << QString::fromStdString(settings.ReadString("MRUFiles", std::to_string(i), ""));
  return names;
}

// The window's bounds the settings hold for the state they hold: those of
// the maximised window when it is maximised, else its normal bounds.
QRect StoredBounds() {
  TRegIniFile settings(AppRegistryKey());
  const bool maximised = settings.ReadInteger("MainWindow", "State", 0) == 2;
  const std::string prefix = maximised ? "Max" : "";
  const auto read = [&](const char* name) { return settings.ReadInteger("MainWindow", prefix + name, -1); };
  return QRect(read("Left"), read("Top"), read("Width"), read("Height"));
}

TEST_F(Journey, TheRecentFileAndThePlacementOutliveAKilledProgram) {
  MakeReturn("Crash.S03", "couple.txt");
  const QString file = QString::fromStdString(HomeFile("Crash.S03").string());
  const std::string path = (platform::testing::ProgramFolder() / "Fiscora2003").string();
  const ProgramKey key(path);
  help::testing::QuietStart(AppRegistryKey());
  QProcess program;
  program.setProgram(QString::fromStdString(path));
  program.setArguments({file});
  program.start();
  ASSERT_TRUE(program.waitForStarted(10000));
  const auto kill = [&program] {
    program.kill();
    program.waitForFinished(10000);
  };

  // The return open, its name in the recent files before any exit.
  const bool recent = qttesting::WaitUntil([&file] { return RecentFiles().contains(file); }, 30000);
  WId window = 0;
  if (recent) {
    [[maybe_unused]] const bool shown =
        qttesting::WaitUntil([&window] { return (window = WindowTitled(QStringLiteral("Crash.S03"))) != 0; }, 10000);
  }
  if (!recent || window == 0) kill();
  ASSERT_TRUE(recent) << "the settings list " << RecentFiles().join(QStringLiteral(", ")).toStdString()
                      << "; the program said: " << program.readAllStandardError().toStdString();
  ASSERT_NE(window, 0u) << "no window shows Crash.S03";

  // The window system moves and sizes the window.
  const QRect placed(37, 29, 913, 707);
  const std::unique_ptr<QWindow> foreign(QWindow::fromWinId(window));
  foreign->setGeometry(placed);
  const bool stored = qttesting::WaitUntil([&placed] { return StoredBounds() == placed; }, 10000);
  kill();
  EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "the program was to be killed, not to end";
  EXPECT_TRUE(stored) << "the settings hold " << StoredBounds().x() << "," << StoredBounds().y() << " "
                      << StoredBounds().width() << "x" << StoredBounds().height();
  EXPECT_TRUE(RecentFiles().contains(file));

  // The next start offers the file in the File menu.
  StartWindow();
  Run({Check("the File menu lists the return", [&file](Journey& journey) {
    QAction* fileMenu = MenuBarEntry(journey.Window(), QStringLiteral("File"));
    ASSERT_TRUE(fileMenu != nullptr && fileMenu->menu() != nullptr);
    QMenu* menu = fileMenu->menu();
    QStringList items;
    for (QAction* action : qttesting::AsOpened(*menu).actions()) items << action->text();
    EXPECT_TRUE(items.filter(file).size() == 1) << items.join(QStringLiteral(" | ")).toStdString();
  })});
}

// A placement stored by an earlier run: the program starts where it was
// left, not maximised over it.
TEST_F(Journey, TheProgramStartsWhereTheUserLeftIt) {
  const std::string path = (platform::testing::ProgramFolder() / "Fiscora2003").string();
  const ProgramKey key(path);
  help::testing::QuietStart(AppRegistryKey());
  const QRect left(51, 43, 877, 655);
  {
    TRegIniFile settings(AppRegistryKey());
    settings.WriteBool("MainWindow", "Create", true);
    settings.WriteBool("MainWindow", "Visible", true);
    settings.WriteInteger("MainWindow", "State", 0);
    settings.WriteInteger("MainWindow", "Left", left.x());
    settings.WriteInteger("MainWindow", "Top", left.y());
    settings.WriteInteger("MainWindow", "Width", left.width());
    settings.WriteInteger("MainWindow", "Height", left.height());
  }
  QProcess program;
  program.start(QString::fromStdString(path), {});
  ASSERT_TRUE(program.waitForStarted(10000));
  WId window = 0;
  [[maybe_unused]] const bool shown =
      qttesting::WaitUntil([&window] { return (window = WindowTitled(QStringLiteral("Fiscora 2003"))) != 0; }, 30000);
  // The program writes its placement as it shows: a maximised window would
  // be written so within the keeper's delay.
  constexpr int kNoPlacementWriteWithinMs = 4 * TSettingsKeeper::kWriteDelayMs + 500;
  // That no such write comes is the point, so this one wait is for a time:
  // four delays and a margin.
  QTest::qWait(kNoPlacementWriteWithinMs);
  program.kill();
  program.waitForFinished(10000);
  ASSERT_NE(window, 0u) << "the program showed no window";
  TRegIniFile settings(AppRegistryKey());
  EXPECT_EQ(settings.ReadInteger("MainWindow", "State", -1), 0) << "the window was maximised over its placement";
  EXPECT_EQ(StoredBounds(), left) << "the window is not where it was left";
}

}  // namespace
}  // namespace journeys
