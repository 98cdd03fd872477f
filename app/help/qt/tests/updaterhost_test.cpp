// The update program reached through its channel while it holds its
// semaphore, as the running update program would be.
#include "app/help/qt/updaterhost.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "platform/identifiers.h"
#include "platform/ipc/channelserver.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/testing/eventloop.h"
#include "platform/testing/temphome.h"
#include "qtshared/testing/widgetapp.h"

namespace help {
namespace {

TEST(UpdaterHostTest, CommandsReachARunningUpdateProgramOnly) {
  TestWidgetApplication();
  platform::testing::TempHome home;
  TProcessUpdaterHost host;

  // None runs: nothing is sent, and the semaphore is free again afterwards.
  host.SendToRunningUpdater(ids::kUpdaterRemoveCommand);
  ipc::NamedSemaphore::Result result{};
  std::unique_ptr<ipc::NamedSemaphore> held = ipc::NamedSemaphore::Create(ids::kUpdaterSemaphore, result);
  ASSERT_EQ(result, ipc::NamedSemaphore::Result::Created);

  std::vector<ipc::Frame> received;
  ipc::ChannelServer updater([&received](const ipc::Frame& frame) {
    received.push_back(frame);
    return std::int64_t{1};
  });
  ASSERT_TRUE(updater.Listen(ids::kUpdaterWindowClass));
  // The send waits for the answer while this thread's events serve the channel.
  std::future<void> sent =
      std::async(std::launch::async, [&host] { host.SendToRunningUpdater(ids::kUpdaterExitCommand); });
  ASSERT_TRUE(ipc::testing::WaitUntil(
      [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].id, ids::kCopyDataUpdater);
  EXPECT_EQ(received[0].bytes, ids::kUpdaterExitCommand);
}

// Ends the children this process started (the stand-in update programs)
// when the test ends, whichever way it ends.
struct TChildrenEnder {
  ~TChildrenEnder() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream children(task.path() / "children");
      for (pid_t child = 0; children >> child;) ::kill(child, SIGTERM);
    }
  }
};

// The window's close tells an update program it has just started, and that
// takes its semaphore and listens only later, to exit: the text waits for it.
TEST(UpdaterHostTest, AnUpdateProgramStartedHereIsToldOnceItListens) {
  TestWidgetApplication();
  platform::testing::TempHome home;
  TProcessUpdaterHost host;
  const TChildrenEnder ender;
  host.StartProgram("/bin/sleep", {"60"});  // started, still in its start

  std::future<void> sent =
      std::async(std::launch::async, [&host] { host.SendToRunningUpdater(ids::kUpdaterExitCommand); });
  // The started program takes its semaphore and listens after the text was
  // first offered and found nobody.
  ASSERT_TRUE(ipc::testing::WaitUntil([&host] { return host.Offers() >= 2; }, 10000))
      << "offered once only, while the program started here still runs";
  std::unique_ptr<ipc::NamedSemaphore> held;
  ASSERT_TRUE(ipc::testing::WaitUntil(
      [&held] {
        ipc::NamedSemaphore::Result result{};
        held = ipc::NamedSemaphore::Create(ids::kUpdaterSemaphore, result);
        if (result == ipc::NamedSemaphore::Result::Created) return true;
        held.reset();
        return false;
      },
      10000));
  std::vector<ipc::Frame> received;
  ipc::ChannelServer updater([&received](const ipc::Frame& frame) {
    received.push_back(frame);
    return std::int64_t{1};
  });
  ASSERT_TRUE(updater.Listen(ids::kUpdaterWindowClass));
  ASSERT_TRUE(ipc::testing::WaitUntil(
      [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].bytes, ids::kUpdaterExitCommand);
}

}  // namespace
}  // namespace help
