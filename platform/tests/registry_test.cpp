#include "platform/registry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/fileaccess.h"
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

  platform::testing::TempHome home_;
  const fs::path dir_ = home_.Config();
};

RegValue Sz(const std::string& text) { return {RegType::String, text + std::string(1, '\0')}; }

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
  EXPECT_EQ(Store().SubKeyNames("software\\orvane"),
            (std::vector<std::string>{"\xC9l\xE8ve", "Second"}));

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

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  constexpr int kWriters = 4;
  constexpr int kWrites = 60;
  ASSERT_TRUE(Store().CreateKey("Shared"));
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool ok = true;
      RegistryStore& store = RegistryStore::ForHive(Hive::CurrentUser);
      for (int i = 0; i < kWrites; ++i) {
        const std::string name = "w" + std::to_string(w) + "_" + std::to_string(i);
        ok = store.SetValue("Shared", name, Sz(name)) && ok;
        ok = store.CreateKey("Shared\\Key" + std::to_string(w) + "_" + std::to_string(i)) && ok;
        ok = store.SetValue("Shared", "last" + std::to_string(w), Sz(std::to_string(i))) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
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
  fs::create_directories(dir_ / "Orvane");
  std::ofstream(HiveFile()) << "; written by hand\r\n"
                               "[]\r\n"
                               "\"RootValue\"=dword:FF000000\r\n"
                               "\n"
                               "  [Software\\Orvane]  \n"
                               "\"Name\"=sz:\"Caf%E9%00\"\n"
                               "\"Hex\"=sz:41420000\n"
                               "\"Name\"=expand_sz:\"later wins\"\n"
                               "[Software\\Orvane\\Deep\\Er]\n";
  EXPECT_EQ(Store().GetValue("", "RootValue"), (RegValue{RegType::Dword, std::string("\xFF\0\0\0", 4)}));
  EXPECT_EQ(Store().GetValue("Software\\Orvane", "Name"), (RegValue{RegType::ExpandString, "later wins"}));
  EXPECT_EQ(Store().GetValue("Software\\Orvane", "Hex"), (RegValue{RegType::String, std::string("AB\0\0", 4)}));
  EXPECT_TRUE(Store().KeyExists("Software\\Orvane\\Deep\\Er"));
  EXPECT_EQ(Store().ValueNames("Software\\Orvane"), (std::vector<std::string>{"Name", "Hex"}));
}

TEST_F(RegistryTest, DamagedHiveReadsEmptyAndIsNotOverwritten) {
  const std::string damages[] = {
      "[Software\n",
      "\"Value\"=sz:\"x\"\n",  // a value before any key
      "[K]\n\"Value\"=sz:\"unterminated\n",
      "[K]\n\"Value\"=dword:abc\n",
      "[K]\n\"Value\"=dword:zz\n",
      "[K]\n\"Value\"=qword:00\n",
      "[K]\n\"Value\"=sz:\"bad %G1 escape\"\n",
      "[K]\n\"Value\"sz:\"x\"\n",
      "[K\\\\L]\n",
      "[K]\ngarbage line\n",
      std::string("\x7F" "ELF\0\0\x01\x02\xFF", 9),
  };
  fs::create_directories(dir_ / "Orvane");
  for (const auto& damage : damages) {
    std::ofstream(HiveFile(), std::ios::binary | std::ios::trunc) << damage;
    RegistryStore store(HiveFile());
    EXPECT_FALSE(store.KeyExists("K")) << damage;
    EXPECT_TRUE(store.SubKeyNames("").empty()) << damage;
    EXPECT_FALSE(store.GetValue("K", "Value").has_value()) << damage;
    EXPECT_FALSE(store.CreateKey("New")) << damage;
    EXPECT_FALSE(store.SetValue("", "v", Sz("x"))) << damage;
    EXPECT_FALSE(store.DeleteKey("K")) << damage;
    EXPECT_EQ(platform::ReadWholeFile(HiveFile()), damage);
  }
  // Once the damaged file is gone, the store works again.
  fs::remove(HiveFile());
  RegistryStore store(HiveFile());
  EXPECT_TRUE(store.CreateKey("New"));
  EXPECT_TRUE(store.KeyExists("New"));
}

TEST_F(RegistryTest, UnreadableHiveIsNotOverwritten) {
  fs::create_directories(HiveFile());  // a folder where the file should be
  EXPECT_TRUE(Store().SubKeyNames("").empty());
  EXPECT_FALSE(Store().CreateKey("K"));
  EXPECT_TRUE(fs::is_directory(HiveFile()));
}

}  // namespace
