/*
 * Checks how a file type is written to and removed from the classes hive, with a temporary home
 * for each test. A test lays out a program folder, calls com::RegisterFileType with a last
 * argument of true to register or false to unregister, then reads the hive back through Root and
 * DefaultString. Expected texts are compared in their stored form, terminating zero included.
 */
#include "platform/com/filetype.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry.h"
#include "platform/testing/temphome.h"

namespace filetype_test {

platform::RegistryStore& Root() { return platform::RegistryStore::ForHive(platform::Hive::ClassesRoot); }

// A missing value comes back as a text without a terminating zero, which no Stored text can equal,
// so the caller's comparison fails and shows the reason.
std::string DefaultString(const std::string& key) {
  const auto value = Root().GetValue(key, "");
  if (!value) return "<missing>";
  EXPECT_EQ(value->type, platform::RegType::String) << key;
  return value->data;
}

// The stored form of a string value: its text and a terminating zero.
std::string Stored(const std::string& text) { return text + '\0'; }

class FileTypes : public ::testing::Test {
 protected:
  // A program folder holding the module and, when asked, the program.
  std::string MakeFolder(const std::string& name, bool withProgram) {
    const auto folder = home_.Root() / name;
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so Prog is on disk before the path
    // is returned. libMod.so itself is not created: the tests use only its path.
    if (withProgram) std::ofstream(folder / "Prog") << "x";
    return (folder / "libMod.so").string();
  }

  platform::testing::TempHome home_;
};

TEST_F(FileTypes, RegisterWritesTheExtensionIdentifierIconAndDefaultCommand) {
  const std::string module = MakeFolder("bin", true);
  const std::string program = (std::filesystem::path(module).parent_path() / "Prog").string();
  ASSERT_TRUE(com::RegisterFileType(module, "Prog", {".S03", "Test.Type", "Test type", "", 1}, true));

  EXPECT_EQ(DefaultString(".S03"), Stored("Test.Type"));
  EXPECT_EQ(DefaultString("Test.Type"), Stored("Test type"));
  EXPECT_EQ(DefaultString("Test.Type\\DefaultIcon"), Stored(module + ",1"));
  // The program's open command (its form is pinned below; the temporary
  // folder may hold a blank).
  EXPECT_EQ(DefaultString("Test.Type\\Shell\\Open\\Command"), Stored(com::OpenCommand(program)));
}

TEST_F(FileTypes, AGivenCommandIsWrittenAsItStands) {
  const std::string module = MakeFolder("bin", true);
  // Prog exists here too, so the test shows that a given command wins over the default one.
  ASSERT_TRUE(com::RegisterFileType(module, "Prog", {".903", "Test.Auto", "Auto", "/x/run \"%1\"", 2}, true));
  EXPECT_EQ(DefaultString("Test.Auto\\Shell\\Open\\Command"), Stored("/x/run \"%1\""));
  EXPECT_EQ(DefaultString("Test.Auto\\DefaultIcon"), Stored(module + ",2"));
}

TEST_F(FileTypes, TheDefaultCommandIsEmptyWhenTheProgramIsMissing) {
  const std::string module = MakeFolder("bin", false);
  ASSERT_TRUE(com::RegisterFileType(module, "Prog", {".S03", "Test.Type", "Test type", "", 1}, true));
  // The value must be present and hold just its terminating zero; an absent value would read as
  // the missing marker and fail.
  EXPECT_EQ(DefaultString("Test.Type\\Shell\\Open\\Command"), Stored(""));
}

TEST_F(FileTypes, AProgramPathWithABlankIsQuoted) {
  const std::string module = MakeFolder("my programs", true);
  const std::string program = (std::filesystem::path(module).parent_path() / "Prog").string();
  EXPECT_EQ(com::OpenCommand(program), "\"" + program + "\" \"%1\"");
  EXPECT_EQ(com::OpenCommand("/bin/sh"), "/bin/sh \"%1\"");  // no blank: as it stands
  // Only the program's file name counts: a folder in exeName cannot point elsewhere.
  ASSERT_TRUE(com::RegisterFileType(module, "../elsewhere/Prog", {".S03", "Test.Type", "T", "", 1}, true));
  // "../elsewhere/Prog" is cut to Prog and taken from the module's own folder, "my programs",
  // whose blank brings the quotes.
  EXPECT_EQ(DefaultString("Test.Type\\Shell\\Open\\Command"), Stored("\"" + program + "\" \"%1\""));
}

TEST_F(FileTypes, UnregisterRemovesTheExtensionAndIdentifierKeys) {
  const std::string module = MakeFolder("bin", true);
  const com::FileType type{".S03", "Test.Type", "Test type", "", 1};
  ASSERT_TRUE(com::RegisterFileType(module, "Prog", type, true));
  ASSERT_TRUE(com::RegisterFileType(module, "Prog", type, false));
  EXPECT_FALSE(Root().KeyExists(".S03"));
  EXPECT_FALSE(Root().KeyExists("Test.Type"));
  // Removing what is not there is no failure.
  EXPECT_TRUE(com::RegisterFileType(module, "Prog", type, false));
}

TEST_F(FileTypes, RegisterFailsWhenTheHiveCannotBeWritten) {
  const std::string module = MakeFolder("bin", true);
  // The folder is made before the block, so the failure under test is that of the registration.
  home_.BlockConfig();
  EXPECT_FALSE(com::RegisterFileType(module, "Prog", {".S03", "Test.Type", "T", "", 1}, true));
}

}  // namespace filetype_test
