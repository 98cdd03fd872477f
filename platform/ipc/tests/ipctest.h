// Shared set-up of the channel and semaphore tests: a Qt core application
// for the event loop and private per-user folders.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <future>

#include "platform/ipc/testsupport.h"

namespace ipc::testing {

inline QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "ipc_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

class IpcTest : public ::testing::Test {
 protected:
  void SetUp() override { Application(); }
  IsolatedUser user_;
};

// Runs the Qt event loop until the future is ready (bounded).
template <typename T>
T AwaitWithEvents(std::future<T>& future, int timeoutMs = 10000) {
  WaitUntil([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, timeoutMs);
  return future.get();
}

}  // namespace ipc::testing
