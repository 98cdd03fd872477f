// Another program started as a process of its own: the arguments reach it
// as given, no shell reads them, it takes the environment but none of the
// files this process holds open, and its end leaves no zombie.
#include "platform/ipc/spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/ipc/testing/eventloop.h"
#include "platform/testing/envscope.h"
#include "platform/testing/temphome.h"

namespace ipc {
namespace {

namespace fs = std::filesystem;

// An upper bound only, for a short program to start or end.
constexpr int kProcessWaitMs = 20000;

fs::path ProcessFolder(pid_t pid) { return fs::path("/proc") / std::to_string(pid); }

// The process runs its own program and waits in it: the spawn's exec is
// over (during the exec the link already names the new program while the
// files and the environment are still being set up).
bool WaitsInProgram(pid_t pid, const std::string& program) {
  std::error_code error;
  if (fs::read_symlink(ProcessFolder(pid) / "exe", error).filename() != program) return false;
  std::ifstream stat(ProcessFolder(pid) / "stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t state = line.rfind(") ");
  return state != std::string::npos && state + 2 < line.size() && line[state + 2] == 'S';
}

std::string Environment(pid_t pid) {
  std::ifstream file(ProcessFolder(pid) / "environ", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SpawnDetached, ArgumentsReachTheProgramAsGivenWithoutAShell) {
  platform::testing::TempHome home;
  // Each is one argument; a shell would split the spaces, read the variable and the ';'.
  const fs::path made = home.Home() / "two words $HOME;x 'quoted'";
  ASSERT_GT(SpawnDetached("/bin/touch", {made.string()}), 0);
  EXPECT_TRUE(testing::WaitUntil([&made] { return fs::exists(made); }, kProcessWaitMs));
}

TEST(SpawnDetached, TheProgramTakesTheEnvironmentButNoOpenFileAndLeavesNoZombie) {
  platform::testing::TempHome home;
  platform::testing::EnvironmentScope environment;
  environment.Set("FISCORA_SPAWN_MARK", "seen");
  const int held = ::open((home.Home() / "held").c_str(), O_CREAT | O_WRONLY, 0600);  // no close-on-exec
  ASSERT_GE(held, 3);
  const pid_t child = SpawnDetached("/bin/sleep", {"60"});
  ASSERT_GT(child, 0);
  ASSERT_TRUE(testing::WaitUntil([child] { return WaitsInProgram(child, "sleep"); }, kProcessWaitMs));
  EXPECT_NE(Environment(child).find(std::string("FISCORA_SPAWN_MARK=seen") + '\0'), std::string::npos);
  EXPECT_FALSE(fs::exists(ProcessFolder(child) / "fd" / std::to_string(held))) << "the child holds the parent's file";
  ::close(held);

  EXPECT_TRUE(SpawnedRunning(child));

  ASSERT_EQ(::kill(child, SIGTERM), 0);
  EXPECT_TRUE(testing::WaitUntil([child] { return !fs::exists(ProcessFolder(child)); }, kProcessWaitMs))
      << "the ended child was not waited for";
  EXPECT_TRUE(testing::WaitUntil([child] { return !SpawnedRunning(child); }, kProcessWaitMs));
}

std::size_t ThreadCount() {
  std::error_code error;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task", error), {}));
}

// A child that ends while this process ends: the thread waiting for it
// takes it off the list of children after this program's own statics have
// gone, and the process still ends cleanly.
TEST(SpawnDetachedDeathTest, AChildEndingAsThisProcessEndsIsWaitedForCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static pid_t child = -1;
        static std::size_t threads = 0;
        // Registered before the first spawn, so it runs after the statics
        // the spawn makes are destroyed.
        std::atexit([] {
          ::kill(child, SIGKILL);
          testing::WaitUntil([] { return ThreadCount() == threads; }, kProcessWaitMs);
        });
        threads = ThreadCount();
        child = SpawnDetached("/bin/sleep", {"60"});
        std::exit(child > 0 ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SpawnDetached, AProgramThatIsNotThereIsNotStarted) {
  platform::testing::TempHome home;
  errno = 0;
  EXPECT_EQ(SpawnDetached((home.Home() / "missing").string(), {}), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(SpawnedRunning(::getpid())) << "only a child started here runs as one";
}

}  // namespace
}  // namespace ipc
