// A start of the program with a return beside an instance that is closing,
// in both orders: while the instance asks its close question, and just
// after it has closed (having saved its return, whose autosave copy went
// with the save). The instance that is closing takes no file; the start
// opens its return in a window of its own; the closed window opens nothing
// and leaves nothing on the screen. Run several rounds, since the order of
// the two is what a user cannot choose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/qt/program/mainwindow.h"
#include "app/tests/journeys/journey.h"
#include "app/tests/journeys/programprocess.h"
#include "base/appkey.h"
#include "module/calc/fields/sainfo.h"
#include "module/file/autosaveinterval.h"
#include "platform/identifiers.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/testing/envscope.h"
#include "qtshared/testing/guardedwait.h"

namespace journeys {
namespace closingstart {
namespace {

namespace SAInfo = fields::SAInfo;

constexpr int kRounds = 4;
constexpr int kWaitMs = 30000;
constexpr char kOpenFirst[] = "First.S03";
constexpr char kStartedWith[] = "Second.S03";

// The program started with a return, as its own process; killed when the
// object goes.
class ProgramStart {
 public:
  explicit ProgramStart(const std::string& file) {
    process_.start(QString::fromStdString(ProgramPath()), {QString::fromStdString(file)});
  }
  ~ProgramStart() {
    process_.kill();
    process_.waitForFinished(kWaitMs);
  }
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // Waits until the process shows a window of the return, or has ended.
  bool ShowsReturnInItsWindow() {
    if (!process_.waitForStarted(kWaitMs)) return false;
    const QString title = QString::fromLatin1(kStartedWith) + QStringLiteral(" - ");
    return qttesting::WaitUntil(
               [&] { return process_.state() != QProcess::Running || WindowTitled(title, process_.processId()) != 0; },
               kWaitMs) &&
           process_.state() == QProcess::Running;
  }
  std::string Said() { return (process_.readAllStandardOutput() + process_.readAllStandardError()).toStdString(); }

 private:
  QProcess process_;
};

// The closed window of the test: nothing of it shows and it opened nothing.
TStep ClosedWindowOpenedNothing() {
  return Check("the closed window shows nothing and opened nothing", [](Journey& journey) {
    Journey::Settle();
    EXPECT_FALSE(journey.Window().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a question came after the window closed";
    EXPECT_EQ(journey.Window().File(), nullptr) << "the closed window opened " << journey.Window().HandedOverFile();
  });
}

TStep StartedReturnOpensInItsWindow(std::unique_ptr<ProgramStart>& start) {
  return Check("the start shows its return in its own window", [&start](Journey&) {
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->ShowsReturnInItsWindow()) << "the start said: " << start->Said();
  });
}

// Holds the single-instance semaphore as the running program does.
std::unique_ptr<ipc::NamedSemaphore> HoldSemaphore() {
  ipc::NamedSemaphore::Result held;
  std::unique_ptr<ipc::NamedSemaphore> semaphore = ipc::NamedSemaphore::Create(ids::kMainSemaphore, held);
  EXPECT_EQ(held, ipc::NamedSemaphore::Result::Created);
  return semaphore;
}

TEST_F(Journey, AStartBesideAClosingInstanceAlwaysOpensItsReturnInAWindow) {
  const ProgramKey key(ProgramPath());
  platform::testing::EnvironmentScope environment;
  environment.Set(kAutoSaveMinutesVariable, "0.01");  // a changed return is copied within a second
  MakeReturn(kOpenFirst, "pension.txt");
  MakeReturn(kStartedWith, "pension.txt");
  const std::string started = HomeFile(kStartedWith).string();
  const std::filesystem::path autoSaveCopy = HomeFile("First.903");

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    // File > Exit, and the start comes while the close question is up.
    std::unique_ptr<ipc::NamedSemaphore> running = HoldSemaphore();
    std::unique_ptr<ProgramStart> start;
    StartWindow();
    Run({OpenFile(kOpenFirst),
         InDialog("the close question: a start with a return meanwhile, then OK",
                  [&](QWidget& question) {
                    start = std::make_unique<ProgramStart>(started);
                    EXPECT_TRUE(start->ShowsReturnInItsWindow()) << "the start said: " << start->Said();
                    auto* box = qobject_cast<QMessageBox*>(&question);
                    ASSERT_NE(box, nullptr);
                    box->button(QMessageBox::Ok)->click();
                  }),
         Menu({"File", "Exit"}), ClosedWindowOpenedNothing()});
    start.reset();

    // A change saved at File > Exit, then the start: while the closing
    // instance still runs, or once it has ended.
    StartWindow();
    Run({OpenFile(kOpenFirst), Navigate("Personal information"),
         TypeInto(TextBox(SAInfo::kShape, SAInfo::kAboutYouFirstNamesText), QString::number(round)),
         Check("the autosave copy is made",
               [&autoSaveCopy](Journey&) {
                 EXPECT_TRUE(qttesting::WaitUntil([&] { return std::filesystem::exists(autoSaveCopy); }));
               }),
         AnswerDialog("&Yes"), Menu({"File", "Exit"}), ClosedWindowOpenedNothing()});
    if (round % 2 == 1) running.reset();
    start = std::make_unique<ProgramStart>(started);
    Run({StartedReturnOpensInItsWindow(start), ClosedWindowOpenedNothing()});
    start.reset();
  }
}

}  // namespace
}  // namespace closingstart
}  // namespace journeys
