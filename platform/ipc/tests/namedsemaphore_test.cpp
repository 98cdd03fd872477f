/*
 * Checks who gets a name: a second taker is refused while the first holds it, and succeeds after a
 * release or the holder's death. The last test needs a real second process, so it forks a child
 * that reports over a pipe and is then killed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/tests/ipctest.h"

namespace {

using ipc::NamedSemaphore;
using Result = NamedSemaphore::Result;

class NamedSemaphoreTest : public ipc::testing::IpcTest {};

TEST_F(NamedSemaphoreTest, HeldNameReportsAlreadyExistsUntilReleased) {
  Result result;
  auto first = NamedSemaphore::Create("QFUK.00", result);
  ASSERT_EQ(result, Result::Created);
  ASSERT_TRUE(first);

  // An flock belongs to the opened file, not to the process, so a second open conflicts even
  // within one process.
  auto second = NamedSemaphore::Create("QFUK.00", result);
  EXPECT_EQ(result, Result::AlreadyExists);
  EXPECT_FALSE(second);

  auto other = NamedSemaphore::Create("QFU1.00", result);
  EXPECT_EQ(result, Result::Created);

  first.reset();
  auto again = NamedSemaphore::Create("QFUK.00", result);
  EXPECT_EQ(result, Result::Created);
}

TEST_F(NamedSemaphoreTest, UnfitNamesFail) {
  // The last name contains a tab, 0x09, which is below the 0x20 limit.
  for (const char* name : {"", ".", "..", "a/b", "tab\there"}) {
    Result result;
    EXPECT_FALSE(NamedSemaphore::Create(name, result)) << name;
    EXPECT_EQ(result, Result::Failed) << name;
  }
}

// A child process takes the name and waits; while it lives the name is
// taken, once it has died without releasing, the name is taken over.
TEST_F(NamedSemaphoreTest, LockOfDeadProcessIsTakenOver) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Result result;
    auto held = NamedSemaphore::Create("QFUK.00", result);
    const char answer = result == Result::Created ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    for (;;) pause();  // killed by the parent; the lock file stays behind
  }
  // With the parent's write end closed, a child that dies early gives end of file, not an endless
  // read.
  close(ready[1]);
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  ASSERT_EQ(answer, 'y');

  Result result;
  EXPECT_FALSE(NamedSemaphore::Create("QFUK.00", result));
  EXPECT_EQ(result, Result::AlreadyExists);

  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure the child has ended and its lock is gone before the name is tried again.
  waitpid(child, &status, 0);

  auto taken = NamedSemaphore::Create("QFUK.00", result);
  EXPECT_EQ(result, Result::Created);
  EXPECT_TRUE(taken);
}

}  // namespace
