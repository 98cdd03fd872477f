/*
 * Parses single lines of the audit sources into plain structures, with no knowledge of files or of
 * other lines. A definition line is cut into columns, each handed to the parser for its kind:
 * number, identifier, field marks or quoted text. Resource lines are told apart by their first
 * word and share the number and text parsers. Any fault leaves as ELineFault, so a caller gets a
 * complete structure or none.
 */
#include "tools/lib/auditdata/auditline.h"

#include <charconv>
#include <limits>

#include "framework/fieldref.h"
#include "platform/cp1252.h"
#include "platform/trim.h"

namespace auditdata::detail {

namespace {

// The column message in ParseDefinitionLine spells out this count and the column names, so they
// change together.
constexpr int kColumns = 6;
// Highest category a definition may default to: the audit marks forms with
// category bits below 32.
constexpr std::uint32_t kMaxCategory = 31;
// A place count beyond this is a typing error, not a resource.
constexpr std::uint32_t kMaxPlaces = 65536;

[[noreturn]] void Fail(const std::string& reason) { throw ELineFault(reason); }

// Audit source lines keep other controls as data.
std::string_view Trim(std::string_view text) { return platform::Trim(text, " \t"); }

// Reads a decimal number from 0 to max, with blanks allowed around it; what names the value in the
// error message.
std::uint32_t ParseNumber(std::string_view text, const char* what, std::uint32_t max) {
  text = Trim(text);
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Comparing ptr with end refuses trailing characters: "12x" stops after 12. A minus sign does
  // not match an unsigned value, and a number too large for 32 bits comes back as an error.
  if (text.empty() || text.front() == '+' || error != std::errc() || ptr != end || value > max) {
    Fail(std::string("bad ") + what + " \"" + std::string(text) + "\" (a whole number from 0 to " +
         std::to_string(max) + " is expected)");
  }
  return value;
}

// Accepts ASCII letters, digits and underscores with a letter first, whatever the locale.
bool IsIdentifier(std::string_view text) {
  if (text.empty()) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(text.front())) return false;
  for (char c : text) {
    if (!letter(c) && !digit(c) && c != '_') return false;
  }
  return true;
}

// The text between the double quotes that open and close the column,
// converted to Windows-1252; inner quotes are kept as they stand.
std::string ParseQuotedText(std::string_view column, const char* what) {
  column = Trim(column);
  // The size test matters for a lone quote, which is both first and last character and would make
  // the length below wrap around.
  if (column.size() < 2 || column.front() != '"' || column.back() != '"') {
    Fail(std::string("the ") + what + " must stand between double quotes");
  }
  const std::string_view utf8 = column.substr(1, column.size() - 2);
  if (utf8.empty()) Fail(std::string("the ") + what + " is empty");
  std::string text = platform::cp1252::FromUtf8(utf8);
  // Converting back reveals loss: é goes from C3 A9 to E9 and returns unchanged, while a character
  // replaced on the way would differ.
  if (platform::cp1252::ToUtf8(text) != utf8) {
    Fail(std::string("the ") + what + " is not valid UTF-8 or holds a character Windows-1252 cannot store");
  }
  for (char c : text) {
    // Without the cast, a signed char such as E9 would be -23 and count as a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      Fail(std::string("the ") + what + " holds a control character");
    }
  }
  // Measured after conversion, so the limit of 32767 counts Windows-1252 bytes, not UTF-8 ones.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    Fail(std::string("the ") + what + " is longer than a stored text can be");
  }
  return text;
}

// A lone dash means no fields; an empty column is refused so that a forgotten entry is noticed.
std::vector<FieldMark> ParseMarks(std::string_view column) {
  column = Trim(column);
  if (column == "-") return {};
  if (column.empty()) Fail("the marks column is empty (write - for no fields)");
  std::vector<FieldMark> marks;
  while (true) {
    const std::size_t comma = column.find(',');
    marks.push_back(ParseFieldMark(column.substr(0, comma)));
    // Must come before the removal: npos + 1 is 0, so nothing would be removed and the loop would
    // not end. After a trailing comma the empty rest is refused as a bad field.
    if (comma == std::string_view::npos) break;
    column.remove_prefix(comma + 1);
  }
  return marks;
}

}  // namespace

// A # counts only as the first character after blanks; later in a line it is data.
bool IsIgnoredLine(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == '#';
}

// For Tax.S[3] the bracket is at 5, the group part Tax.S loses its suffix and gives Tax as a text
// field, and the index is 3. Without a suffix the field is a number.
FieldMark ParseFieldMark(std::string_view text) {
  text = Trim(text);
  const std::string shown = "\"" + std::string(text) + "\"";
  const std::size_t open = text.find('[');
  // An empty text has no bracket, so the first test spares back() from being called on it.
  if (open == std::string_view::npos || text.back() != ']') {
    Fail("bad field " + shown + " (Group[i], Group.S[i] or Group.B[i] is expected)");
  }
  std::string_view group = text.substr(0, open);
  FieldMark mark;
  mark.kind = kQRefNumber;
  // More than two characters are required so that a name remains once the suffix is cut.
  if (group.size() > 2 && group[group.size() - 2] == '.') {
    const char kind = group.back();
    if (kind == 'S') {
      mark.kind = kQRefText;
    } else if (kind == 'B') {
      mark.kind = kQRefChoice;
    } else {
      Fail("bad field kind in " + shown + " (.S for a text, .B for a choice)");
    }
    group.remove_suffix(2);
  }
  if (!IsIdentifier(group)) Fail("bad group name in field " + shown);
  mark.group = std::string(group);
  const std::string_view index = text.substr(open + 1, text.size() - open - 2);
  mark.field = static_cast<std::int16_t>(ParseNumber(index, "field index", std::numeric_limits<std::int16_t>::max()));
  return mark;
}

DefinitionLine ParseDefinitionLine(std::string_view line) {
  std::string_view columns[kColumns];
  std::string_view rest = line;
  // Only the first five bars separate columns; the rest is the message text, so "a|b" keeps its
  // bar.
  for (int i = 0; i < kColumns - 1; ++i) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
      Fail("expected 6 columns separated by | (number | name | mask | category | marks | \"text\"), found " +
           std::to_string(i + 1));
    }
    columns[i] = rest.substr(0, bar);
    rest.remove_prefix(bar + 1);
  }
  columns[kColumns - 1] = rest;

  DefinitionLine definition;
  definition.number =
      static_cast<std::int32_t>(ParseNumber(columns[0], "message number", std::numeric_limits<std::int32_t>::max()));
  const std::string_view name = Trim(columns[1]);
  if (!IsIdentifier(name)) Fail("bad message name \"" + std::string(name) + "\"");
  definition.name = std::string(name);
  definition.mask = static_cast<std::uint16_t>(ParseNumber(columns[2], "division mask", 0xFFFF));
  definition.category = static_cast<std::uint8_t>(ParseNumber(columns[3], "category", kMaxCategory));
  definition.marks = ParseMarks(columns[4]);
  definition.text = ParseQuotedText(columns[5], "message text");
  return definition;
}

ResourceLine ParseResourceLine(std::string_view line) {
  line = Trim(line);
  const std::size_t blank = line.find_first_of(" \t");
  const std::string_view keyword = line.substr(0, blank);
  // The npos case needs its own branch: npos + 1 is 0 and would return the keyword again as its
  // argument.
  const std::string_view rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  ResourceLine result;
  if (keyword == "places") {
    result.kind = ResourceLine::Kind::Places;
    result.value = static_cast<std::int32_t>(ParseNumber(rest, "place count", kMaxPlaces));
    if (result.value == 0) Fail("the place count must be at least 1");
    return result;
  }
  if (keyword == "caption") {
    // Trimmed first, since extra blanks after the keyword would otherwise make the bit column
    // empty.
    const std::string_view args = Trim(rest);
    const std::size_t space = args.find_first_of(" \t");
    if (space == std::string_view::npos) Fail("expected: caption BIT \"TEXT\"");
    result.kind = ResourceLine::Kind::Caption;
    result.value = static_cast<std::int32_t>(ParseNumber(args.substr(0, space), "category bit", 15));
    result.text = ParseQuotedText(args.substr(space + 1), "caption");
    return result;
  }
  Fail("unknown line \"" + std::string(keyword) + "\" (places or caption is expected)");
}

}  // namespace auditdata::detail
