// The value rules of the filing document: how amounts, texts, dates and
// whole numbers become element values. Texts are Windows-1252 (a length
// counts characters); the whole document is converted to UTF-8 after it is
// written. Numbers use "." and no grouping whatever the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/amount.h"

// An amount element's value (rule A): nothing for exactly 0 unless Forced;
// else the value rounded to the penny (halves away from zero) with two
// decimals and a leading "-" when negative, "0.00" for a negative value
// where negatives are not allowed and for one that rounds to zero.
std::optional<std::string> AmountValue(Amount value, bool allowNegative, bool forced);

// The text with the characters an XML document may not hold dropped
// (controls other than tab, CR and LF) and the five special characters
// escaped, each once.
std::string EscapedValue(std::string_view text);

// A text element's value (rule T): line breaks deleted, leading and
// trailing blanks and controls removed, then EscapedValue; nothing when
// that leaves the text empty.
std::optional<std::string> TextValue(std::string_view text);

// The pieces of a long text (rule S): the whole text when it has at most
// Width characters, else its first MaxCount pieces of Width characters (the
// last piece holding the rest), the remainder dropped.
std::vector<std::string> SplitTextPieces(std::string_view text, int maxCount, int width);

// The parts of Text between Delimiters (a delimiter appended first), at most
// MaxCount of them, in order; empty parts included.
std::vector<std::string> SplitText(std::string_view text, int maxCount, char delimiter);

// The date of a date field (a day count × 10,000) as "yyyy-mm-dd"; nothing
// when the day count is not above 0 or lies beyond the year 9999.
std::optional<std::string> DateValue(Amount dateField);

// The integer part of an amount (cut toward zero) in decimal.
std::string WholeNumberValue(Amount value);

// An amount in the general number format: the integer part and, when the
// value has a fraction, "." and its digits without trailing zeros ("3",
// "2.5").
std::string GeneralNumberValue(Amount value);
