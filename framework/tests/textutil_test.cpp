#include "framework/textutil.h"
#include "framework/filenames.h"
#include "framework/fixedfields.h"
#include "framework/textcrc.h"
#include "framework/userfolders.h"
#include "platform/testing/temphome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "framework/stream.h"
#include "platform/exception.h"
#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// ---- texts ----

TEST(TextUtilTest, MakeOneLine) {
  const struct {
    std::string text;
    int maxLength;
    std::string expected;
  } cases[] = {
      {"a\r\nb", -1, "a b"},
      {"a\r\nb", 1, "a..."},
      {"\r\n a\n\nb\r", -1, " a b "},  // no blank at the start, none after a blank
      {"abc", 3, "abc"},               // fits exactly: nothing appended
      {"abcd", 3, "abc..."},           // may be MaxLength + 3 long
      {"abc", 0, "..."},
      {"", 0, ""},
      {"a \nb", -1, "a b"},  // a line break after a blank adds nothing
  };
  for (const auto& c : cases) EXPECT_EQ(MakeOneLine(c.text, c.maxLength), c.expected) << c.text;
}

TEST(TextUtilTest, CharacterRemovals) {
  EXPECT_EQ(RemoveLineBreaks("a\r\nb\rc\nd"), "abcd");
  EXPECT_EQ(StripBlanksAndHyphens("AB 12-34\r\n\tC"), "AB1234\n\tC");  // LF and tab stay
  EXPECT_EQ(StripPathChars("a..b/c"), "abc");
  EXPECT_EQ(StripPathChars("x:<y>\\z"), "xyz");
}

TEST(TextUtilTest, FormatPersonName) {
  const struct {
    std::string last, first, initial, expected;
  } cases[] = {
      {"Smith", "", "J", "Smith J"},
      {"Smith", "John", "", "Smith, John"},
      {"Smith", "John", "Q", "Smith, John Q"},
      {"", "John", "", "John"},
      {"", "", "Q", "<NoName>"},
      {"", "", "", "<NoName>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatPersonName(c.last, c.first, c.initial, "<NoName>"), c.expected) << c.last << "/" << c.first;
  }
}

TEST(TextUtilTest, MaskDigits) {
  EXPECT_EQ(ReadMaskDigits("AB###", "AB042"), 42);
  EXPECT_EQ(ReadMaskDigits("#-#", "7x3"), 73);                               // only the "#" positions are read
  EXPECT_EQ(ReadMaskDigits("###", "12"), 12);                                // over the shorter of the two
  EXPECT_EQ(ReadMaskDigits("###", "1a2"), 0);                                // a non-digit gives 0
  EXPECT_EQ(ReadMaskDigits(std::string(25, '#'), std::string(25, '9')), 0);  // does not fit

  EXPECT_EQ(FillMaskDigits("Copy ###", 7), "Copy 007");
  EXPECT_EQ(FillMaskDigits("##-##", 1234), "12-34");
  EXPECT_EQ(FillMaskDigits("##", 1234), "34");  // digits beyond the positions dropped
  EXPECT_EQ(FillMaskDigits("abc", 5), "abc");

  const struct {
    std::string text, expected;
  } increments[] = {
      {"Copy 9", "Copy 0"}, {"A12B", "A13B"}, {"A19B9", "A20B0"}, {"x", "x"}, {"1a9", "2a0"}, {"#9", "#0"},
  };
  for (const auto& c : increments) EXPECT_EQ(IncrementTextNumber(c.text), c.expected) << c.text;
}

TEST(TextUtilTest, FindPackedTextExact) {
  // Code byte, caption, zero byte; an entry with an empty caption ends the list.
  const std::string list =
      "\x00Unknown\0\x04R\xE9vision - Pr\xE9parateur\0\x09Not filing\0\x0A\0\x0B"
      "After end\0"s;
  EXPECT_EQ(FindPackedTextExact(list, "unknown"), 0);
  EXPECT_EQ(FindPackedTextExact(list, "REVISION - PREPARATEUR"), 4);
  EXPECT_EQ(FindPackedTextExact(list, "Not filing"), 9);
  EXPECT_EQ(FindPackedTextExact(list, "Not"), -1);        // whole captions only
  EXPECT_EQ(FindPackedTextExact(list, "After end"), -1);  // beyond the ending entry
  EXPECT_EQ(FindPackedTextExact(list, ""), -1);
  EXPECT_EQ(FindPackedTextExact("", "Unknown"), -1);
  EXPECT_EQ(FindPackedTextExact("\x03Unterminat"s, "Unterminat"), -1);  // cut off: never read past the end
}

// ---- fixed-width fields ----

// A field of Width characters inside a larger buffer, to show nothing is
// written outside it.
struct FieldBuffer {
  explicit FieldBuffer(int width) : bytes(static_cast<size_t>(width) + 2, '*') {}
  char* Field() { return bytes.data() + 1; }
  std::string Content() const { return bytes.substr(1, bytes.size() - 2); }
  bool GuardsIntact() const { return bytes.front() == '*' && bytes.back() == '*'; }
  std::string bytes;
};

TEST(FixedFieldTest, DateAndTimeFields) {
  const double eventTime = 37716 + (13 * 3600 + 7 * 60 + 9) / 86400.0;  // 5 April 2003 13:07:09
  const struct {
    bool date;
    int width;
    std::string expected;
  } cases[] = {
      {true, 8, "20030405"},    {true, 6, "200304"}, {true, 4, "2003"}, {true, 5, "20034"},  // "yyyym"
      {true, 10, "20030405  "},                                                              // at most 8 letters
      {false, 6, "130709"},     {false, 4, "1307"},  {false, 3, "137"},                      // "hhn"
  };
  for (const auto& c : cases) {
    FieldBuffer buffer(c.width);
    if (c.date) {
      PutDateField(buffer.Field(), c.width - 1, eventTime);
    } else {
      PutTimeField(buffer.Field(), c.width - 1, eventTime);
    }
    EXPECT_EQ(buffer.Content(), c.expected) << c.width;
    EXPECT_TRUE(buffer.GuardsIntact());
  }

  FieldBuffer untouched(8);
  PutDateField(untouched.Field(), 7, std::numeric_limits<double>::quiet_NaN());  // error ignored
  EXPECT_EQ(untouched.Content(), "********");
}

TEST(FixedFieldTest, NumberAndTextFields) {
  const struct {
    std::int64_t number;
    int width;
    char pad;
    std::string expected;
  } numbers[] = {{1, 2, '0', "01"}, {303, 3, '0', "303"}, {12345, 3, '0', "123"}, {42, 5, ' ', "   42"}};
  for (const auto& c : numbers) {
    FieldBuffer buffer(c.width);
    PutNumberField(buffer.Field(), c.width - 1, c.number, c.pad);
    EXPECT_EQ(buffer.Content(), c.expected) << c.number;
    EXPECT_TRUE(buffer.GuardsIntact());
  }

  FieldBuffer text(6);
  PutTextField(text.Field(), 5, "abc", ' ');
  EXPECT_EQ(text.Content(), "abc   ");
  PutTextField(text.Field(), 5, "abcdefgh", ' ');
  EXPECT_EQ(text.Content(), "abcdef");
  EXPECT_TRUE(text.GuardsIntact());

  FieldBuffer none(1);
  PutTextField(none.Field(), -1, "abc", ' ');  // a negative highest index writes nothing
  PutTextField(nullptr, 5, "abc", ' ');
  EXPECT_EQ(none.Content(), "*");
}

// ---- checksums ----

TEST(ChecksumTest, StringCRC32IsTheComplementOfTheUsualCrc) {
  EXPECT_EQ(StringCRC32("abc"), 0xCADBBE3Du);
  EXPECT_EQ(StringCRC32(""), 0xFFFFFFFFu);
  EXPECT_EQ(StringCRC32("123456789"), ~0xCBF43926u);
  EXPECT_EQ(StringCRC32("abc\0def"s), 0xCADBBE3Du);  // a zero-terminated text ends at its zero
}

TEST(ChecksumTest, StreamCRC32CoversEveryByteOfTheStream) {
  TMemoryStream stream;
  EXPECT_EQ(StreamCRC32(stream), 0xFFFFFFFFu);
  const std::string bytes = "abc\0def"s;
  stream.WriteBuffer(bytes.data(), bytes.size());
  stream.SetPosition(2);  // the position does not matter
  EXPECT_EQ(StreamCRC32(stream), ~0xD8860390u);
  EXPECT_NE(StreamCRC32(stream), StringCRC32("abc"));
}

// ---- folders and files ----

// A temporary home, with the settings store and the XDG variables pointed
// into it; restored afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_.emplace("textutil");
    home_->Unset("FISCORA_TEST_FOLDER");
    root_ = home_->Home();
  }

  void TearDown() override { home_.reset(); }

  void WriteUserDirs(const std::string& content) { std::ofstream(home_->Config() / "user-dirs.dirs") << content; }

  static void WriteShellFolder(const std::string& key, const std::string& name, platform::RegType type,
                               const std::string& value) {
    auto& store = platform::RegistryStore::ForHive(platform::Hive::CurrentUser);
    const std::string path = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\" + key;
    ASSERT_TRUE(store.CreateKey(path));
    ASSERT_TRUE(store.SetValue(path, name, platform::RegValue{type, value + '\0'}));
  }

  std::optional<platform::testing::TempHome> home_;
  fs::path root_;
};

TEST_F(FolderTest, ExpandEnvironmentReplacesSetVariablesOnly) {
  home_->Set("FISCORA_TEST_FOLDER", "/srv/data");
  EXPECT_EQ(ExpandEnvironment("%FISCORA_TEST_FOLDER%/returns"), "/srv/data/returns");
  EXPECT_EQ(ExpandEnvironment("%FISCORA_NOT_SET%/x"), "%FISCORA_NOT_SET%/x");
  EXPECT_EQ(ExpandEnvironment("100%"), "100%");
  EXPECT_EQ(ExpandEnvironment("%FISCORA_NOT_SET%FISCORA_TEST_FOLDER%"), "%FISCORA_NOT_SET/srv/data");
}

TEST_F(FolderTest, PersonalFolderFollowsXdgDocuments) {
  // Nothing configured: ~/Documents.
  EXPECT_EQ(PersonalFolder(), (root_ / "Documents").string());

  // The environment variable when the user-dirs file does not set it.
  home_->Set("XDG_DOCUMENTS_DIR", "/from/environment");
  EXPECT_EQ(PersonalFolder(), "/from/environment");

  // The user-dirs file wins over the environment; "$HOME" is the home folder.
  WriteUserDirs("# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers \\\"2003\\\"\"\n");
  EXPECT_EQ(PersonalFolder(), (root_ / "Papers \"2003\"").string());
  EXPECT_EQ(UserDataFolder(), (root_ / "Papers \"2003\"").string() + "/My Caprisa Data/");

  WriteUserDirs("XDG_DOCUMENTS_DIR=\"/absolute/docs/\"\n");
  EXPECT_EQ(PersonalFolder(), "/absolute/docs");

  // A relative path in the file is not usable.
  WriteUserDirs("XDG_DOCUMENTS_DIR=\"docs\"\n");
  EXPECT_EQ(PersonalFolder(), "/from/environment");
}

TEST_F(FolderTest, ShellFolderValuesInTheSettingsStoreWin) {
  WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
  EXPECT_EQ(ShellFolderPath("Personal", "/default"), "/default");

  WriteShellFolder("Shell Folders", "Personal", platform::RegType::String, "/plain/personal");
  EXPECT_EQ(PersonalFolder(), "/plain/personal");

  // "User Shell Folders" comes first, with environment variables expanded.
  home_->Set("FISCORA_TEST_FOLDER", "/expanded");
  WriteShellFolder("User Shell Folders", "Personal", platform::RegType::ExpandString, "%FISCORA_TEST_FOLDER%/mine");
  EXPECT_EQ(PersonalFolder(), "/expanded/mine");

  // An empty value falls through to the next place.
  WriteShellFolder("User Shell Folders", "Personal", platform::RegType::ExpandString, "");
  EXPECT_EQ(PersonalFolder(), "/plain/personal");
  EXPECT_EQ(ShellFolderPath("NoSuchFolder", "/default"), "/default");
}

TEST_F(FolderTest, ForceFoldersCreatesEveryMissingFolderOfAnAbsolutePath) {
  const fs::path deep = root_ / "a" / "b" / "c";
  EXPECT_TRUE(ForceFolders(deep.string(), true));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(ForceFolders(deep.string() + "/", false));  // existing folders, trailing "/"

  EXPECT_FALSE(ForceFolders("relative/path", true));  // no exception: nothing is tried
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_FALSE(ForceFolders("", true));

  // A file in the way cannot become a folder.
  std::ofstream(root_ / "file") << "x";
  const std::string blocked = (root_ / "file" / "sub").string();
  EXPECT_FALSE(ForceFolders(blocked, false));
  try {
    ForceFolders(blocked, true);
    FAIL() << "expected an exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Unable to create directory: \"" + blocked + "\"");
  }
}

TEST_F(FolderTest, RenameToExtensionReplacesAnOlderBackup) {
  const fs::path file = root_ / "client.S03";
  const fs::path backup = root_ / "client.803";
  std::ofstream(file) << "current";
  std::ofstream(backup) << "old backup";
  EXPECT_TRUE(RenameToExtension(file.string(), ".803"));
  EXPECT_FALSE(fs::exists(file));
  std::ifstream in(backup);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "current");

  EXPECT_FALSE(RenameToExtension((root_ / "missing.S03").string(), ".803"));
  // Renaming to the extension the file already has keeps the file.
  EXPECT_TRUE(RenameToExtension(backup.string(), ".803"));
  EXPECT_TRUE(fs::exists(backup));
}

TEST(ExtractBaseNameTest, FolderAndExtensionRemoved) {
  EXPECT_EQ(ExtractBaseName("/home/user/Smith John.S03"), "Smith John");
  EXPECT_EQ(ExtractBaseName("C:\\Data\\client.903"), "client");
  EXPECT_EQ(ExtractBaseName("archive.tar.gz"), "archive.tar");
  EXPECT_EQ(ExtractBaseName("/folder.d/noextension"), "noextension");
}

}  // namespace
