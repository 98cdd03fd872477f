/*
 * Tests the start modes, the server's identity, its registration in the classes-root hive and the
 * end on last release. The registration tests create a TempHome before their servers and read the
 * result back through the com functions or the hive itself. Two of them also watch the hive's
 * file, one by counting writes and the other by noticing that the file was replaced. The object
 * and lock counts are shared by the servers in the process, so the count tests bring them back to
 * zero before they finish.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/lib/start/comserver.h"
#include "platform/com/classregistry.h"
#include "platform/com/comobject.h"
#include "platform/com/hresult.h"
#include "platform/registry.h"
#include "platform/testing/hivewrites.h"
#include "platform/testing/temphome.h"

namespace {

const TServerClass kDirectories{com::MakeGuid("{9050CC22-9856-11D3-8609-B23EF709D12C}"), "KBDirectories",
                                "Directory management"};
constexpr char kProgram[] = "/opt/fiscora/Fiscora2003";

TEST(ComServerStart, ModeFromTheSwitches) {
  struct Case {
    std::vector<std::string> arguments;
    TStartMode mode;
  };
  const Case cases[] = {
      {{"/automation"}, TStartMode::smAutomation},
      {{"-Embedding"}, TStartMode::smAutomation},
      {{"/AUTOMATION"}, TStartMode::smAutomation},
      {{"AUTOMATION"}, TStartMode::smStandalone},  // no prefix: a file name
      {{"-RegServer", "/EMBEDDING"}, TStartMode::smAutomation},
      {{"-regserver"}, TStartMode::smRegServer},
      {{"/UnregServer"}, TStartMode::smUnregServer},
      {{"-UnregServer", "-RegServer"}, TStartMode::smRegServer},
      {{"/tmp"}, TStartMode::smStandalone},  // an existing path is never a switch
      {{}, TStartMode::smStandalone},
  };
  for (const Case& c : cases) {
    // The first argument labels a failing case; the empty list has none, hence the check.
    EXPECT_EQ(StartModeOf(c.arguments), c.mode) << (c.arguments.empty() ? "" : c.arguments[0]);
  }
}

TEST(ComServerStart, ServerIdentity) {
  TComServer program({}, kProgram, false);
  EXPECT_EQ(program.GetServerName(), "Fiscora2003");
  EXPECT_EQ(program.GetServerKey(), "LocalServer32");
  program.ServerName = "Other";
  EXPECT_EQ(program.GetServerName(), "Other");
  // Built while the first server is alive, so it takes over as Instance().
  TComServer library({}, "/opt/fiscora/libRet2003.so", true);
  EXPECT_EQ(library.GetServerName(), "libRet2003");
  EXPECT_EQ(library.GetServerKey(), "InprocServer32");
  EXPECT_EQ(TComServer::Instance(), &library);
}

TEST(ComServerStart, RegServerWritesAndUnregServerRemoves) {
  platform::testing::TempHome home;
  TComServer reg({"-RegServer"}, kProgram, false);
  reg.AddClass(kDirectories);
  // The optional must hold exit code 0; nullopt would mean that the program goes on running.
  EXPECT_EQ(reg.Initialize(), 0);
  EXPECT_TRUE(reg.Registered());
  EXPECT_EQ(com::RegisteredServerPath(kDirectories.classId, "LocalServer32"), kProgram);
  auto& root = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot);
  // The key is the server name, here the stem of kProgram, joined to the class name by a dot.
  EXPECT_TRUE(root.KeyExists("Fiscora2003.KBDirectories\\Clsid"));
  EXPECT_FALSE(root.KeyExists("KBTEMP"));  // the write probe leaves nothing

  // Uses the same program path, because the identifier to remove is derived from it again.
  TComServer unreg({"-UnregServer"}, kProgram, false);
  unreg.AddClass(kDirectories);
  EXPECT_EQ(unreg.Initialize(), 0);
  EXPECT_EQ(com::RegisteredServerPath(kDirectories.classId, "LocalServer32"), "");
  EXPECT_FALSE(root.KeyExists("Fiscora2003.KBDirectories"));
}

TEST(ComServerStart, AnUnwritableHiveFailsRegServerButNotANormalStart) {
  platform::testing::TempHome home;
  TComServer normal({}, kProgram, false);
  normal.AddClass(kDirectories);
  // Puts an entry in place first, so that the end of the test can show the failed updates did not
  // change it.
  EXPECT_EQ(normal.Initialize(), std::nullopt);  // a normal start registers and runs
  ASSERT_EQ(com::RegisteredServerPath(kDirectories.classId, "LocalServer32"), kProgram);

  home.BlockConfig();
  for (const char* mode : {"-RegServer", "-UnregServer"}) {
    TComServer server({mode}, kProgram, false);
    server.AddClass(kDirectories);
    // The exit code is 1 for both modes, as UpdateRegistry gives up when the hive is not writable.
    EXPECT_EQ(server.Initialize(), 1) << mode;
    EXPECT_FALSE(server.Registered()) << mode;
  }
  TComServer unregistered({}, kProgram, false);
  unregistered.AddClass(kDirectories);
  EXPECT_EQ(unregistered.Initialize(), std::nullopt);  // goes on unregistered
  // This also needs the earlier entry to be out of reach while the configuration is blocked: if it
  // were found, AlreadyRegistered would set the flag without any write.
  EXPECT_FALSE(unregistered.Registered());

  ::setenv("XDG_CONFIG_HOME", home.Config().c_str(), 1);
  EXPECT_EQ(com::RegisteredServerPath(kDirectories.classId, "LocalServer32"), kProgram);  // untouched
}

// However many classes a registration writes, they reach the hive's file in
// one replace of it (beside the writing probe's).
TEST(ComServerStart, EveryClassIsWrittenInOneReplaceOfTheHive) {
  const TServerClass kSecond{com::MakeGuid("{9050CC23-9856-11D3-8609-B23EF709D12C}"), "KBSecond", "Second class"};
  // Returns how many writes one RegServer start makes for the given classes, each call with a
  // TempHome of its own.
  const auto registrationWrites = [](const std::vector<TServerClass>& classes) {
    platform::testing::TempHome home;
    const std::filesystem::path hive = platform::RegistryStore::ForHive(platform::Hive::ClassesRoot).File();
    // Read before Initialize, so that only the writes of this start are in the difference.
    const std::uint64_t before = platform::testing::HiveWrites(hive);
    TComServer server({"-RegServer"}, kProgram, false);
    for (const TServerClass& serverClass : classes) server.AddClass(serverClass);
    EXPECT_EQ(server.Initialize(), 0);
    // Checks the last class of the list, which would be missing if the registration stopped early.
    EXPECT_EQ(com::RegisteredServerPath(classes.back().classId, "LocalServer32"), kProgram);
    return platform::testing::HiveWrites(hive) - before;
  };
  // Comparing two classes with one leaves the probe's own writes out of the question: they are in
  // both counts, and a write per class would make the first larger.
  EXPECT_EQ(registrationWrites({kDirectories, kSecond}), registrationWrites({kDirectories}));
}

// The classes-root hive's file as it is now, held open: each write replaces
// the file with a new one (a save may replace it several times), and the
// held file keeps its inode number from being given to one of them.
class HeldHiveFile {
 public:
  explicit HeldHiveFile(const platform::testing::TempHome& home)
      : path_(home.Config() / "Orvane" / "classes-root.reg"), fd_(::open(path_.c_str(), O_RDONLY)) {}
  ~HeldHiveFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  HeldHiveFile(const HeldHiveFile&) = delete;
  HeldHiveFile& operator=(const HeldHiveFile&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Whether the path now names another file than the one held.
  bool Replaced() const {
    struct stat held {};
    struct stat now {};
    // An inode number is unique only within its device, so both are compared. If either stat call
    // fails the answer is false, the same as for an unchanged file.
    return ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &now) == 0 &&
           (now.st_ino != held.st_ino || now.st_dev != held.st_dev);
  }

 private:
  // Must stay declared before fd_: members are initialised in declaration order, and the open call
  // reads path_.
  std::filesystem::path path_;
  int fd_;
};

// A normal start finds its registration in place and leaves the hive's file
// as it is; a registration that names another program is written again.
TEST(ComServerStart, ANormalStartWritesTheRegistrationOnlyWhenItDiffers) {
  platform::testing::TempHome home;
  TComServer first({}, kProgram, false);
  first.AddClass(kDirectories);
  ASSERT_EQ(first.Initialize(), std::nullopt);
  // Makes sure the file can be opened at all; without a held file Replaced() would be false and
  // the unchanged case would pass for nothing.
  ASSERT_TRUE(HeldHiveFile(home).Held());

  struct Case {
    const char* program;
    bool rewritten;
  };
  // The order matters: the first case needs the entry still naming kProgram, and the second
  // overwrites it. Both paths have the stem "Fiscora2003", so the programmatic identifier is the
  // same and only the path differs.
  for (const Case& c : {Case{kProgram, false}, Case{"/opt/moved/Fiscora2003", true}}) {
    // Opened anew in each pass and before the start under test, so it holds the file as the
    // previous pass left it.
    const HeldHiveFile before(home);
    TComServer again({}, c.program, false);
    again.AddClass(kDirectories);
    EXPECT_EQ(again.Initialize(), std::nullopt) << c.program;
    // True on both ways through Initialize: set directly when the entries match, or by
    // UpdateRegistry after a successful write.
    EXPECT_TRUE(again.Registered()) << c.program;
    EXPECT_EQ(before.Replaced(), c.rewritten) << c.program;
    EXPECT_EQ(com::RegisteredServerPath(kDirectories.classId, "LocalServer32"), c.program);
  }
}

TEST(ComServerCounts, CanUnloadNowAndTheEndOfAnAutomationStart) {
  // The second pass expects the counts to begin at 0 again, so each pass must release all that it
  // creates and locks.
  for (bool automation : {true, false}) {
    TComServer server(automation ? std::vector<std::string>{"-Automation"} : std::vector<std::string>{}, kProgram,
                      false);
    int quits = 0;
    server.OnQuit = [&] { ++quits; };
    EXPECT_EQ(com::ComServer::CanUnloadNow(), S_OK);
    EXPECT_EQ(server.CountObject(true), 1);
    EXPECT_EQ(server.CountObject(true), 2);
    EXPECT_EQ(com::ComServer::CanUnloadNow(), S_FALSE);
    EXPECT_TRUE(server.NeedsClosingQuestion());
    EXPECT_EQ(server.CountObject(false), 1);
    // One object is still alive, so even the automation start goes on.
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(server.CountObject(false), 0);
    // At zero objects the automation start quits, while the standalone start proposes no shutdown
    // and keeps running.
    EXPECT_EQ(quits, automation ? 1 : 0);
    EXPECT_FALSE(server.NeedsClosingQuestion());
    EXPECT_EQ(server.CountFactory(true), 1);
    // A factory lock alone is enough to hold the server, with no object alive.
    EXPECT_EQ(com::ComServer::CanUnloadNow(), S_FALSE);
    EXPECT_EQ(server.CountFactory(false), 0);
    EXPECT_EQ(com::ComServer::CanUnloadNow(), S_OK);
  }
}

TEST(ComServerCounts, LastReleaseHandlerMayVetoOrForce) {
  TComServer server({"/automation"}, kProgram, false);
  int quits = 0;
  server.OnQuit = [&] { ++quits; };
  // Turns the proposed true of an automation start into false, so OnQuit is not called.
  server.OnLastRelease = [](bool& shutdown) { shutdown = false; };
  server.CountObject(true);
  server.CountObject(false);
  EXPECT_EQ(quits, 0);
  server.OnLastRelease = [](bool&) { throw std::runtime_error("handler failed"); };
  // The count climbs from zero again, so the release below is once more a last one and calls the
  // throwing handler.
  server.CountObject(true);
  server.CountObject(false);
  EXPECT_EQ(quits, 1);  // an exception in the handler still ends the start

  // The program server above is still alive and its release handler still set, but the library is
  // now the instance. LastReleased therefore returns early, although the library was given the
  // automation switch.
  TComServer library({"/automation"}, "/opt/fiscora/libRet2003.so", true);
  library.OnQuit = [&] { ++quits; };
  library.CountObject(true);
  library.CountObject(false);
  EXPECT_EQ(quits, 1);  // a library never ends its host
  EXPECT_FALSE(library.NeedsClosingQuestion());
}

}  // namespace
