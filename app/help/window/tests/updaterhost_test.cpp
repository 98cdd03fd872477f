// The update program reached through its channel while it holds its
// semaphore, as the running update program would be.
#include "app/help/window/updaterhost.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace help
