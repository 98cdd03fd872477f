// One file read through both settings classes: the direct one (TIniFile,
// over privateprofile) and the one held in memory (TMemIniFile) take every
// line by the same rules.
#include <gtest/gtest.h>

#include <string>

#include "base/inifile.h"
#include "base/meminifile.h"
#include "settingstest.h"

namespace {

using IniLinesTest = SettingsTest;

struct LineCase {
  const char* text;
  const char* section;
  const char* name;
  const char* value;  // what both classes read; "?" when nothing is found
};

const LineCase kLineCases[] = {
    {"[A]\nx=1\n", "A", "x", "1"},
    {"[A]\r\nx=1\r\n", "A", "x", "1"},
    {"[A]\rx=1\r", "A", "x", "1"},                // lone CR line ends
    {"  [ A ]  \n  x  =  1  \n", "A", "x", "1"},  // blanks around names and values
    {"[a\nx=1\n", "a", "x", "?"},                 // no closing bracket: no section
    {"[A]\n[a\nx=1\n", "A", "x", "1"},            // ... and the entry stays in [A]
    {"[A] trailing\nx=1\n", "A", "x", "?"},       // text after the bracket: no section
    {"[A]\n; x=1\nx=2\n", "A", "x", "2"},         // a comment line says nothing
    {"[A]\nx\nx=3\n", "A", "x", "3"},             // a line without "=" is no entry
    {"x=1\n[A]\ny=2\n", "", "x", "?"},            // entries before any section
    {"[A]\nx=a=b\n", "A", "x", "a=b"},            // the first "=" parts name and value
    {"[A]\n=v\n", "A", "", "v"},                  // an empty name
    {"[A]\nx=1", "A", "x", "1"},                  // no line end at the end
    {"[A]\r\n\r\nx=1\r\n", "A", "X", "1"},        // blank lines; names ignore case
};

TEST_F(IniLinesTest, BothClassesReadEachLineAlike) {
  for (const LineCase& line : kLineCases) {
    const auto file = Path("lines.ini");
    WriteText(file, line.text);
    TIniFile direct(file.string());
    TMemIniFile memory(file.string());
    EXPECT_EQ(direct.ReadString(line.section, line.name, "?"), line.value) << "TIniFile: " << line.text;
    EXPECT_EQ(memory.ReadString(line.section, line.name, "?"), line.value) << "TMemIniFile: " << line.text;
  }
}

}  // namespace
