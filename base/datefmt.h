// Date and time formatting in English or French, and small calendar helpers.
//
// Dates are day counts from 30 December 1899 with the time of day as the
// fraction (a double). Month and day names follow the language argument or
// the program's language, never the process locale; separators, the
// locale's own date and time formats and the AM/PM texts come from
// UserLocaleFormats().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The date and time of DateTime laid out by Format (empty means "c"). Names
// come from the French tables when LanguageID is not 0 and
// SameLanguageID(LanguageID, 3084) holds, or when LanguageID is 0 and
// UserLocaleIsFrench() holds; otherwise from the English ones. Elements
// (letters in any case): c; d dd ddd dddd ddddd dddddd; e ee g gg (era);
// m mm mmm mmmm ("m" right after an "h" element means minutes); yy yyyy;
// h hh; n nn; s ss; z zzz; t tt; am/pm a/p ampm; aaa aaaa; "/" and ":" the
// locale's separators; quoted texts copied; any other character copied.
// Nested formats (c, ddddd, t ...) are expanded at most two levels deep and
// the result holds at most 256 characters. A value that is not finite or
// lies outside the years 1 to 9999 shows zeros and empty names.
std::string FormatDateTimeLang(std::string_view format, double dateTime, std::uint16_t languageId);

// The days of the month, leap years included; 31 for a month outside 1 to 12.
std::int32_t MonthLength(std::int32_t year, std::int32_t month);

// The day number of the first day of the month after the date's month.
std::int32_t StartOfNextMonth(std::int32_t date);

// The text's positive integer year: 0 when the text is not a positive
// integer; 100 or more unchanged; below 100 placed in the hundred years
// that begin with Pivot (Pivot <= result < Pivot + 100).
std::int32_t ExpandTwoDigitYear(std::string_view text, std::int32_t pivot);

// "hh:mm:ss" of a count of seconds (hours not limited to 24).
std::string SecondsToHMS(std::int32_t seconds);
