// File > Exit ends the program: no window of it stays open (the help
// window included), so the application's last window closes and the
// process ends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "app/tests/journeys/journey.h"
#include "platform/identifiers.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace {

// An upper bound only, for a program's end: a program built with the leak
// checker symbolizes its report at exit, which can take a minute or more on
// a busy machine; an ordinary build ends at once.
constexpr int kProgramsEndWaitMs = 240000;

// The windows of this process a user could still see.
QStringList VisibleWindows() {
  QStringList shown;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible())
      shown << QString::fromUtf8(window->metaObject()->className()) + " " + window->windowTitle();
  return shown;
}

// The programs of the product (the main program and the update program)
// running with this home, as /proc lists them; this test program is not
// among them.
QStringList ProgramsOfHome(const std::string& home) {
  QStringList found;
  const QByteArray homeEntry = QByteArray("HOME=") + QByteArray::fromStdString(home);
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    const QString name = QFileInfo(program).fileName();
    if (name != QLatin1String(ids::kMainProgramName) && name != QLatin1String(ids::kUpdaterProgramName)) continue;
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly)) continue;
    if (environment.readAll().split('\0').contains(homeEntry)) found << name + " " + pid;
  }
  return found;
}

// The home is the test's own (HOME points into it).
TStep ExitEndsEverything(const std::string& home) {
  return Check("no window and no program of the home is left", [home](Journey&) {
    EXPECT_TRUE(qttesting::WaitUntil([] { return VisibleWindows().isEmpty(); }))
        << VisibleWindows().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(qttesting::WaitUntil([&home] { return ProgramsOfHome(home).isEmpty(); }, kProgramsEndWaitMs))
        << ProgramsOfHome(home).join(QStringLiteral(", ")).toStdString();
  });
}

TEST_F(Journey, ExitWithTheHelpWindowOpenClosesItToo) {
  StartWindow();
  Run({Menu({"Help", "Contents"}),
       Check("the help window shows",
             [](Journey&) {
               EXPECT_EQ(VisibleWindows().size(), 2) << VisibleWindows().join(QStringLiteral(", ")).toStdString();
             }),
       Menu({"File", "Exit"}), ExitEndsEverything(std::getenv("HOME"))});
}

// The window starts the update program, which in a new home checks at
// once; File > Exit ends it too, check or not.
TEST_F(Journey, ExitEndsTheUpdateProgramTheWindowStarted) {
  const std::string home = std::getenv("HOME");
  MakeReturn("Exit.S03", "couple.txt");
  TStartChoices choices;
  choices.AutomaticUpdates = true;
  StartWindow({}, choices);
  Run({Check("the update program runs",
             [&home](Journey&) {
               EXPECT_TRUE(qttesting::WaitUntil([&home] {
                 return ProgramsOfHome(home).filter(QLatin1String(ids::kUpdaterProgramName)).size() == 1;
               }));
             }),
       OpenFile("Exit.S03"), AnswerDialog("OK"), Menu({"File", "Exit"}), ExitEndsEverything(home)});
}

}  // namespace
}  // namespace journeys
