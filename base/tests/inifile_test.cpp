/*
 * Checks TIniFile against real files in the folder that the SettingsTest fixture supplies through
 * Path. Some tests write raw text and read it through the class; others change it through the
 * class and compare the text on disk. That comparison directly after a write shows that changes
 * reach the file without a call to UpdateFile.
 */
#include "base/inifile.h"

#include <gtest/gtest.h>

#include "settingstest.h"

namespace {

using IniFileTest = SettingsTest;

// Copies the list into a vector so that a whole list can be compared in one expectation.
std::vector<std::string> Lines(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

TEST_F(IniFileTest, ReadsNamesIgnoringCaseFirstOccurrenceAndQuotes) {
  WriteText(Path("f.ini"),
            "; endpoints\r\n"
            "[Gateway]\r\n"
            "  Submit = https://example.test/submit  \r\n"
            "Quoted=\"  spaced  \"\r\n"
            "Single='x'\r\n"
            "Empty=\r\n"
            "submit=ignored\r\n"
            "[gateway]\r\n"
            "Other=1\r\n");
  TIniFile ini(Path("f.ini").string());
  EXPECT_EQ(ini.ReadString("GATEWAY", "SUBMIT", "?"), "https://example.test/submit");
  EXPECT_EQ(ini.ReadString("Gateway", "Quoted", "?"), "  spaced  ");
  EXPECT_EQ(ini.ReadString("Gateway", "Single", "?"), "x");
  EXPECT_EQ(ini.ReadString("Gateway", "Empty", "?"), "");
  EXPECT_EQ(ini.ReadString("Gateway", "Other", "?"), "?");  // only the first section counts
  EXPECT_EQ(ini.ReadString("Missing", "x", "dflt"), "dflt");
  EXPECT_EQ(TIniFile(Path("none.ini").string()).ReadString("a", "b", "dflt"), "dflt");

  TStringList list;
  // Both spellings are listed, although lookups use only the first section of that name. Each of
  // these calls replaces what the list held before.
  ini.ReadSections(list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Gateway", "gateway"}));
  ini.ReadSection("gateway", list);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"Submit", "Quoted", "Single", "Empty", "submit"}));
  ini.ReadSectionValues("Gateway", list);
  EXPECT_EQ(list.Strings(0), "Submit=https://example.test/submit");
  // The values are looked up by name, so the repeated key shows the first key's value and not its
  // own "ignored".
  EXPECT_EQ(list.Strings(4), "submit=https://example.test/submit");
}

TEST_F(IniFileTest, LongValuesAreCutTo2047Characters) {
  TIniFile ini(Path("long.ini").string());
  ini.WriteString("S", "v", std::string(3000, 'x'));
  EXPECT_EQ(ini.ReadString("S", "v", "").size(), 2047u);
}

TEST_F(IniFileTest, WritesChangeOneLineAndKeepTheRest) {
  const auto file = Path("w.ini");
  WriteText(file, "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  TIniFile ini(file.string());
  ini.WriteString("a", "X", "10");  // existing value, stored spelling kept
  // The new line goes before the blank line that separates the sections, not after it.
  ini.WriteString("A", "z", "3");   // new value after the section's last line
  ini.WriteString("C", "w", "4");   // new section at the end
  EXPECT_EQ(ReadText(file), "; keep me\r\n[A]\r\nx=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n");

  ini.DeleteKey("A", "x");
  ini.DeleteKey("A", "nothing");  // no error
  ini.EraseSection("b");
  ini.EraseSection("never there");
  // Erasing takes the header, its values and the blank line after them, so just one blank line
  // remains before [C].
  EXPECT_EQ(ReadText(file), "; keep me\r\n[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
  EXPECT_TRUE(ini.SectionExists("c"));
  EXPECT_FALSE(ini.SectionExists("B"));
  ini.UpdateFile();
  EXPECT_EQ(ini.ReadInteger("C", "W", 0), 4);
}

// The missing folder is not created, so the write fails. EraseSection raises the same exception,
// while DeleteKey passes silently.
TEST_F(IniFileTest, UnwritableFileRaisesUnableToWrite) {
  const std::string file = Path("missing-folder/x.ini").string();
  TIniFile ini(file);
  try {
    ini.WriteString("S", "k", "v");
    FAIL() << "expected EIniFileException";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + file);
  }
  EXPECT_THROW(ini.EraseSection("S"), EIniFileException);
  EXPECT_NO_THROW(ini.DeleteKey("S", "k"));
}

TEST_F(IniFileTest, LineBreaksCannotAddLinesToTheFile) {
  const auto file = Path("inject.ini");
  TIniFile ini(file.string());
  ini.WriteString("S", "url", "https://a.test");
  // The text is refused before anything is written, so the earlier value survives and no second
  // section appears.
  EXPECT_THROW(ini.WriteString("S", "url", "x\r\n[Other]\r\nurl=https://evil.test"), EIniFileException);
  EXPECT_THROW(ini.WriteString("S", "a\nb", "1"), EIniFileException);
  EXPECT_EQ(ini.ReadString("S", "url", ""), "https://a.test");
  TStringList sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections.Count(), 1);
}

}  // namespace
