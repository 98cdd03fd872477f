// The mapping of accounting line items to lines of the return: the text
// file "BUSTAXCA.SCD" of the installation, one entry a line:
//   <key> <code> <text>
// Lines end at CR or LF. Only lines that start with a digit and do not hold
// "End Form" are entries. Key is the first token as an integer (0 when it
// is not one), Code the second token, Text the rest of the line trimmed; a
// text usually starts with the 4-digit number of the return's line. A token
// is a run of name characters (digits, letters, "_", the accented letters)
// or one other character, after blanks and tabs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

inline constexpr char kSCDMappingFileName[] = "BUSTAXCA.SCD";

struct TSCDItem {
  std::int32_t Key = 0;
  std::string Code;
  std::string Text;
};

// The entries by key; of entries with one key the first counts.
using TSCDMapping = std::map<std::int32_t, TSCDItem>;

TSCDMapping ParseSCDMapping(std::string_view text);

// The target line of an item: the number in the first four characters of
// its entry's text when that text starts with a digit (0 when they are not
// a number); otherwise, with no entry or a text that starts otherwise, the
// item's own mapping number.
std::int32_t TargetOf(const TSCDMapping& mapping, std::int32_t scdNumber);
