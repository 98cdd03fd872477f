/*
 * Checks the settings file held in memory: how text is loaded, which of several equal names is
 * found, how changes are written back, and the checksum over the content. Lookups ignore case and
 * take the later of two equal sections or names, so removing that one uncovers the earlier.
 * Changes stay in memory until UpdateFile writes the whole file. Most tests compare the lists the
 * class fills, turned into vectors, and the file tests read the result back from disk.
 */
#include "base/meminifile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/crc32.h"
#include "settingstest.h"

namespace {

using MemIniFileTest = SettingsTest;

// Copies the list into a vector so that one comparison covers count, order and text, and a failure
// prints both sides.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

// 0xCBF43926 is the published check value of CRC-32 for these nine digits. CRC32Update does only
// the step for one byte, so the caller supplies the starting value and the final inversion.
TEST(Crc32Test, TableStepIsTheStandardCrc) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : std::string("123456789")) crc = CRC32Update(static_cast<std::uint8_t>(c), crc);
  EXPECT_EQ(~crc, 0xCBF43926u);
}

TEST_F(MemIniFileTest, LoadTrimsSkipsAndKeepsLinesAsTheRulesSay) {
  // Mixes CRLF, LF and lone CR line ends in one file, and opens with an entry that belongs to no
  // section and is therefore lost.
  WriteText(Path("a.ini"),
            "orphan=1\r\n"
            "  ; comment\n"
            "[ Main ]\r\n"
            "  Width  =  640  \n"
            "\n"
            "free text line  \n"
            "=novalue\n"
            "[Main]\n"
            "Width=800\n"
            "[Other]\r"
            "Name=x\n");
  TMemIniFile ini(Path("a.ini").string());
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(Lines(sections), (std::vector<std::string>{"Main", "Main", "Other"}));
  // The later of two sections of one name is found.
  EXPECT_EQ(ini.ReadString("main", "width", "?"), "800");
  EXPECT_EQ(ini.ReadString("Other", "NAME", "?"), "x");
  EXPECT_EQ(ini.ReadString("Orphan", "orphan", "none"), "none");

  // The earlier "Main" section's lines, trimmed; a line without "=" unchanged
  // (after trimming) and with an empty name.
  TMemIniFile reread(Path("a.ini").string());
  reread.EraseSection("Main");  // removes the later one
  TStringList values;
  reread.ReadSectionValues("Main", values);
  EXPECT_EQ(Lines(values), (std::vector<std::string>{"Width=640", "free text line", "=novalue"}));
  TStringList names;
  reread.ReadSection("Main", names);
  // The names list keeps one item per line, so the line without "=" and the line that begins with
  // it both give an empty name.
  EXPECT_EQ(Lines(names), (std::vector<std::string>{"Width", "", ""}));
  EXPECT_EQ(reread.ReadString("Main", "", "?"), "novalue");
}

TEST_F(MemIniFileTest, SameNameTwiceReadsAndOverwritesTheLaterLine) {
  WriteText(Path("dup.ini"), "[S]\nKey=first\nkey=second\n");
  TMemIniFile ini(Path("dup.ini").string());
  EXPECT_EQ(ini.ReadString("S", "KEY", ""), "second");
  // The write replaces the whole later line, including the spelling of its name: "key=second"
  // becomes "Key=third", and the first line is untouched.
  ini.WriteString("S", "Key", "third");
  TStringList values;
  ini.ReadSectionValues("S", values);
  EXPECT_EQ(Lines(values), (std::vector<std::string>{"Key=first", "Key=third"}));
  // Deletes just the later line, which makes "first" readable again.
  ini.DeleteKey("S", "key");
  EXPECT_EQ(ini.ReadString("S", "key", ""), "first");
}

TEST_F(MemIniFileTest, WritesAddSectionsAndLinesAtTheEnd) {
  TMemIniFile ini("");
  ini.WriteString("B", "one", "1");
  ini.WriteString("A", "two", "2");
  ini.WriteString("b", "three", "3");
  // Finds "one" whatever the case and rewrites it in place, so it stays ahead of "three" but takes
  // the new spelling.
  ini.WriteString("B", "ONE", "uno");
  TStringList list;
  ini.ReadSections(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"B", "A"}));
  ini.ReadSectionValues("B", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"ONE=uno", "three=3"}));
  EXPECT_TRUE(ini.SectionExists("a"));
  EXPECT_TRUE(ini.ValueExists("a", "TWO"));
  EXPECT_FALSE(ini.ValueExists("a", "one"));
  ini.EraseSection("a");
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ini.ReadString("A", "two", "gone"), "gone");
  // An empty section does not "exist" for the base rule.
  ini.WriteString("E", "k", "v");
  ini.DeleteKey("E", "k");
  // The emptied section is still held in memory. The checksum test relies on the same state when
  // it finds the name's bytes still counted.
  EXPECT_FALSE(ini.SectionExists("E"));
}

TEST_F(MemIniFileTest, NothingIsWrittenBeforeUpdateFileThenItRoundTrips) {
  const std::string file = Path("round.ini").string();
  {
    TMemIniFile ini(file);
    ini.WriteString("Window", "Left", "10");
    ini.WriteInteger("Window", "Top", -20);
    ini.WriteBool("Options", "Sound", true);
    ini.WriteString("Options", "Name", "caf\xE9 = bar");
    EXPECT_FALSE(std::filesystem::exists(file));
    ini.UpdateFile();
  }
  // A blank line follows each section, the last one included. The byte E9 must pass through
  // unconverted, and the value may hold " = " because only the first "=" splits a line.
  EXPECT_EQ(ReadText(file), "[Window]\nLeft=10\nTop=-20\n\n[Options]\nSound=1\nName=caf\xE9 = bar\n\n");
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // Only the owner may read or write the settings file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  TMemIniFile reread(file);
  EXPECT_EQ(reread.ReadInteger("window", "top", 0), -20);
  EXPECT_TRUE(reread.ReadBool("OPTIONS", "sound", false));
  EXPECT_EQ(reread.ReadString("Options", "Name", ""), "caf\xE9 = bar");
}

TEST_F(MemIniFileTest, FailedUpdateRaisesAndKeepsTheLastGoodFile) {
  const std::string missingFolder = Path("no/such/folder/x.ini").string();
  TMemIniFile nowhere(missingFolder);
  nowhere.WriteString("S", "k", "v");
  try {
    nowhere.UpdateFile();
    FAIL() << "expected EIniFileException";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + missingFolder);
  }

  // A file that cannot be read is refused at once rather than overwritten later.
  const auto folder = Path("afolder");
  std::filesystem::create_directory(folder);
  // A folder stands in for a file that exists but cannot be read. The constructor itself throws,
  // so no object is left whose UpdateFile could replace it.
  EXPECT_THROW(TMemIniFile{folder.string()}, EIniFileException);
}

TEST_F(MemIniFileTest, ContentCrcCoversNamesAndLinesWithoutSeparators) {
  TMemIniFile ini("");
  EXPECT_EQ(ini.ContentCRC(), 0xFFFFFFFFu);

  // An empty section changes it only by the name's bytes.
  ini.WriteString("Sec", "k", "v");
  // Removes the only entry but leaves the section, whose name then is all the checksum sees.
  ini.DeleteKey("Sec", "k");
  std::uint32_t expected = 0xFFFFFFFFu;
  for (char c : std::string("Sec")) expected = CRC32Update(static_cast<std::uint8_t>(c), expected);
  EXPECT_EQ(ini.ContentCRC(), expected);

  // No final inversion: the complement of the standard CRC-32 of the bytes.
  ini.WriteString("Sec", "a", "1");
  ini.WriteString("T", "b", "2");
  std::uint32_t crc = 0xFFFFFFFFu;
  // The bytes are "Sec", "a=1", "T" and "b=2" run together. Brackets and line ends add nothing,
  // while the "=" inside an entry counts.
  for (char c : std::string("Seca=1Tb=2")) crc = CRC32Update(static_cast<std::uint8_t>(c), crc);
  EXPECT_EQ(ini.ContentCRC(), crc);

  // Equal content gives equal values; a changed value does not.
  TMemIniFile other("");
  other.WriteString("Sec", "a", "1");
  other.WriteString("T", "b", "2");
  EXPECT_EQ(other.ContentCRC(), ini.ContentCRC());
  other.WriteString("T", "b", "3");
  EXPECT_NE(other.ContentCRC(), ini.ContentCRC());
}

}  // namespace
