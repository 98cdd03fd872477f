#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/help/testing/quietstart.h"
#include "base/appkey.h"
#include "platform/identifiers.h"
#include "platform/ipc/channelclient.h"
#include "platform/ipc/namedsemaphore.h"
#include "platform/ipc/testing/eventloop.h"
#include "platform/ipc/testing/processes.h"
#include "platform/testing/temphome.h"
#include "testpaths.h"

namespace {

using ipc::testing::Processes;
using ipc::testing::WaitUntil;

constexpr int kStartMs = 30000;  // generous: sanitizer builds start slowly

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ipc::testing::TestApplication();
    help::testing::QuietStart(AppRegistryKeyFor(ids::kMainProgramName));
    trace_.insert("FISCORA_TRACE_COPYDATA", "1");
  }

  // Starts the program and waits until its window listens.
  QProcess& StartListening(const QStringList& arguments) {
    const std::size_t before = MainWindows().size();
    QProcess& process = processes_.Start(ids::kMainProgramName, arguments, trace_);
    // The child may listen before this side has seen it start: wait for both,
    // so that its state reads Running under a loaded machine too.
    EXPECT_TRUE(process.waitForStarted(kStartMs));
    EXPECT_TRUE(WaitUntil([&] { return MainWindows().size() > before; }, kStartMs));
    return process;
  }

  // Runs a start that is expected to end by itself; its exit code, -1 if it did not end.
  int RunToEnd(const QStringList& arguments) {
    QProcess& process = processes_.Start(ids::kMainProgramName, arguments, trace_);
    if (!process.waitForFinished(kStartMs) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
  }

  static std::vector<std::filesystem::path> MainWindows() { return ipc::WindowsOfClass(ids::kMainWindowClass); }

  // Everything the process wrote to standard output up to now, or until text
  // appears in it.
  static std::string OutputUntil(QProcess& process, const std::string& text, std::string& output) {
    WaitUntil(
        [&] {
          process.waitForReadyRead(50);
          output += process.readAllStandardOutput().toStdString();
          return !text.empty() && output.find(text) != std::string::npos;
        },
        text.empty() ? 500 : kStartMs);
    return output;
  }

  platform::testing::TempHome home_;
  QProcessEnvironment trace_;
  Processes processes_;
};

TEST_F(StartupTest, SecondStartHandsItsWholeFileNameToTheFirstAndEnds) {
  QProcess& first = StartListening({});

  // A file name far longer than 256 characters, in nested folders.
  std::filesystem::path folder = home_.Home();
  for (int i = 0; i < 4; ++i) folder /= std::string(90, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "Return 2003.S03").string();
  std::ofstream(file) << "x";
  ASSERT_GT(file.size(), 256u);

  EXPECT_EQ(RunToEnd({}), 0);                  // nothing to hand over
  EXPECT_EQ(RunToEnd({"-x", "/nowhere"}), 0);  // only switches: nothing either
  EXPECT_EQ(RunToEnd({QString::fromStdString(file)}), 0);
  EXPECT_EQ(RunToEnd({"-x", QString::fromStdString(file)}), 0);  // the file after the switch

  const std::string handed = "copydata 780330: " + file + "\n";
  std::string output;
  OutputUntil(first, handed + handed, output);
  EXPECT_EQ(output, handed + handed);  // exactly the two files, whole
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(StartupTest, RelativeFileNameIsHandedOverAsAbsolutePath) {
  QProcess& first = StartListening({});
  std::ofstream(home_.Home() / "mine.S03") << "x";
  QProcess& second = processes_.Start(ids::kMainProgramName, {"mine.S03"}, trace_, home_.Home().string());
  ASSERT_TRUE(second.waitForFinished(kStartMs));
  EXPECT_EQ(second.exitCode(), 0);
  std::string output;
  const std::string expected = "copydata 780330: " + (home_.Home() / "mine.S03").string() + "\n";
  EXPECT_EQ(OutputUntil(first, expected, output), expected);
}

TEST_F(StartupTest, MultiSwitchRunsASecondInstance) {
  QProcess& first = StartListening({});
  QProcess& second = StartListening({"-MULTI"});
  EXPECT_EQ(MainWindows().size(), 2u);
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(second.state(), QProcess::Running);
}

// A file no window takes (the instance holding the semaphore is closing, or
// has no window) is opened by the start itself, which says so and runs.
TEST_F(StartupTest, AFileNobodyTakesIsOpenedByTheStartItself) {
  // The semaphore is held, but no window of the class ever listens.
  ipc::NamedSemaphore::Result result;
  auto held = ipc::NamedSemaphore::Create(ids::kMainSemaphore, result);
  ASSERT_EQ(result, ipc::NamedSemaphore::Result::Created);
  const std::string file = (home_.Home() / "Return.S03").string();
  std::ofstream(file) << "x";

  EXPECT_EQ(RunToEnd({"-x", "/nowhere/Return.S03"}), 0);  // only switches: nothing to hand over
  EXPECT_EQ(RunToEnd({}), 0);

  QProcess& second = processes_.Start(ids::kMainProgramName, {"-x", QString::fromStdString(file)}, trace_);
  EXPECT_TRUE(WaitUntil([] { return MainWindows().size() == 1; }, kStartMs)) << "the start shows no window";
  EXPECT_EQ(second.state(), QProcess::Running);
  std::string message;
  EXPECT_TRUE(WaitUntil(
      [&] {
        message += second.readAllStandardError().toStdString();
        return message.find("did not take \"" + file + "\"; it opens here") != std::string::npos;
      },
      kStartMs))
      << message;
}

TEST_F(StartupTest, TheReturnModuleIsRegisteredAndTheStartFileOpenedThroughTheHostServices) {
  const std::filesystem::path file = home_.Home() / "Smith.S03";
  std::filesystem::copy_file(std::filesystem::path(FISCORA_SOURCE_DIR) / "app/shell/qt/program/tests/data/return.S03",
                             file);
  QProcessEnvironment environment = trace_;
  environment.insert("FISCORA_TRACE_MODULES", "1");
  QProcess& process = processes_.Start(ids::kMainProgramName, {QString::fromStdString(file.string())}, environment);
  const std::string expected =
      "module registered: 2002 Fiscora SA\nmodule registered: SA100 2003 Personal\nfile opened: " + file.string() +
      " by SA100 2003 Personal\n";
  std::string output;
  EXPECT_EQ(OutputUntil(process, expected, output), expected);
  EXPECT_EQ(process.state(), QProcess::Running);
}

}  // namespace
