// Shared set-up of the channel and semaphore tests: a Qt core application
// for the event loop and private per-user folders.
#pragma once

#include <gtest/gtest.h>

#include "platform/ipc/testing/eventloop.h"
#include "platform/testing/temphome.h"

namespace ipc::testing {

class IpcTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  platform::testing::TempHome home_;
};

}  // namespace ipc::testing
