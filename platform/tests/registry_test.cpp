#include "platform/registry.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/fileaccess.h"
#include "platform/hivedamage.h"
#include "platform/testing/hivewrites.h"
#include "platform/testing/temphome.h"

namespace fs = std::filesystem;
using platform::Hive;
using platform::RegistryStore;
using platform::RegType;
using platform::RegValue;

namespace {

// A fresh temporary home for each test; the hives land in its configuration folder.
class RegistryTest : public ::testing::Test {
 protected:
  fs::path HiveFile() const { return dir_ / "Orvane" / "current-user.reg"; }
  RegistryStore& Store() { return RegistryStore::ForHive(Hive::CurrentUser); }

  // Writes the hive file as a person editing it would (mode from the umask).
  void WriteHive(const std::string& text) const {
    fs::create_directories(HiveFile().parent_path());
    std::ofstream(HiveFile(), std::ios::binary | std::ios::trunc) << text;
  }

  // The damaged copies kept beside the hive, in name order.
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(HiveFile().parent_path())) {
      if (entry.path().filename().string().starts_with("current-user.reg.bad-")) copies.push_back(entry.path());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
  }

  // The waiting notices about this test's hive (others are dropped).
  std::vector<platform::HiveDamageNotice> Notices() const {
    std::vector<platform::HiveDamageNotice> mine;
    for (auto& notice : platform::TakeHiveDamageNotices()) {
      if (notice.hive == HiveFile()) mine.push_back(std::move(notice));
    }
    return mine;
  }

  platform::testing::TempHome home_;
  const fs::path dir_ = home_.Config();
};

RegValue Sz(const std::string& text) { return {RegType::String, text + std::string(1, '\0')}; }

// Runs work(0) ... work(count - 1) in child processes at once; true when
// every child was started and succeeded.
bool InChildProcesses(int count, const std::function<bool(int)>& work) {
  std::vector<pid_t> children;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work(i) ? 0 : 1);
    ok = pid > 0;
    if (ok) children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

TEST_F(RegistryTest, HivesLiveInTheConfigFolderWithPrivateModes) {
  EXPECT_EQ(RegistryStore::HiveFolder(), dir_ / "Orvane");
  EXPECT_EQ(Store().File(), HiveFile());
  EXPECT_EQ(RegistryStore::ForHive(Hive::ClassesRoot).File(), dir_ / "Orvane" / "classes-root.reg");
  EXPECT_EQ(&Store(), &RegistryStore::ForHive(Hive::CurrentUser));

  // Reading creates nothing.
  EXPECT_FALSE(Store().KeyExists("Software"));
  EXPECT_FALSE(fs::exists(dir_ / "Orvane"));

  ASSERT_TRUE(Store().CreateKey("\\Software\\Orvane\\Fiscora2003"));
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "Orvane").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(HiveFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(RegistryTest, ForHiveFollowsTheConfigFolder) {
  RegistryStore& first = Store();
  const fs::path other = dir_ / "other";
  home_.Set("XDG_CONFIG_HOME", other.string());
  RegistryStore& second = Store();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.File(), other / "Orvane" / "current-user.reg");
  home_.Set("XDG_CONFIG_HOME", dir_.string());
  EXPECT_EQ(&Store(), &first);
}

// With no configuration folder set, each hive's store follows HOME, and a
// home taken again finds the stores made there before.
TEST_F(RegistryTest, ForHiveFollowsTheHomeWithoutAConfigFolder) {
  home_.Unset("XDG_CONFIG_HOME");
  const fs::path first = home_.Home();
  RegistryStore& user = Store();
  RegistryStore& classes = RegistryStore::ForHive(Hive::ClassesRoot);
  EXPECT_EQ(user.File(), first / ".config" / "Orvane" / "current-user.reg");
  EXPECT_EQ(classes.File(), first / ".config" / "Orvane" / "classes-root.reg");

  const fs::path other = dir_ / "other-home";
  home_.Set("HOME", other.string());
  EXPECT_EQ(RegistryStore::ForHive(Hive::ClassesRoot).File(), other / ".config" / "Orvane" / "classes-root.reg");
  EXPECT_EQ(Store().File(), other / ".config" / "Orvane" / "current-user.reg");
  home_.Set("XDG_CONFIG_HOME", "");
  EXPECT_EQ(Store().File(), other / ".config" / "Orvane" / "current-user.reg") << "an empty folder is no folder";

  home_.Set("HOME", first.string());
  EXPECT_EQ(&Store(), &user);
  EXPECT_EQ(&RegistryStore::ForHive(Hive::ClassesRoot), &classes);
}

TEST_F(RegistryTest, HiveFolderFallsBackToHome) {
  home_.Unset("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryStore::HiveFolder(), home_.Home() / ".config" / "Orvane");
  home_.Set("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(RegistryStore::HiveFolder(), home_.Home() / ".config" / "Orvane");
}

TEST_F(RegistryTest, TypedValuesAreKeptExactly) {
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  struct Case {
    std::string name;
    RegValue value;
  };
  const std::vector<Case> cases = {
      {"Title", Sz("Caf\xE9 \"quoted\" 100% [x] \\ end")},
      {"Path", {RegType::ExpandString, std::string("%HOME%\\returns\0", 16)}},
      {"Count", {RegType::Dword, std::string("\x2A\x00\x00\x80", 4)}},
      {"DevMode", {RegType::Binary, everyByte}},
      {"Empty", {RegType::Binary, ""}},
      {"NoType", {RegType::None, "raw"}},
      {"OddString", {RegType::String, std::string("no zero\n\r\t", 10)}},
      {"Other", {static_cast<RegType>(11), "\x01\x02"}},
      {std::string("name\n=\"%\\[]\x01\xFF", 12), Sz("strange name")},
      {"", Sz("the default value")},
  };
  const std::string key = "Software\\Orvane\\Caf\xE9 [1] % \"k\"";
  ASSERT_TRUE(Store().CreateKey(key));
  for (const auto& c : cases) ASSERT_TRUE(Store().SetValue(key, c.name, c.value)) << c.name;

  RegistryStore fresh(HiveFile());  // a second store reads only the file
  for (RegistryStore* store : {&Store(), &fresh}) {
    for (const auto& c : cases) {
      const auto got = store->GetValue(key, c.name);
      ASSERT_TRUE(got.has_value()) << c.name;
      EXPECT_EQ(*got, c.value) << c.name;
    }
    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back(c.name);
    EXPECT_EQ(store->ValueNames(key), names);
  }
  // The file stays plain ASCII text.
  const auto text = platform::ReadWholeFile(HiveFile());
  ASSERT_TRUE(text.has_value());
  for (char c : *text) {
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << int(c);
  }
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  ASSERT_TRUE(Store().CreateKey("Software\\Orvane\\\xC9l\xE8ve"));  // Élève
  ASSERT_TRUE(Store().CreateKey("SOFTWARE\\orvane\\Second"));
  EXPECT_TRUE(Store().KeyExists("software\\ORVANE\\\xE9L\xC8VE"));
  EXPECT_EQ(Store().SubKeyNames(""), std::vector<std::string>{"Software"});
  EXPECT_EQ(Store().SubKeyNames("software\\orvane"), (std::vector<std::string>{"\xC9l\xE8ve", "Second"}));

  ASSERT_TRUE(Store().SetValue("Software\\Orvane", "WindowState", Sz("1")));
  ASSERT_TRUE(Store().SetValue("SOFTWARE\\ORVANE", "WINDOWSTATE", Sz("2")));
  EXPECT_EQ(Store().ValueNames("Software\\Orvane"), std::vector<std::string>{"WindowState"});
  EXPECT_EQ(Store().GetValue("software\\orvane", "windowstate"), Sz("2"));
  // Different letters are different names.
  EXPECT_FALSE(Store().GetValue("Software\\Orvane", "WindowStat").has_value());
}

TEST_F(RegistryTest, TheDefaultValueIsTheEmptyName) {
  ASSERT_TRUE(Store().CreateKey("CLSID\\{1234}"));
  EXPECT_FALSE(Store().GetValue("CLSID\\{1234}", "").has_value());
  ASSERT_TRUE(Store().SetValue("CLSID\\{1234}", "", Sz("/opt/lib.so")));
  ASSERT_TRUE(Store().SetValue("CLSID\\{1234}", "ThreadingModel", Sz("Both")));
  EXPECT_EQ(Store().GetValue("CLSID\\{1234}", ""), Sz("/opt/lib.so"));
  EXPECT_EQ(Store().ValueNames("CLSID\\{1234}"), (std::vector<std::string>{"", "ThreadingModel"}));
  ASSERT_TRUE(Store().DeleteValue("CLSID\\{1234}", ""));
  EXPECT_FALSE(Store().GetValue("CLSID\\{1234}", "").has_value());
  EXPECT_EQ(Store().GetValue("CLSID\\{1234}", "ThreadingModel"), Sz("Both"));
}

TEST_F(RegistryTest, CreationOrderSurvivesRereading) {
  for (const char* name : {"zeta", "Alpha", "mid"}) ASSERT_TRUE(Store().CreateKey(std::string("K\\") + name));
  for (const char* name : {"z", "A", "m"}) ASSERT_TRUE(Store().SetValue("K", name, Sz(name)));
  ASSERT_TRUE(Store().CreateKey("K\\Alpha\\Inner"));
  RegistryStore fresh(HiveFile());
  EXPECT_EQ(fresh.SubKeyNames("K"), (std::vector<std::string>{"zeta", "Alpha", "mid"}));
  EXPECT_EQ(fresh.ValueNames("K"), (std::vector<std::string>{"z", "A", "m"}));
  EXPECT_EQ(fresh.SubKeyNames("K\\Alpha"), std::vector<std::string>{"Inner"});
}

TEST_F(RegistryTest, DeleteKeyRemovesEverythingBelow) {
  ASSERT_TRUE(Store().CreateKey("A\\B\\C\\D"));
  ASSERT_TRUE(Store().CreateKey("A\\Sibling"));
  ASSERT_TRUE(Store().SetValue("A\\B\\C", "v", Sz("x")));
  ASSERT_TRUE(Store().DeleteKey("a\\b"));
  EXPECT_FALSE(Store().KeyExists("A\\B"));
  EXPECT_FALSE(Store().KeyExists("A\\B\\C\\D"));
  EXPECT_FALSE(Store().GetValue("A\\B\\C", "v").has_value());
  EXPECT_EQ(Store().SubKeyNames("A"), std::vector<std::string>{"Sibling"});
  // A re-created key starts empty.
  ASSERT_TRUE(Store().CreateKey("A\\B\\C"));
  EXPECT_TRUE(Store().ValueNames("A\\B\\C").empty());
  EXPECT_TRUE(Store().SubKeyNames("A\\B\\C").empty());
}

TEST_F(RegistryTest, OperationsOnMissingThingsFail) {
  EXPECT_FALSE(Store().DeleteKey("Nowhere"));
  EXPECT_FALSE(Store().DeleteKey(""));  // the root stays
  EXPECT_FALSE(Store().SetValue("Nowhere", "v", Sz("x")));
  EXPECT_FALSE(Store().KeyExists("Nowhere"));
  ASSERT_TRUE(Store().CreateKey("Here"));
  EXPECT_FALSE(Store().DeleteValue("Here", "missing"));
  EXPECT_FALSE(Store().DeleteValue("Nowhere", "missing"));
  EXPECT_FALSE(Store().GetValue("Nowhere", "v").has_value());
  EXPECT_TRUE(Store().SubKeyNames("Nowhere").empty());
  EXPECT_TRUE(Store().ValueNames("Nowhere").empty());
}

// Reads split a key path as writes do: leading, trailing and doubled
// separators name the same key, and a path that stops short names another.
TEST_F(RegistryTest, ReadsFindAKeyThroughStraySeparators) {
  ASSERT_TRUE(Store().CreateKey("Software\\Maker\\Program\\Inner"));
  ASSERT_TRUE(Store().SetValue("Software\\Maker\\Program", "v", Sz("x")));
  for (const char* path : {"Software\\Maker\\Program", "\\Software\\Maker\\Program\\", "Software\\\\Maker\\Program",
                           "software\\MAKER\\program"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Store().GetValue(path, "v"), Sz("x"));
    EXPECT_TRUE(Store().KeyExists(path));
    EXPECT_EQ(Store().SubKeyNames(path), std::vector<std::string>{"Inner"});
    EXPECT_EQ(Store().ValueNames(path), std::vector<std::string>{"v"});
  }
  EXPECT_FALSE(Store().GetValue("Software\\Maker", "v").has_value());
  EXPECT_FALSE(Store().GetValue("Software\\Maker\\Prog", "v").has_value());
  EXPECT_EQ(Store().SubKeyNames("\\"), std::vector<std::string>{"Software"});
}

// Creating a key that is there and setting a value to the data it holds
// change nothing and are answered by a read: they take no write lock, so
// they succeed where the hive cannot be locked for writing (its lock file's
// name taken by a folder), while a real change still fails there.
TEST_F(RegistryTest, WritesThatChangeNothingTakeNoWriteLock) {
  ASSERT_TRUE(Store().CreateKey("K\\Inner"));
  ASSERT_TRUE(Store().SetValue("K", "v", Sz("x")));
  fs::path lockFile = HiveFile();
  lockFile += ".lock";
  fs::remove(lockFile);
  fs::create_directory(lockFile);
  RegistryStore fresh(HiveFile());
  for (RegistryStore* store : {&Store(), &fresh}) {
    EXPECT_TRUE(store->CreateKey("K\\Inner"));
    EXPECT_TRUE(store->CreateKey("k"));
    EXPECT_TRUE(store->SetValue("K", "V", Sz("x")));
    EXPECT_FALSE(store->SetValue("K", "v", Sz("y")));
    EXPECT_FALSE(store->SetValue("K", "w", Sz("x")));
    EXPECT_FALSE(store->CreateKey("K\\New"));
  }
  EXPECT_EQ(fresh.GetValue("K", "v"), Sz("x"));
  EXPECT_FALSE(fresh.KeyExists("K\\New"));
}

TEST_F(RegistryTest, SeesChangesMadeThroughAnotherStore) {
  RegistryStore reader(HiveFile());
  RegistryStore writer(HiveFile());
  ASSERT_TRUE(writer.CreateKey("K"));
  // Same-sized values written in quick succession: each must be seen.
  for (int i = 0; i < 50; ++i) {
    const RegValue value = Sz(std::to_string(i % 10));
    ASSERT_TRUE(writer.SetValue("K", "v", value));
    ASSERT_EQ(reader.GetValue("K", "v"), value) << i;
  }
  ASSERT_TRUE(reader.DeleteKey("K"));
  EXPECT_FALSE(writer.KeyExists("K"));
}

// A read of a hive no program changed since this store read it is served
// from memory: it does not wait while another program holds the write lock.
// A hive written anew, also after its folder was removed and made again, is
// read again.
TEST_F(RegistryTest, ReadsOfAnUnchangedHiveDoNotWaitForTheLock) {
  RegistryStore reader(HiveFile());
  RegistryStore writer(HiveFile());
  fs::path lockFile = HiveFile();
  lockFile += ".lock";
  for (const std::string value : {"1", "2", "3"}) {
    if (value == "3") fs::remove_all(HiveFile().parent_path());
    ASSERT_TRUE(writer.CreateKey("K"));
    ASSERT_TRUE(writer.SetValue("K", "v", Sz(value)));
    ASSERT_EQ(reader.GetValue("K", "v"), Sz(value));
    std::optional<platform::LockFileGuard> writing(std::in_place, lockFile, platform::LockMode::Exclusive);
    ASSERT_TRUE(writing->Locked());
    auto read = std::async(std::launch::async, [&reader] { return reader.GetValue("K", "v"); });
    const bool servedAtOnce = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    writing.reset();
    EXPECT_TRUE(servedAtOnce) << value;
    EXPECT_EQ(read.get(), Sz(value));
  }
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kWrites = 60;
  ASSERT_TRUE(Store().CreateKey("Shared"));
  EXPECT_TRUE(InChildProcesses(kWriters, [](int w) {
    bool ok = true;
    RegistryStore& store = RegistryStore::ForHive(Hive::CurrentUser);
    for (int i = 0; i < kWrites; ++i) {
      const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
      ok = store.SetValue("Shared", name, Sz(name)) && ok;
      ok = store.CreateKey("Shared\\Key" + std::to_string(w) + "_" + std::to_string(i)) && ok;
      ok = store.SetValue("Shared", "last" + std::to_string(w), Sz(std::to_string(i))) && ok;
    }
    return ok;
  }));
  RegistryStore fresh(HiveFile());
  EXPECT_EQ(fresh.ValueNames("Shared").size(), size_t{kWriters * (kWrites + 1)});
  EXPECT_EQ(fresh.SubKeyNames("Shared").size(), size_t{kWriters * kWrites});
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(fresh.GetValue("Shared", "last" + std::to_string(w)), Sz(std::to_string(kWrites - 1)));
    for (int i = 0; i < kWrites; ++i) {
      const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
      EXPECT_EQ(fresh.GetValue("Shared", name), Sz(name));
    }
  }
  // No temporary files are left beside the hive.
  for (const auto& entry : fs::directory_iterator(dir_ / "Orvane")) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "current-user.reg" || name == "current-user.reg.lock") << name;
  }
}

TEST_F(RegistryTest, ReadsAHandWrittenHive) {
  WriteHive(
      "; written by hand\r\n"
      "[]\r\n"
      "\"RootValue\"=dword:FF000000\r\n"
      "\n"
      "  [Software\\Orvane]  \n"
      "\"Name\"=sz:\"Caf%E9%00\"\n"
      "\"Hex\"=sz:41420000\n"
      "\"Name\"=expand_sz:\"later wins\"\n"
      "[Software\\Orvane\\Deep\\Er]\n");
  EXPECT_FALSE(Store().Damaged());
  EXPECT_EQ(Store().GetValue("", "RootValue"), (RegValue{RegType::Dword, std::string("\xFF\0\0\0", 4)}));
  EXPECT_EQ(Store().GetValue("Software\\Orvane", "Name"), (RegValue{RegType::ExpandString, "later wins"}));
  EXPECT_EQ(Store().GetValue("Software\\Orvane", "Hex"), (RegValue{RegType::String, std::string("AB\0\0", 4)}));
  EXPECT_TRUE(Store().KeyExists("Software\\Orvane\\Deep\\Er"));
  EXPECT_EQ(Store().ValueNames("Software\\Orvane"), (std::vector<std::string>{"Name", "Hex"}));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndTheRestIsKept) {
  // Each damage stands between two values of K. A damaged value line loses
  // that line only; a damaged key line also the values under it.
  struct Case {
    std::string damage;
    bool keepsAfter;
  };
  const Case cases[] = {
      {"\"Value\"=sz:\"unterminated", true},
      {"\"Value\"=dword:abc", true},
      {"\"Value\"=dword:zz", true},
      {"\"Value\"=qword:00", true},
      {"\"Value\"=sz:\"bad %G1 escape\"", true},
      {"\"Value\"sz:\"x\"", true},
      {"garbage line", true},
      {std::string("\x7F"
                   "ELF\0\0\x01\x02\xFF",
                   9),
       true},
      {"[K\\Value", false},
      {"[K\\\\Value]", false},
  };
  for (const auto& c : cases) {
    const std::string text =
        "[K]\n\"Before\"=sz:\"b%00\"\n" + c.damage + "\n\"After\"=sz:\"a%00\"\n[L]\n\"Other\"=dword:01000000\n";
    WriteHive(text);
    RegistryStore store(HiveFile());
    EXPECT_TRUE(store.Damaged()) << c.damage;
    EXPECT_EQ(store.SubKeyNames(""), (std::vector<std::string>{"K", "L"})) << c.damage;
    EXPECT_TRUE(store.SubKeyNames("K").empty()) << c.damage;
    EXPECT_EQ(store.GetValue("K", "Before"), Sz("b")) << c.damage;
    EXPECT_EQ(store.GetValue("K", "After"), c.keepsAfter ? std::optional(Sz("a")) : std::nullopt) << c.damage;
    EXPECT_FALSE(store.GetValue("K", "Value").has_value()) << c.damage;
    EXPECT_EQ(store.GetValue("L", "Other"), (RegValue{RegType::Dword, std::string("\x01\0\0\0", 4)})) << c.damage;
    EXPECT_EQ(platform::ReadWholeFile(HiveFile()), text) << "a read never writes";
  }

  // A value before any key has no key to go to; a file of no text at all
  // keeps nothing.
  WriteHive("\"Orphan\"=sz:\"x\"\n[K]\n\"Kept\"=sz:\"k\"\n");
  RegistryStore orphan(HiveFile());
  EXPECT_TRUE(orphan.Damaged());
  EXPECT_EQ(orphan.ValueNames(""), std::vector<std::string>{});
  EXPECT_EQ(orphan.ValueNames("K"), std::vector<std::string>{"Kept"});
  WriteHive(std::string("\0\xFF\xFE\n\x01", 5));
  RegistryStore binary(HiveFile());
  EXPECT_TRUE(binary.Damaged());
  EXPECT_TRUE(binary.SubKeyNames("").empty());
}

TEST_F(RegistryTest, NextWriteKeepsTheDamagedFileAndTellsTheUserOnce) {
  const std::string damaged = "[K]\n\"Old\"=sz:\"kept%00\"\n\"Bad\"=dword:zz\n[K\\Sub]\n";
  WriteHive(damaged);
  // A write that changes nothing leaves the damaged file as it is.
  EXPECT_TRUE(Store().CreateKey("K\\Sub"));
  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_EQ(platform::ReadWholeFile(HiveFile()), damaged);

  ASSERT_TRUE(Store().SetValue("K", "New", Sz("new")));
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(platform::ReadWholeFile(copies[0]), damaged);
  struct stat st {};
  ASSERT_EQ(::stat(copies[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(Store().Damaged());
  RegistryStore fresh(HiveFile());  // the new file as another process reads it
  EXPECT_FALSE(fresh.Damaged());
  EXPECT_EQ(fresh.GetValue("K", "Old"), Sz("kept"));
  EXPECT_EQ(fresh.GetValue("K", "New"), Sz("new"));
  EXPECT_EQ(fresh.ValueNames("K"), (std::vector<std::string>{"Old", "New"}));
  EXPECT_TRUE(fresh.KeyExists("K\\Sub"));

  const auto notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].keptCopy, copies[0]);
  EXPECT_NE(notices[0].Message().find(HiveFile().string()), std::string::npos);
  EXPECT_NE(notices[0].Message().find(copies[0].string()), std::string::npos);
  EXPECT_TRUE(Notices().empty());

  // Damaged again: another copy is kept beside the first, but the user has
  // been told about this hive already.
  WriteHive("garbage\n");
  ASSERT_TRUE(Store().CreateKey("Again"));
  const auto twoCopies = DamagedCopies();
  ASSERT_EQ(twoCopies.size(), 2u);
  EXPECT_EQ(platform::ReadWholeFile(copies[0]), damaged);
  const fs::path second = twoCopies[0] == copies[0] ? twoCopies[1] : twoCopies[0];
  EXPECT_EQ(platform::ReadWholeFile(second), "garbage\n");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Store().SubKeyNames(""), std::vector<std::string>{"Again"});
}

// A writer ended by a signal between making its temporary file and its
// rename (here another process, as the update program is to the main one)
// leaves the file behind; the next write of the hive, by any program,
// removes it. Other files beside the hive stay.
TEST_F(RegistryTest, TheNextWriteRemovesTheTemporaryFileOfAWriterEndedBySignal) {
  ASSERT_TRUE(Store().CreateKey("K"));
  ASSERT_TRUE(Store().SetValue("K", "v", Sz("before")));
  const fs::path folder = HiveFile().parent_path();
  const pid_t writer = ::fork();
  if (writer == 0) {
    platform::LockFileGuard lock(HiveFile().string() + ".lock", platform::LockMode::Exclusive);
    std::string name = HiveFile().string() + ".tmp.XXXXXX";
    if (!lock.Locked() || ::mkstemp(name.data()) < 0) ::_exit(1);
    ::raise(SIGTERM);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  const auto temporaries = [&folder] {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      count += entry.path().filename().string().starts_with("current-user.reg.tmp.") ? 1 : 0;
    return count;
  };
  ASSERT_EQ(temporaries(), 1);
  const fs::path unrelated = folder / "current-user.reg.tmp.notes";
  std::ofstream(unrelated) << "mine";

  ASSERT_TRUE(Store().SetValue("K", "v", Sz("after")));
  EXPECT_EQ(temporaries(), 1);  // only the unrelated file
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_EQ(RegistryStore(HiveFile()).GetValue("K", "v"), Sz("after"));
}

TEST_F(RegistryTest, CrAndCrLfEndLinesAndACrOnlyHiveIsKeptBeforeItIsWritten) {
  const std::string crLf = "; by hand\r\n[K]\r\n\"A\"=sz:\"a%00\"\r\n[L]\r\n\"B\"=dword:01000000\r\n";
  WriteHive(crLf);
  EXPECT_FALSE(Store().Damaged());
  EXPECT_EQ(Store().GetValue("K", "A"), Sz("a"));

  const std::string crOnly = "; by hand\r[K]\r\"A\"=sz:\"a%00\"\r[L]\r\"B\"=dword:01000000\r";
  WriteHive(crOnly);
  EXPECT_TRUE(Store().Damaged());
  EXPECT_EQ(Store().GetValue("K", "A"), Sz("a"));
  EXPECT_EQ(Store().GetValue("L", "B"), (RegValue{RegType::Dword, std::string("\x01\0\0\0", 4)}));
  ASSERT_TRUE(Store().SetValue("K", "New", Sz("new")));
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(platform::ReadWholeFile(copies[0]), crOnly);
  RegistryStore fresh(HiveFile());
  EXPECT_FALSE(fresh.Damaged());
  EXPECT_EQ(fresh.ValueNames("K"), (std::vector<std::string>{"A", "New"}));
  EXPECT_EQ(fresh.GetValue("L", "B"), (RegValue{RegType::Dword, std::string("\x01\0\0\0", 4)}));
}

TEST_F(RegistryTest, ConcurrentWritersKeepOneDamagedCopy) {
  constexpr int kWriters = 4;
  const std::string damaged = "[K]\n\"Old\"=sz:\"kept%00\"\nnot a line\n";
  WriteHive(damaged);
  ASSERT_TRUE(Store().Damaged());  // every child starts from the damaged view
  EXPECT_TRUE(InChildProcesses(kWriters, [](int w) {
    return RegistryStore::ForHive(Hive::CurrentUser).SetValue("K", "w" + std::to_string(w), Sz("x"));
  }));
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(platform::ReadWholeFile(copies[0]), damaged);
  RegistryStore fresh(HiveFile());
  EXPECT_FALSE(fresh.Damaged());
  auto names = fresh.ValueNames("K");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Old", "w0", "w1", "w2", "w3"}));
}

TEST_F(RegistryTest, DamagedHiveIsNotReplacedWhenNoCopyCanBeKept) {
  const std::string damaged = "[K]\n" + std::string(64 * 1024, '#') + "\n";
  WriteHive(damaged);
  // In a child limited to small files the copy fails (the new hive would fit).
  EXPECT_TRUE(InChildProcesses(1, [](int) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return !RegistryStore::ForHive(Hive::CurrentUser).CreateKey("New");
  }));
  EXPECT_EQ(platform::ReadWholeFile(HiveFile()), damaged);
  for (const auto& entry : fs::directory_iterator(HiveFile().parent_path())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "current-user.reg" || name == "current-user.reg.lock") << name;
  }
  // Without the limit the same write keeps the copy and goes ahead.
  EXPECT_TRUE(Store().CreateKey("New"));
  EXPECT_EQ(DamagedCopies().size(), 1u);
  EXPECT_TRUE(RegistryStore(HiveFile()).KeyExists("New"));
}

TEST_F(RegistryTest, UnreadableHiveIsNotOverwritten) {
  fs::create_directories(HiveFile());  // a folder where the file should be
  EXPECT_TRUE(Store().SubKeyNames("").empty());
  EXPECT_FALSE(Store().CreateKey("K"));
  EXPECT_TRUE(fs::is_directory(HiveFile()));
}

// A key path of Depth components "k", and its hive line.
std::string DeepPath(std::size_t depth) {
  std::string path = "k";
  for (std::size_t i = 1; i < depth; ++i) path += "\\k";
  return path;
}

// Keys as deep as kMaxKeyDepth are kept; a deeper key line is damaged, is
// kept in the damaged copy, and the hive is written anew without it (it
// crashed the writer and, at 20,000 levels, made a 400 MB hive).
TEST_F(RegistryTest, KeysDeeperThanTheBoundAreDamagedLinesAndNeverMade) {
  const std::size_t bound = platform::kMaxKeyDepth;
  for (const std::size_t depth : {bound, bound + 1, std::size_t{20000}, std::size_t{100000}}) {
    SCOPED_TRACE(depth);
    fs::remove_all(HiveFile().parent_path());
    const std::string damaged = "[K]\n\"Kept\"=dword:01000000\n[" + DeepPath(depth) + "]\n\"Deep\"=dword:02000000\n";
    WriteHive(damaged);
    RegistryStore store(HiveFile());
    const bool kept = depth <= bound;
    EXPECT_EQ(store.Damaged(), !kept);
    EXPECT_EQ(store.KeyExists(DeepPath(depth)), kept);
    ASSERT_TRUE(store.SetValue("K", "New", Sz("n")));
    RegistryStore fresh(HiveFile());
    EXPECT_FALSE(fresh.Damaged());
    EXPECT_EQ(fresh.KeyExists(DeepPath(depth)), kept);
    EXPECT_EQ(fresh.GetValue("K", "New"), Sz("n"));
    EXPECT_LT(fs::file_size(HiveFile()), 2u * 1024 * 1024);
    EXPECT_EQ(DamagedCopies().size(), kept ? 0u : 1u);
    if (!kept) {
      EXPECT_EQ(platform::ReadWholeFile(DamagedCopies()[0]), damaged);
    }
  }

  EXPECT_TRUE(Store().CreateKey(DeepPath(bound)));
  EXPECT_FALSE(Store().CreateKey(DeepPath(bound + 1)));
  EXPECT_FALSE(Store().KeyExists(DeepPath(bound + 1)));
}

// A hive of many sibling keys, or of many values in one key, is read and
// searched with a few name comparisons a name, not one for each name read
// before it: the cost grows with the hive, not its square. Deleting one
// keeps the others found.
TEST_F(RegistryTest, ReadingManyKeysOrValuesCostsInProportionToTheirNumber) {
  struct Shape {
    const char* what;
    std::string (*line)(int);
    std::string (*path)(int);
    std::string (*valueName)(int);
  };
  const Shape shapes[] = {
      {"sibling keys", [](int i) { return "[Many\\Key" + std::to_string(i) + "]\n\"V\"=dword:01000000\n"; },
       [](int i) { return "many\\KEY" + std::to_string(i); }, [](int) { return std::string("v"); }},
      {"values of one key", [](int i) { return "\"Value" + std::to_string(i) + "\"=dword:01000000\n"; },
       [](int) { return std::string("MANY"); }, [](int i) { return "value" + std::to_string(i); }},
  };
  for (const Shape& shape : shapes) {
    for (const int count : {2000, 40000}) {
      SCOPED_TRACE(std::string(shape.what) + " " + std::to_string(count));
      std::string text = "[Many]\n";
      for (int i = 0; i < count; ++i) text += shape.line(i);
      WriteHive(text);
      RegistryStore store(HiveFile());
      const std::uint64_t before = platform::RegistryNameComparisons();
      for (const int i : {0, count / 2, count - 1}) {
        EXPECT_EQ(store.GetValue(shape.path(i), shape.valueName(i)),
                  (RegValue{RegType::Dword, std::string("\x01\0\0\0", 4)}));
      }
      const std::uint64_t reading = platform::RegistryNameComparisons() - before;
      EXPECT_LE(reading, 4u * static_cast<std::uint64_t>(count)) << reading;
      EXPECT_EQ(store.SubKeyNames("Many").size() + store.ValueNames("Many").size(), static_cast<std::size_t>(count));
    }
  }
  ASSERT_TRUE(Store().CreateKey("Few\\A"));
  ASSERT_TRUE(Store().CreateKey("Few\\B"));
  for (const char* name : {"x", "y", "z"}) ASSERT_TRUE(Store().SetValue("Few", name, Sz(name)));
  ASSERT_TRUE(Store().DeleteKey("few\\a"));
  ASSERT_TRUE(Store().DeleteValue("Few", "X"));
  EXPECT_FALSE(Store().KeyExists("Few\\A"));
  EXPECT_TRUE(Store().KeyExists("Few\\b"));
  EXPECT_EQ(Store().GetValue("Few", "Z"), Sz("z"));
  EXPECT_EQ(Store().ValueNames("Few"), (std::vector<std::string>{"y", "z"}));
}

// ---- batches ---------------------------------------------------------------

class RegistryBatchTest : public RegistryTest {
 protected:
  std::uint64_t Writes() const { return platform::testing::HiveWrites(HiveFile()); }
};

TEST_F(RegistryBatchTest, ManyValuesAreWrittenInOneReplaceWhenTheOutermostBatchCloses) {
  ASSERT_TRUE(Store().CreateKey("Before"));
  const auto fileBefore = platform::ReadWholeFile(HiveFile());
  const std::uint64_t writesBefore = Writes();
  RegistryStore otherProgram(HiveFile());
  {
    RegistryStore::Batch batch;
    ASSERT_TRUE(Store().CreateKey("K"));
    {
      RegistryStore::Batch inner(Store());
      for (int i = 0; i < 100; ++i) ASSERT_TRUE(Store().SetValue("K", "v" + std::to_string(i), Sz(std::to_string(i))));
    }
    EXPECT_FALSE(Store().SetValue("Missing", "v", Sz("x")));  // fails at once, as outside a batch
    EXPECT_TRUE(Store().SetValue("K", "v7", Sz("7")));        // unchanged: nothing to write
    EXPECT_TRUE(Store().DeleteValue("K", "v99"));
    // This process reads what the batch wrote; the file has not changed yet.
    EXPECT_EQ(Store().GetValue("K", "v42"), Sz("42"));
    EXPECT_FALSE(Store().GetValue("K", "v99").has_value());
    EXPECT_EQ(Store().ValueNames("K").size(), 99u);
    EXPECT_EQ(platform::ReadWholeFile(HiveFile()), fileBefore);
    EXPECT_EQ(Writes(), writesBefore);
    EXPECT_FALSE(otherProgram.KeyExists("K"));
  }  // closed without a commit
  EXPECT_EQ(Writes(), writesBefore + 1);
  EXPECT_EQ(otherProgram.ValueNames("K").size(), 99u);
  EXPECT_EQ(otherProgram.GetValue("K", "v0"), Sz("0"));
  EXPECT_TRUE(otherProgram.KeyExists("Before"));
  EXPECT_EQ(Store().GetValue("K", "v98"), Sz("98"));
}

TEST_F(RegistryBatchTest, CommitWritesNowAndTheBatchGathersAgain) {
  const std::uint64_t writesBefore = Writes();
  RegistryStore::Batch batch;
  ASSERT_TRUE(Store().CreateKey("K"));
  ASSERT_TRUE(Store().SetValue("K", "first", Sz("1")));
  {
    RegistryStore::Batch inner;
    EXPECT_TRUE(inner.Commit());  // nested: left to the outer batch
  }
  EXPECT_EQ(Writes(), writesBefore);
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(Writes(), writesBefore + 1);
  EXPECT_EQ(RegistryStore(HiveFile()).GetValue("K", "first"), Sz("1"));
  EXPECT_TRUE(batch.Commit());  // nothing waiting: no write
  ASSERT_TRUE(Store().SetValue("K", "second", Sz("2")));
  EXPECT_FALSE(RegistryStore(HiveFile()).GetValue("K", "second").has_value());
  EXPECT_TRUE(batch.Commit());
  EXPECT_EQ(Writes(), writesBefore + 2);
  EXPECT_EQ(RegistryStore(HiveFile()).GetValue("K", "second"), Sz("2"));
}

// Another program writing the hive while a batch is open loses nothing, and
// the batch's own values win where both wrote.
TEST_F(RegistryBatchTest, AnotherProgramsWritesDuringABatchAreKept) {
  RegistryStore otherProgram(HiveFile());
  ASSERT_TRUE(Store().CreateKey("Shared"));
  ASSERT_TRUE(Store().CreateKey("Doomed"));
  {
    RegistryStore::Batch batch;
    ASSERT_TRUE(Store().SetValue("Shared", "mine", Sz("batch")));
    ASSERT_TRUE(Store().SetValue("Shared", "both", Sz("batch")));
    ASSERT_TRUE(Store().SetValue("Doomed", "lost", Sz("batch")));
    ASSERT_TRUE(otherProgram.SetValue("Shared", "theirs", Sz("other")));
    ASSERT_TRUE(otherProgram.SetValue("Shared", "both", Sz("other")));
    ASSERT_TRUE(otherProgram.DeleteKey("Doomed"));
    // The batch reads the file as it first looked at it, with its own writes on top.
    EXPECT_FALSE(Store().GetValue("Shared", "theirs").has_value());
    EXPECT_EQ(Store().GetValue("Shared", "both"), Sz("batch"));
    EXPECT_EQ(Store().GetValue("Doomed", "lost"), Sz("batch"));
    ASSERT_TRUE(otherProgram.SetValue("Shared", "later", Sz("other")));
  }
  EXPECT_EQ(Store().GetValue("Shared", "theirs"), Sz("other"));
  RegistryStore fresh(HiveFile());
  EXPECT_EQ(fresh.GetValue("Shared", "mine"), Sz("batch"));
  EXPECT_EQ(fresh.GetValue("Shared", "both"), Sz("batch"));
  EXPECT_EQ(fresh.GetValue("Shared", "theirs"), Sz("other"));
  EXPECT_EQ(fresh.GetValue("Shared", "later"), Sz("other"));
  EXPECT_FALSE(fresh.KeyExists("Doomed"));
}

TEST_F(RegistryBatchTest, ConcurrentBatchesLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kBatches = 5;
  constexpr int kValues = 20;
  ASSERT_TRUE(Store().CreateKey("Shared"));
  EXPECT_TRUE(InChildProcesses(kWriters, [](int w) {
    bool ok = true;
    RegistryStore& store = RegistryStore::ForHive(Hive::CurrentUser);
    for (int b = 0; b < kBatches; ++b) {
      RegistryStore::Batch batch(store);
      const std::string key = "Shared\\W" + std::to_string(w) + "B" + std::to_string(b);
      ok = store.CreateKey(key) && ok;
      for (int i = 0; i < kValues; ++i) ok = store.SetValue(key, "v" + std::to_string(i), Sz(key)) && ok;
      ok = store.SetValue("Shared", "last" + std::to_string(w), Sz(std::to_string(b))) && ok;
      ok = batch.Commit() && ok;
    }
    return ok;
  }));
  RegistryStore fresh(HiveFile());
  EXPECT_EQ(fresh.SubKeyNames("Shared").size(), size_t{kWriters * kBatches});
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(fresh.GetValue("Shared", "last" + std::to_string(w)), Sz(std::to_string(kBatches - 1)));
    for (int b = 0; b < kBatches; ++b) {
      const std::string key = "Shared\\W" + std::to_string(w) + "B" + std::to_string(b);
      EXPECT_EQ(fresh.ValueNames(key).size(), size_t{kValues}) << key;
    }
  }
  EXPECT_EQ(Writes(), std::uint64_t{1 + kWriters * kBatches});  // one replace a batch
}

TEST_F(RegistryBatchTest, AFailedWriteLeavesTheFileAsItWasAndDropsTheBatch) {
  ASSERT_TRUE(Store().CreateKey("K"));
  ASSERT_TRUE(Store().SetValue("K", "kept", Sz("old")));
  const auto fileBefore = platform::ReadWholeFile(HiveFile());
  // In a child limited to small files the batch's file cannot be written.
  EXPECT_TRUE(InChildProcesses(1, [this](int) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    RegistryStore store(HiveFile());
    RegistryStore::Batch batch(store);
    const bool gathered =
        store.SetValue("K", "kept", Sz("new")) && store.SetValue("K", "big", Sz(std::string(2048, 'x')));
    const bool seen = store.GetValue("K", "kept") == Sz("new");
    const bool failed = !batch.Commit();
    const bool dropped = store.GetValue("K", "kept") == Sz("old") && !store.GetValue("K", "big");
    return gathered && seen && failed && dropped;
  }));
  EXPECT_EQ(platform::ReadWholeFile(HiveFile()), fileBefore);
  for (const auto& entry : fs::directory_iterator(HiveFile().parent_path())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "current-user.reg" || name == "current-user.reg.lock") << name;
  }
}

// A saving step that fails part way keeps what it wrote before the failure,
// as writes made one by one would have.
TEST_F(RegistryBatchTest, ABatchLeftByAnExceptionWritesWhatWasWritten) {
  ASSERT_TRUE(Store().CreateKey("K"));
  const std::uint64_t writesBefore = Writes();
  EXPECT_THROW(
      {
        RegistryStore::Batch batch;
        ASSERT_TRUE(Store().SetValue("K", "a", Sz("1")));
        ASSERT_TRUE(Store().SetValue("K", "b", Sz("2")));
        throw std::runtime_error("step failed");
      },
      std::runtime_error);
  EXPECT_EQ(Writes(), writesBefore + 1);
  RegistryStore fresh(HiveFile());
  EXPECT_EQ(fresh.GetValue("K", "a"), Sz("1"));
  EXPECT_EQ(fresh.GetValue("K", "b"), Sz("2"));
}

}  // namespace
