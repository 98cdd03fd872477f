// The kinds of value in last year's return file, each read from the open
// file (TTaxFileReader), and the two routines that shape what is read:
// ReadNotes for notes blocks and FixDateText for dates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/stringlist.h"
#include "module/prevyear/taxfilereader.h"

// A short text keeps the first 255 characters of its line.
inline constexpr std::size_t kShortTextLength = 255;
// Characters of a token that an integer and a number convert.
inline constexpr std::size_t kIntegerTokenLength = 32;
inline constexpr std::size_t kNumberTokenLength = 64;
// The character that ends a notes block, as the last character of its line.
inline constexpr char kNotesEnd = '\xFF';

// The year below which a two-digit year of a date text is read as 20YY
// (else 19YY); each date field names its pivot.
enum TDatePivot : int { kPivot1 = 1, kPivot20 = 20 };

// The whole line; one longer than a field of a return holds is cut to that
// length, with a warning.
std::string ReadText(TTaxFileReader& F);
// The first kShortTextLength characters of the line; the rest is skipped.
std::string ReadShortText(TTaxFileReader& F);
// A record's title line, read as a short text; which title it holds is
// never compared (see IsTitleLine).
std::string ReadTitle(TTaxFileReader& F);
// Whether a line read where a record begins is a record's title line: a
// name in brackets, blanks before it, anything after it (a partnership
// statement's mark, more words).
bool IsTitleLine(std::string_view line);
// A line as an error shows it: its first characters.
std::string ShownLine(std::string_view line);
// A figure as the shortest text that reads back as it ("1234.5", "1e+20").
std::string FigureText(double value);
// A text without its blanks, carriage returns and hyphens.
std::string ReadCodeText(TTaxFileReader& F);
// A code text of the first kShortTextLength characters of its line.
std::string ReadShortCodeText(TTaxFileReader& F);
// A date text and a date short text, normalised by FixDateText.
std::string ReadDateText(TTaxFileReader& F, TDatePivot Pivot);
std::string ReadDateShortText(TTaxFileReader& F, TDatePivot Pivot);

// A signed 32-bit decimal integer and a number with "." as its decimal point
// and an optional exponent, whatever the locale: the next token (see
// TTaxFileReader::ReadToken) converted; the end of the file reads as 0 (and
// the reader is PastEnd). A number read with skipRestOfLine false leaves the
// rest of its line for the next token.
// Whatever departs from the layout is read on as the token rule reads it and
// told as a warning on the reader, naming the line: empty lines passed over
// before the token, a token that does not convert (read as 0; a whole
// number beyond 32 bits, a number that is not finite or beyond the amount
// range, too), a number beyond what an amount holds exactly (kept as
// read), and more on the token's line after it (skipped).
std::int32_t ReadInteger(TTaxFileReader& F);
double ReadNumber(TTaxFileReader& F, bool skipRestOfLine = true);

// Whether every ten-thousandth of Pounds up to its size is held exactly by
// a double, so that the amount carried is the figure as written.
bool FitsAmountExactly(double pounds);
// Whether Pounds, as an amount (x 10,000, rounded), fits the Amount range,
// taken alike on both sides of 0 so that every amount in it can be negated.
bool FitsAmount(double pounds);
// The same for a figure already in ten-thousandths.
bool FitsScaledAmount(double scaled);
inline constexpr char kAmountRangeText[] = "-922337203685477.5807 to 922337203685477.5807";

// The texts whose lines have a shape: a line taken out or doubled above
// such a line shows as a line without its shape, though a genuine file may
// hold one too (a postcode abroad), so the reader tells it and reads on.
enum class TTextShape {
  kAny,
  kNINumber,  // a National Insurance number as the carry takes it (CarriedNINumber)
  kUTR,       // ten digits
  kPostcode,  // letters and digits, at least one digit, at most 8 besides blanks
};
// What is wrong with Text (a code text without its blanks and hyphens) for
// its Shape ("'Leeds' is not a postcode"); nothing when it is empty (or
// blank) or has the shape.
std::optional<std::string> ShapeDeparture(std::string_view text, TTextShape shape);

// A notes block into List: lines up to and including the first that ends in
// kNotesEnd, which is dropped from it. The end of the file also ends the
// block, and the reader is then PastEnd. kNotesEnd anywhere else in a line
// stays in the text.
void ReadNotes(TTaxFileReader& F, TStringList& List, double Version);

// "  /  /    " with the locale's date separator: the date that is not given.
std::string BlankDate();

// The day count of an old date text. The file holds dates as dd/mm/yyyy
// (UK order, whatever the separator), so they are read in that order and
// never by the user's locale; a text that is not such a date gives nothing.
std::optional<std::int64_t> OldDateDayCount(std::string_view text);
// Whether a date text as read, normalised to Fixed, is blank (nothing but
// blanks and separators) or a real date written dd/mm/yyyy or dd/mm/yy in
// digits (any separator): "12/03/-5", which FixDateText makes 12/03/1995,
// is not.
bool IsOldDate(std::string_view fixed, std::string_view asRead);

// The date text normalised, the locale's date separator in places 3 and 6:
// under 6 characters the blank date; 10 or more kept; otherwise dd/mm and
// the year of characters 7 and 8 as 20YY below Pivot, else 19YY. Characters
// 7 and 8 that are not an integer raise EConvertError.
std::string FixDateText(std::string_view S, TDatePivot Pivot);
