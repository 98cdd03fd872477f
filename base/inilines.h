// The lines of a settings (INI) text file, as every reader of such files in
// the program takes them: one rule for line ends, section headers, entries
// and comments, so a file reads the same through each class.
//
// Lines end at CR LF, LF or a lone CR. A line is trimmed of blanks first; an
// empty one, or one that begins with ";", says nothing. "[Name]" (the
// brackets first and last) is a section header, its name trimmed; a line
// that holds "=" is an entry, its name and value trimmed; any other line is
// text ("[a" among them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TIniLineKind { Blank, Section, Entry, Text };

struct TIniLine {
  TIniLineKind Kind = TIniLineKind::Blank;
  std::string Name;   // a header's section name, an entry's value name, a text line
  std::string Value;  // an entry's value
};

// The text's lines without their ends.
std::vector<std::string_view> SplitIniLines(std::string_view text);
// The line ending the text uses first ("\n" when it has none).
std::string_view IniLineEnd(std::string_view text);
TIniLine ParseIniLine(std::string_view line);
