// Text routines of the calculation module: plain functions without state;
// texts are Windows-1252 bytes and letter case follows the fixed
// Windows-1252 tables, never the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Carriage returns and line feeds become single blanks (none at the start and
// none after a blank); the output is cut after MaxLength characters (negative:
// no limit) and "..." is appended when input was left over.
std::string MakeOneLine(std::string_view text, int maxLength);

// The text without any carriage return or line feed.
std::string RemoveLineBreaks(std::string_view text);

// The text without carriage returns, blanks and "-".
std::string StripBlanksAndHyphens(std::string_view text);

// The text without any of the characters . / : < > \ (so it can serve as a
// file name).
std::string StripPathChars(std::string_view text);

// "Last, First Initial" when both names are given, "LastFirst Initial" when
// one is, each without trailing blanks; Default when both names are empty.
std::string FormatPersonName(std::string_view lastName, std::string_view firstName, std::string_view initial,
                             std::string_view defaultName);
// The default name of a client whose names are both empty.
inline constexpr char kNoPersonName[] = "<NoName>";

// The number formed by the characters of Text at the positions where Mask has
// "#" (over the shorter of the two); 0 when one of them is not a digit or the
// number does not fit 64 bits.
std::int64_t ReadMaskDigits(std::string_view mask, std::string_view text);

// The mask with its "#" positions filled from the right with the decimal
// digits of Number (of its magnitude when negative); positions left over get
// "0", digits beyond the positions are dropped; other characters stay.
std::string FillMaskDigits(std::string_view mask, std::int64_t number);

// The text with the number formed by all its digits increased by 1 and written
// back into the same digit positions, so "Copy 9" gives "Copy 0".
std::string IncrementTextNumber(std::string_view text);

// The code of the first entry of a packed value list (entries of a code byte,
// a caption and a zero byte, ended by an entry with an empty caption) whose
// caption equals Text, both folded with FoldAccentsUpper; -1 when none
// matches or when the list or the text is missing (empty). Reading never
// goes past the end of List.
int FindPackedTextExact(std::string_view list, std::string_view text);
