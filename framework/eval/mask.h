// Picture masks: which character may be typed at each position of a field,
// how its case is forced, which characters are fixed separators, and how
// dates are written and read. The entry control calls these for each
// keystroke; the module uses them to format stored values for display and
// print (the FORMAT function, formatted texts of fields).
//
// Mask characters:
// - literals: blank ( ) , - / : |  stand unchanged, "/" as the user's date
//   separator;
// - "\" makes the next mask character a literal;
// - every other character is a placeholder that takes one typed character
//   (see IsMaskCharValid).
// Date masks use D d (day), M m (month digits), N n (month name, N in
// capitals, n in small letters) and Y y (year).
//
// Texts are Windows-1252 bytes; case forcing follows the fixed Windows-1252
// tables; separators and month names come from the user's locale settings.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The mask character that makes the next one a literal.
inline constexpr char kMaskEscape = '\\';

// A map of every byte to the character shown for an unfilled date
// placeholder (for example N to M so a month name shows as "mmm").
using MaskCharMap = std::array<char, 256>;

// Error codes of ParseDatePicture (0 when the date is good).
inline constexpr int kDatePictureBadDay = 269;
inline constexpr int kDatePictureBadMonth = 270;
inline constexpr int kDatePictureBadYear = 271;
inline constexpr int kDatePictureNoDate = 274;

// True for the mask characters that stand as literals without an escape:
// blank ( ) , - / : |
bool IsPictureLiteral(char maskChar);

// Brings Ch to the case MaskChar asks for: with ForceUpper always upper case;
// otherwise ! A K N Y T upper, L l n t lower, x upper when PrevCh is CR, LF,
// blank, "!", "-", "." or "?"; other mask characters leave Ch alone.
void ForceMaskCase(char maskChar, char& ch, char prevCh, bool forceUpper);

// Forces the case of Ch (ForceMaskCase), then tests it against MaskChar:
//   9 D H M S U d h m s u   a digit
//   #                       a digit, "-" or "."
//   0                       a digit or the decimal separator ("." becomes it)
//   i                       a digit or "-"
//   K                       a digit or A to F
//   A a l                   a letter (ASCII, or an alphabetic byte above 127)
//   N n                     a letter, blank, ",", "-" or "."
//   f                       a letter, digit, blank or ","
//   Y y                     a digit, blank or "\"
//   T t                     after A P a p: M or m; otherwise A P a or p
//   anything else           any character
// The zero byte (the end of a typed text) is never valid.
bool IsMaskCharValid(char maskChar, char& ch, char prevCh, bool forceUpper);

// Lays Text out on Mask. Literals are written where the mask has them; a
// typed separator equal to the literal is consumed unless the next
// placeholder would take it. Each placeholder takes the next text character
// that it accepts (a blank shown as BlankChar); characters that fit nowhere
// are dropped. When the text runs out the rest of the mask is written as its
// empty template: literals, escaped characters, the date letters D M N Y
// (either case) in small letters through Table when one is given, and
// BlankChar for every other placeholder.
std::string ApplyPictureMask(std::string_view text, std::string_view mask, const MaskCharMap* table, bool forceUpper,
                             char blankChar);

// The characters of a laid-out Text at Mask's placeholder positions, each
// BlankChar read as a blank, without trailing blanks.
std::string StripPictureMask(std::string_view text, std::string_view mask, char blankChar);

// The text of Date (a day count from 30 December 1899) under a date mask:
// month names for N and n (n in small letters), an odd number of year letters
// shortened by one digit; for the date 0 the mask's empty template (day,
// month and year letters small, "/" as the date separator, other characters
// through Table when one is given).
// N positions, or all with ForceUpper, are upper-cased.
std::string FormatDatePicture(std::string_view mask, const MaskCharMap* table, bool forceUpper, double date);

// Reads a date typed under a date mask. Two-digit years are placed in the
// century that starts at Epoch's century (Epoch pivots them). Returns 0 with
// Date set (0 for an empty date), or an error code above with ErrorPos the
// 0-based position of the faulty letter in the mask (-1 without one) and
// Date 0.
int ParseDatePicture(std::string_view text, std::string_view mask, int epoch, double& date, int& errorPos);
// The epoch of the program's date entry: two-digit years fall in the 1900s.
inline constexpr int kTwoDigitYearEpoch = 1900;
