#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "platform/identifiers.h"
#include "platform/ipc/channelserver.h"
#include "platform/ipc/runtimefolder.h"
#include "platform/ipc/testing/eventloop.h"
#include "platform/testing/currentfolder.h"
#include "platform/testing/temphome.h"
#include "qtshared/instance.h"
#include "qtshared/testing/guardedwait.h"
#include "qtshared/testing/widgetapp.h"

namespace {

using ipc::Frame;

// Watches the folder of the windows' sockets for a second start looking for
// a window: it tries the semaphore (its lock file in the folder) and, finding
// it held, looks for a window, which checks the folder and lists it (two
// opens of the folder itself).
class FolderLooks {
 public:
  FolderLooks(const std::filesystem::path& folder, std::string lockFile)
      : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), lockFile_(std::move(lockFile)) {
    if (watch_ >= 0) inotify_add_watch(watch_, folder.c_str(), IN_OPEN | IN_CLOSE);
  }
  ~FolderLooks() {
    if (watch_ >= 0) close(watch_);
  }
  FolderLooks(const FolderLooks&) = delete;
  FolderLooks& operator=(const FolderLooks&) = delete;

  bool Watching() const { return watch_ >= 0; }
  // True once the semaphore was tried and the folder then checked and listed.
  bool Looked() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(watch_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const bool folderItself = event->len == 0;
        if (!folderItself && (event->mask & IN_CLOSE) != 0 && lockFile_ == event->name) semaphoreTried_ = true;
        if (folderItself && (event->mask & IN_OPEN) != 0 && semaphoreTried_) ++folderOpens_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return folderOpens_ >= 2;
  }

 private:
  int watch_;
  std::string lockFile_;
  bool semaphoreTried_ = false;
  int folderOpens_ = 0;
};

class InstanceTest : public ::testing::Test {
 protected:
  // The channel's local sockets need an application; the program's widget
  // cases share the one QApplication.
  void SetUp() override { TestWidgetApplication(); }

  // Runs work on another thread while this one serves the channel.
  template <typename F>
  auto WhileServing(F work) {
    auto future = std::async(std::launch::async, work);
    return ipc::testing::AwaitWithEvents(future);
  }

  platform::testing::TempHome home_;
};

TEST_F(InstanceTest, FirstHoldsTheSemaphoreSecondHandsOverTheWholeText) {
  std::vector<Frame> received;
  ipc::ChannelServer window([&](const Frame& frame) {
    received.push_back(frame);
    return 1;
  });
  ASSERT_TRUE(window.Listen("TWindow"));

  std::unique_ptr<ipc::NamedSemaphore> first;
  ASSERT_FALSE(CheckPreviousInstance(first, "SEM.00", "TWindow", "ignored", 42));
  ASSERT_TRUE(first);

  const std::string longName = "/home/user/" + std::string(600, 'n') + ".S03";
  bool delivered = false;
  std::unique_ptr<ipc::NamedSemaphore> second;
  EXPECT_TRUE(
      WhileServing([&] { return CheckPreviousInstance(second, "SEM.00", "TWindow", longName, 42, &delivered); }));
  EXPECT_FALSE(second);
  EXPECT_TRUE(delivered);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (Frame{42, 0, longName}));

  // Nothing to hand over: nothing is sent.
  EXPECT_TRUE(WhileServing([&] { return CheckPreviousInstance(second, "SEM.00", "TWindow", "", 42, &delivered); }));
  EXPECT_FALSE(delivered);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(InstanceTest, NoWindowToTakeItIsReportedAfterABoundedWait) {
  std::unique_ptr<ipc::NamedSemaphore> first;
  ASSERT_FALSE(CheckPreviousInstance(first, "SEM.00", "TWindow", "", 42));
  std::unique_ptr<ipc::NamedSemaphore> second;
  bool delivered = true;
  EXPECT_TRUE(CheckPreviousInstance(second, "SEM.00", "TWindow", "file.S03", 42, &delivered, 200));
  EXPECT_FALSE(delivered);
  EXPECT_EQ(RunSingleInstanceGuard(second, "SEM.00", "TWindow", {"file.S03"}, 42, 200), GuardOutcome::NotDelivered);
  EXPECT_EQ(RunSingleInstanceGuard(second, "SEM.00", "TWindow", {}, 42, 200), GuardOutcome::NothingToHand);
}

TEST_F(InstanceTest, WindowThatAppearsWhileWaitingGetsTheText) {
  std::unique_ptr<ipc::NamedSemaphore> first;
  ASSERT_FALSE(CheckPreviousInstance(first, "SEM.00", "TWindow", "", 42));
  std::vector<Frame> received;
  ipc::ChannelServer window([&](const Frame& frame) {
    received.push_back(frame);
    return 1;
  });
  const std::filesystem::path sockets = ipc::RuntimeFolder();
  ASSERT_FALSE(sockets.empty());
  FolderLooks looks(sockets, "SEM.00.lock");
  ASSERT_TRUE(looks.Watching());
  auto second = std::async(std::launch::async, [] {
    std::unique_ptr<ipc::NamedSemaphore> semaphore;
    return RunSingleInstanceGuard(semaphore, "SEM.00", "TWindow", {"late.S03", "-x"}, 42);
  });
  // The window listens once the second start has looked for it and found none.
  ASSERT_TRUE(qttesting::WaitUntil([&looks] { return looks.Looked(); }));
  ASSERT_TRUE(window.Listen("TWindow"));
  EXPECT_EQ(ipc::testing::AwaitWithEvents(second), GuardOutcome::HandedOver);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].bytes, "late.S03");
}

TEST_F(InstanceTest, MainProgramGuardSkipsOnMultiAndSendsAbsolutePaths) {
  std::vector<Frame> received;
  ipc::ChannelServer window([&](const Frame& frame) {
    received.push_back(frame);
    return 1;
  });
  ASSERT_TRUE(window.Listen(ids::kMainWindowClass));
  std::unique_ptr<ipc::NamedSemaphore> first;
  ASSERT_EQ(FiscoraJustOne(first, {}), GuardOutcome::FirstInstance);
  ASSERT_TRUE(first);

  std::unique_ptr<ipc::NamedSemaphore> other;
  EXPECT_EQ(FiscoraJustOne(other, {"x.S03", "/MULTI"}), GuardOutcome::FirstInstance);
  EXPECT_FALSE(other);  // a "multi" start does not take the semaphore

  {
    platform::testing::CurrentFolderScope inRoot(home_.Root());
    std::ofstream("Return.S03") << "x";
    EXPECT_EQ(WhileServing([&] { return FiscoraJustOne(other, {"Return.S03"}); }), GuardOutcome::HandedOver);
    // Switches stay with this start: the first file after them is handed over,
    // and with nothing but switches there is nothing to hand over.
    EXPECT_EQ(WhileServing([&] {
                return FiscoraJustOne(other, {"-x", "Return.S03", "-y"});
              }),
              GuardOutcome::HandedOver);
    EXPECT_EQ(WhileServing([&] { return FiscoraJustOne(other, {"-x", "/nowhere"}); }), GuardOutcome::NothingToHand);
  }
  const Frame expected{ids::kCopyDataOpenFile, 0, (home_.Root() / "Return.S03").string()};
  EXPECT_EQ(received, (std::vector<Frame>{expected, expected}));
}

}  // namespace
