// A second start of the program hands its file to the running window while
// that window asks the user a question: the second start hears at once that
// the file was taken and says so, the question is not buried under another,
// and the file opens once the question is answered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <memory>
#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "platform/identifiers.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/testing/programfolder.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace handover {
namespace {

constexpr int kWaitMs = 30000;

struct TSecondStart {
  int ExitCode = -1;
  std::string Output;
  std::string Errors;
};

// Starts the program with the file and lets the window answer until the
// start has ended.
TSecondStart StartAgain(const std::string& file) {
  TSecondStart result;
  QProcess second;
  second.start(QString::fromStdString((platform::testing::ProgramFolder() / ids::kMainProgramName).string()),
               {QString::fromStdString(file)});
  if (!second.waitForStarted(kWaitMs)) return result;
  if (!qttesting::WaitUntil([&second] { return second.state() == QProcess::NotRunning; }, kWaitMs)) second.kill();
  second.waitForFinished(kWaitMs);
  result.ExitCode = second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
  result.Output = second.readAllStandardOutput().toStdString();
  result.Errors = second.readAllStandardError().toStdString();
  return result;
}

TEST_F(Journey, AFileHandedOverWhileTheWindowAsksIsTakenAtOnceAndOpensOnceAnswered) {
  MakeReturn("Smith.S03", "couple.txt");
  MakeReturn("Jones.S03", "pension.txt");
  const std::string handed = HomeFile("Jones.S03").string();
  // The running program holds the single-instance semaphore from its start.
  ipc::NamedSemaphore::Result held;
  const std::unique_ptr<ipc::NamedSemaphore> running = ipc::NamedSemaphore::Create(ids::kMainSemaphore, held);
  ASSERT_EQ(held, ipc::NamedSemaphore::Result::Created);
  StartWindow();

  TSecondStart second;
  Run({OpenFile("Smith.S03"),
       InDialog("the close question",
                [&](QWidget& question) {
                  // A question over this one is the journey's unexpected
                  // dialog: its driver watches while this answer waits.
                  second = StartAgain(handed);
                  auto* box = qobject_cast<QMessageBox*>(&question);
                  ASSERT_NE(box, nullptr);
                  EXPECT_TRUE(box->text().startsWith(QStringLiteral("Close "))) << box->text().toStdString();
                  box->button(QMessageBox::Ok)->click();
                }),
       Menu({"File", "Close"}), Check("the handed return opens", [](Journey& journey) {
         const bool open = qttesting::WaitUntil(
             [&journey] {
               return journey.Window().File() != nullptr && journey.Window().windowTitle().startsWith("Jones.S03");
             },
             kWaitMs);
         EXPECT_TRUE(open) << journey.Window().windowTitle().toStdString();
       })});

  EXPECT_EQ(second.ExitCode, 0) << second.Errors;
  EXPECT_EQ(second.Output, std::string(ids::kMainProgramName) + ": the running instance took \"" + handed + "\"\n");
  EXPECT_EQ(second.Errors, "");
}

// A handed-over return with a password: Cancel at its password question
// opens nothing and says nothing.
TEST_F(Journey, CancelAtThePasswordOfAHandedOverReturnOpensNothing) {
  MakeReturn("Locked.S03", "couple.txt", "secret");
  ipc::NamedSemaphore::Result held;
  const std::unique_ptr<ipc::NamedSemaphore> running = ipc::NamedSemaphore::Create(ids::kMainSemaphore, held);
  ASSERT_EQ(held, ipc::NamedSemaphore::Result::Created);
  StartWindow();
  bool asked = false;
  TSecondStart second;
  Run({InDialog("the password question: Cancel",
                [&asked](QWidget& dialog) {
                  asked = true;
                  EXPECT_TRUE(ClickButton(dialog, QStringLiteral("Cancel")));
                }),
       Check("a second start hands Locked.S03 over",
             [&](Journey&) {
               second = StartAgain(HomeFile("Locked.S03").string());
               EXPECT_TRUE(Journey::WaitFor("the password question", [&asked] { return asked; }));
             }),
       NothingOpenAndNothingSaid()});
  EXPECT_EQ(second.ExitCode, 0) << second.Errors;
}

}  // namespace
}  // namespace handover
}  // namespace journeys
