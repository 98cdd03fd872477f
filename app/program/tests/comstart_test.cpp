/*
 * Runs the real program as a child process with its registration switches, then checks its exit
 * code and the server path the class registry holds for KBDirectories. The switch is taken with
 * either prefix and in either case, and a registration that cannot be written must end the start
 * with 1.
 */
#include <gtest/gtest.h>

#include "app/help/testing/quietstart.h"
#include "app/program/comstart.h"
#include "base/appkey.h"
#include "platform/com/classregistry.h"
#include "platform/identifiers.h"
#include "platform/ipc/testing/eventloop.h"
#include "platform/ipc/testing/processes.h"
#include "platform/testing/programfolder.h"
#include "platform/testing/temphome.h"

namespace {

constexpr int kRunMs = 30000;  // generous: sanitizer builds start slowly

class ComStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ipc::testing::TestApplication();
    help::testing::QuietStart(AppRegistryKeyFor(ids::kMainProgramName));
  }

  // The exit code of a start that ends by itself; -1 when it did not end.
  int Run(const QStringList& arguments) {
    QProcess& process = processes_.Start(ids::kMainProgramName, arguments);
    // A crash gives -1 as a time-out does, so neither passes for an exit code the tests expect.
    if (!process.waitForFinished(kRunMs) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
  }

  static std::string Registered() {
    return com::RegisteredServerPath(kKBDirectoriesClass.classId, com::kLocalServerKey);
  }

  // Declared before processes_ and so destroyed after it: the home outlasts the object that holds
  // the children.
  platform::testing::TempHome home_;
  ipc::testing::Processes processes_;
};

TEST_F(ComStartTest, RegServerWritesTheProgramPathAndUnregServerRemovesIt) {
  const std::string program = (platform::testing::ProgramFolder() / ids::kMainProgramName).string();
  ASSERT_EQ(Run({"-RegServer"}), 0);
  EXPECT_EQ(std::filesystem::path(Registered()), std::filesystem::canonical(program));
  ASSERT_EQ(Run({"/UNREGSERVER"}), 0);
  EXPECT_EQ(Registered(), "");
}

TEST_F(ComStartTest, RegServerThatCannotWriteFails) {
  home_.BlockConfig();
  EXPECT_EQ(Run({"-RegServer"}), 1);
}

}  // namespace
