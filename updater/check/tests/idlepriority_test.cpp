#include <gtest/gtest.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "updater/check/idlepriority.h"

namespace {

int IoPriorityClassOfThisThread() {
  constexpr int kWhoProcess = 1;
  const long priority = syscall(SYS_ioprio_get, kWhoProcess, 0);
  return priority < 0 ? -1 : static_cast<int>(priority >> 13);
}

// The check's thread goes to idle CPU and disk priority; the thread that
// started it (the window's) keeps its own.
TEST(IdlePriority, OnlyTheCallingThreadIsLowered) {
  const int ownPolicy = sched_getscheduler(0);
  const int ownIoClass = IoPriorityClassOfThisThread();
  bool lowered = false;
  int policy = -1;
  int ioClass = -1;
  std::thread check([&] {
    lowered = update::RunThreadAtIdlePriority();
    policy = sched_getscheduler(0);
    ioClass = IoPriorityClassOfThisThread();
  });
  check.join();
  EXPECT_TRUE(lowered);
  EXPECT_EQ(policy, SCHED_IDLE);
  EXPECT_EQ(ioClass, 3) << "the idle I/O class";
  EXPECT_EQ(sched_getscheduler(0), ownPolicy);
  EXPECT_EQ(IoPriorityClassOfThisThread(), ownIoClass);
  EXPECT_NE(ownPolicy, SCHED_IDLE);
}

}  // namespace
