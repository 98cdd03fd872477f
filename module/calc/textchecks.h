// Checks on the byte texts of a return (Windows-1252; "blank" is the
// character 32) that the calculation, the audit and the filing document
// share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Occurrences of Ch in Text, up to its first zero byte.
std::int32_t CountChar(std::string_view text, char ch);
bool IsEmptyText(std::string_view text);
// True when every text is empty (and for no texts).
bool AllEmpty(std::span<const std::string> texts);
bool IsTooLong(std::string_view text, std::int64_t maxLength);
// With AnyMode: whether any of Chars occurs in Text; without: whether all
// do. False for an empty Text or empty Chars.
bool ContainsChars(std::string_view text, std::string_view chars, bool anyMode);
// No blank and exactly one at-sign.
bool IsValidEmailAddress(std::string_view text);
// True for an empty text; else the first character and every character
// after a blank must be a capital A to Z (a blank may end the text).
bool IsCapitalised(std::string_view text);
// Walks Text against Layout: a digit passes where the layout holds 0, any
// other character where it does not. A character beyond the layout fails;
// the caller checks the length.
bool MatchLayout(std::string_view text, std::span<const std::uint8_t> layout);
// A National Insurance number: two non-digits, six digits and one non-digit;
// or, in 8 characters, two non-digits and six digits, or (when the first
// character is "9" or below) two digits, one non-digit and five digits.
bool IsValidNINumber(std::string_view text);
