#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "updater/check/lowpriority.h"

namespace {

// The calling thread's I/O priority as the kernel gives it: class << 13 | level.
long IoPriorityOfThisThread() {
  constexpr int kWhoProcess = 1;
  return syscall(SYS_ioprio_get, kWhoProcess, 0);
}

int NiceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

// The check's thread goes to the lowest CPU and disk priority of the
// ordinary classes; the thread that started it (the window's) keeps its own.
TEST(LowPriority, OnlyTheCallingThreadIsLowered) {
  const int ownNice = NiceOfThisThread();
  const long ownIo = IoPriorityOfThisThread();
  bool lowered = false;
  int nice = 0;
  long io = -1;
  std::thread check([&] {
    lowered = update::RunThreadAtLowPriority();
    nice = NiceOfThisThread();
    io = IoPriorityOfThisThread();
  });
  check.join();
  EXPECT_TRUE(lowered);
  EXPECT_EQ(nice, update::kCheckNiceValue);
  EXPECT_EQ(io, 2L << 13 | update::kCheckDiskLevel) << "best effort, lowest level";
  EXPECT_EQ(NiceOfThisThread(), ownNice);
  EXPECT_EQ(IoPriorityOfThisThread(), ownIo);
}

}  // namespace
