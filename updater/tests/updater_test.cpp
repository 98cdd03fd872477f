#include <gtest/gtest.h>
#include <signal.h>

#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/testing/eventloop.h"
#include "platform/ipc/testing/processes.h"
#include "platform/testing/temphome.h"
#include "updater/window/qt/testing/updaterhome.h"

namespace {

using ipc::Frame;
using ipc::testing::WaitUntil;

constexpr int kStartMs = 30000;
// The main program starts the update program a while after its window has
// painted its first screen.
constexpr int kMainProgramStartMs = 120000;

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ipc::testing::TestApplication();
    update::testing::RecordMainProgramPath(home_.Home() / "program");
    update::testing::RecordCheckJustMade();  // no check at start: it would ask before "/exit"
  }

  static std::vector<std::filesystem::path> Windows() { return ipc::WindowsOfClass(ids::kUpdaterWindowClass); }

  QProcess& StartFirst() {
    QProcess& process = processes_.Start(ids::kUpdaterProgramName, {});
    EXPECT_TRUE(WaitUntil([] { return Windows().size() == 1; }, kStartMs));
    return process;
  }

  platform::testing::TempHome home_;
  ipc::testing::Processes processes_;
};

TEST_F(UpdaterTest, SecondStartWithExitEndsTheFirst) {
  QProcess& first = StartFirst();

  QProcess& second = processes_.Start(ids::kUpdaterProgramName, {"/EXIT"});
  ASSERT_TRUE(second.waitForFinished(kStartMs));
  EXPECT_EQ(second.exitCode(), 0);

  ASSERT_TRUE(first.waitForFinished(kStartMs));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_TRUE(Windows().empty());
  ipc::NamedSemaphore::Result result;
  EXPECT_TRUE(ipc::NamedSemaphore::Create(ids::kUpdaterSemaphore, result));  // released
}

TEST_F(UpdaterTest, OnlyExitCommandOfTheUpdaterIdentifierEndsIt) {
  QProcess& first = StartFirst();
  const auto window = Windows().front();

  EXPECT_EQ(ipc::SendFrame(window, Frame{ids::kCopyDataUpdater, 0, "/check"}), std::optional<std::int64_t>(1));
  EXPECT_EQ(ipc::SendFrame(window, Frame{ids::kCopyDataOpenFile, 0, "/exit"}), std::optional<std::int64_t>(0));
  EXPECT_EQ(ipc::SendFrame(window, Frame{ids::kCopyDataUpdater, 0, ""}), std::optional<std::int64_t>(0));
  EXPECT_FALSE(first.waitForFinished(300));

  // A second start with no parameter ends at once and sends nothing.
  QProcess& second = processes_.Start(ids::kUpdaterProgramName, {});
  ASSERT_TRUE(second.waitForFinished(kStartMs));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  EXPECT_EQ(ipc::SendFrame(window, Frame{ids::kCopyDataUpdater, 0, "/exit"}), std::optional<std::int64_t>(1));
  ASSERT_TRUE(first.waitForFinished(kStartMs));
  EXPECT_EQ(first.exitCode(), 0);
}

// The main program ended from outside (a desktop's log-out sends SIGTERM;
// Ctrl+C SIGINT; a closed terminal SIGHUP) ends the update program it
// started, as its File > Exit does.
TEST_F(UpdaterTest, TheMainProgramEndedByASignalEndsTheUpdateProgramItStarted) {
  QProcessEnvironment offscreen;
  offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    QProcess& main = processes_.Start(ids::kMainProgramName, {}, offscreen);
    ASSERT_TRUE(WaitUntil([] { return Windows().size() == 1; }, kMainProgramStartMs))
        << "the main program did not start the update program";
    ASSERT_EQ(::kill(static_cast<pid_t>(main.processId()), signal), 0);
    ASSERT_TRUE(main.waitForFinished(kStartMs));
    EXPECT_EQ(main.exitStatus(), QProcess::CrashExit);  // ended by the signal, as before
    const bool ended = WaitUntil([] { return Windows().empty(); }, kStartMs);
    EXPECT_TRUE(ended) << "the update program still runs";
    // One left running is ended here, so the next start is the main program's.
    if (!ended) ipc::SendFrame(Windows().front(), Frame{ids::kCopyDataUpdater, 0, ids::kUpdaterExitCommand});
    ASSERT_TRUE(WaitUntil([] { return Windows().empty(); }, kStartMs));
  }
}

}  // namespace
