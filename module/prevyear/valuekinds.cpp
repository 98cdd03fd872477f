/*
 * Turns the lines and tokens of the open return file into texts, dates, figures and notes. Texts
 * and dates start from a whole line, which is cut to length and then stripped or normalised;
 * figures start from a token, which is converted and tested against its range. The reader holds
 * all the state: what it tells of the last token (its line, the blank lines before it, the rest of
 * its line) has to be asked before the next read. A figure that fails becomes 0 with a warning, so
 * reading goes on, while a date whose year is no integer throws.
 */
#include "module/prevyear/valuekinds.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/daycount.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "framework/amount.h"
#include "framework/filer.h"
#include "framework/textutil.h"
#include "module/calc/textchecks.h"
#include "module/prevyear/carryconversions.h"
#include "module/prevyear/taxfileerrors.h"
#include "platform/trim.h"

namespace {

constexpr std::size_t kLongDateLength = 10;
// Six characters reach just up to the year, so taking the year from any text that passes this
// length stays in range; a text of exactly six has an empty year, which raises EConvertError.
constexpr std::size_t kShortDateLength = 6;
constexpr std::size_t kYearPlace = 6;  // 0-based place of the two-digit year
constexpr std::size_t kYearDigits = 2;

// A whole text as a signed 32-bit decimal integer ("+" allowed): no error
// when it converts, result_out_of_range for digits beyond 32 bits,
// invalid_argument for a text that is no such integer.
std::errc ParseInteger(std::string_view text, std::int32_t& value) {
  // std::from_chars takes a minus but no plus, so the plus is dropped first; without the test
  // after it "+-5" would convert to -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::errc::invalid_argument;
  }
  if (text.empty()) return std::errc::invalid_argument;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comes before the range error is returned: "12x" stops at the x and is no integer, while digits
  // beyond 32 bits are consumed to the end and keep result_out_of_range.
  if (end != text.data() + text.size()) return std::errc::invalid_argument;
  return error;
}

char DateSeparator() { return UserLocaleFormats().dateSeparator; }

// The text must reach from + count, which is not tested here; OldDateDayCount makes sure of its
// length first.
bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// 2^63, an exact double: amounts in pounds x 10,000 lie strictly within it.
constexpr double kAmountScaledBound = 9223372036854775808.0;
// 2^53: every whole number of ten-thousandths up to it is a double exactly.
constexpr double kExactScaledBound = 9007199254740992.0;
constexpr char kIntegerRange[] = "-2147483648 to 2147483647";

// A text line longer than any field of a return holds is cut to what a
// field holds.
std::string CheckedLength(TTaxFileReader& F, std::string line) {
  if (line.size() <= static_cast<std::size_t>(kMaxStoredString)) return line;
  // Built before the cut, as it gives the length the line had.
  F.Warn(F.LastLine(), "the line holds " + std::to_string(line.size()) + " characters, more than the " +
                           std::to_string(kMaxStoredString) + " a field of a return holds; the first " +
                           std::to_string(kMaxStoredString) + " were read");
  line.resize(static_cast<std::size_t>(kMaxStoredString));
  return line;
}

// Empty lines the token rule passed over before Token.
void TellBlankLines(TTaxFileReader& F, std::string_view token) {
  const std::int64_t first = F.FirstBlankLineSkipped();
  if (first == 0) return;
  const std::int64_t more = F.LastLine() - first - 1;
  const std::string lines =
      more == 0 ? "the line is empty"
                : "the line and the " + std::to_string(more) + (more == 1 ? " line" : " lines") + " after it are empty";
  F.Warn(first,
         lines + "; the figure was read from line " + std::to_string(F.LastLine()) + ": '" + ShownLine(token) + "'");
}

// A token that is no figure, quoted with what followed it on its line: a
// text line where a figure should stand shows whole.
std::string TokenLine(const TTaxFileReader& F, std::string_view token) {
  const std::string& rest = F.RestOfTokenLine();
  return "'" + ShownLine(rest.empty() ? std::string(token) : std::string(token) + " " + rest) + "'";
}

// More on the figure's line after its token, which the token rule skips.
void TellRestOfLine(TTaxFileReader& F, std::string_view token, const std::string& readAs) {
  const std::string& rest = F.RestOfTokenLine();
  if (rest.empty()) return;
  F.Warn(F.LastLine(), "the line holds more after the figure '" + ShownLine(token) + "': '" + ShownLine(rest) +
                           "' was passed over; read as " + readAs);
}

constexpr std::size_t kUTRDigits = 10;
constexpr std::size_t kPostcodeCharacters = 8;

bool IsUTR(std::string_view text) {
  return text.size() == kUTRDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "LS1 4AP" counts seven characters with digits among them and passes; "Leeds" has no digit and
// fails. Blanks are not counted, wherever they stand.
bool IsPostcode(std::string_view text) {
  std::size_t characters = 0;
  bool digit = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') continue;
    if (!std::isalnum(byte)) return false;
    digit = digit || std::isdigit(byte) != 0;
    ++characters;
  }
  return digit && characters <= kPostcodeCharacters;
}

bool IsDigits(std::string_view text) {
  // all_of holds for an empty text, so that is refused separately.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// A token or line as an error shows it: one longer than any number by its start.
std::string ShownLine(std::string_view line) {
  constexpr std::size_t kShownCharacters = 40;
  if (line.size() <= kShownCharacters) return std::string(line);
  return std::string(line.substr(0, kShownCharacters)) + "...";
}

bool IsTitleLine(std::string_view line) {
  line = platform::Trim(line);
  return !line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos;
}

std::string FigureText(double value) {
  char text[32];
  // The shortest form of any double fits in 32 characters, so the result needs no error test;
  // to_chars writes no closing zero, so the length comes from its end pointer.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string ReadText(TTaxFileReader& F) { return CheckedLength(F, F.ReadLine()); }

std::string ReadShortText(TTaxFileReader& F) {
  std::string line = F.ReadLine();
  // This cut gives no warning, unlike the one in CheckedLength.
  if (line.size() > kShortTextLength) line.resize(kShortTextLength);
  return line;
}

std::string ReadTitle(TTaxFileReader& F) { return ReadShortText(F); }

std::string ReadCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(ReadText(F)); }

// The cut comes before the stripping, so blanks and hyphens count towards the 255 characters.
std::string ReadShortCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(ReadShortText(F)); }

std::string ReadDateText(TTaxFileReader& F, TDatePivot Pivot) { return FixDateText(ReadText(F), Pivot); }

std::string ReadDateShortText(TTaxFileReader& F, TDatePivot Pivot) { return FixDateText(ReadShortText(F), Pivot); }

std::int32_t ReadInteger(TTaxFileReader& F) {
  const std::string token = F.ReadToken();
  // Returns before TellBlankLines, so blank lines at the end of the file give no warning.
  if (token.empty()) return 0;  // the end of the file
  TellBlankLines(F, token);
  std::int32_t value = 0;
  // A token over the length is refused without being parsed. 2147483648 is one beyond the range
  // and ends here too, with the same warning.
  if (token.size() > kIntegerTokenLength || ParseInteger(token, value) != std::errc()) {
    F.Warn(F.LastLine(), TokenLine(F, token) + " is not a whole number (" + kIntegerRange + "); read as 0");
    return 0;
  }
  TellRestOfLine(F, token, std::to_string(value));
  return value;
}

// Both bounds are left out, so -2^63, which has no positive counterpart in 64 bits, does not fit.
// A NaN fails both comparisons and does not fit either.
bool FitsScaledAmount(double scaled) { return scaled > -kAmountScaledBound && scaled < kAmountScaledBound; }

bool FitsAmount(double pounds) { return FitsScaledAmount(pounds * kAmountScale); }

// 2^53 ten-thousandths are 900719925474.0992 pounds.
bool FitsAmountExactly(double pounds) { return std::fabs(pounds * kAmountScale) <= kExactScaledBound; }

double ReadNumber(TTaxFileReader& F, bool skipRestOfLine) {
  const std::string token = F.ReadToken(skipRestOfLine);
  if (token.empty()) return 0;  // the end of the file
  TellBlankLines(F, token);
  double value = 0;
  // The length is tested first, so an overlong token is never converted, and a value that is not
  // finite does not reach the range tests below.
  const bool converted =
      token.size() <= kNumberTokenLength && TextToFloatSep(token, value, '.') && std::isfinite(value);
  const std::string quoted = "'" + ShownLine(token) + "'";
  if (!converted) {
    F.Warn(F.LastLine(), TokenLine(F, token) + " is not a number; read as 0");
    return 0;
  }
  // The range goes first, as a figure outside it is beyond the exact ones too. 1e15 pounds scale
  // to 1e19, over 2^63, and become 0; 1e12 scale to 1e16, over 2^53 only, and are kept with a
  // warning.
  if (!FitsAmount(value)) {
    F.Warn(F.LastLine(), quoted + " is outside the range of an amount (" + kAmountRangeText + "); read as 0");
    // Does not return, so that more text on the line is still told below.
    value = 0;
  } else if (!FitsAmountExactly(value)) {
    F.Warn(F.LastLine(), quoted + " is beyond the figures a return holds exactly (to the ten-thousandth of a pound " +
                             "up to " + FigureText(kExactScaledBound / kAmountScale) +
                             " either side of 0); read as the nearest figure it holds");
  }
  // When the rest of the line is left for the next token, nothing has been passed over.
  if (skipRestOfLine) TellRestOfLine(F, token, FigureText(value));
  return value;
}

std::optional<std::string> ShapeDeparture(std::string_view text, TTextShape shape) {
  const auto departure = [text](const char* what) { return "'" + ShownLine(text) + "' is not " + what; };
  // Tested before the shape, so a field left blank is no departure.
  if (platform::Trim(text).empty()) return std::nullopt;
  switch (shape) {
    case TTextShape::kAny: return std::nullopt;
    case TTextShape::kNINumber:
      if (!IsValidNINumber(CarriedNINumber(text))) return departure("a National Insurance number");
      return std::nullopt;
    case TTextShape::kUTR:
      if (!IsUTR(text)) return departure("a tax reference of ten digits");
      return std::nullopt;
    case TTextShape::kPostcode:
      if (!IsPostcode(platform::Trim(text))) return departure("a postcode");
      return std::nullopt;
  }
  return std::nullopt;
}

void ReadNotes(TTaxFileReader& F, TStringList& List, double /*Version*/) {
  List.Clear();
  while (!F.Eof()) {
    std::string line = CheckedLength(F, F.ReadLine());
    const bool last = !line.empty() && line.back() == kNotesEnd;
    // A line holding nothing but the mark still adds an empty line to the list.
    if (last) line.pop_back();
    List.Add(line);
    if (last) return;
  }
  // The loop stops at the end without reading past it, so the reader has to be told that the block
  // had no end mark. At a file already ended the list stays empty.
  F.MarkPastEnd();
}

std::string BlankDate() {
  const char separator = DateSeparator();
  return std::string("  ") + separator + "  " + separator + "    ";
}

std::optional<std::int64_t> OldDateDayCount(std::string_view text) {
  text = platform::Trim(text);
  int day = 0, month = 0, year = 0;
  // The length is tested first, which keeps ReadDigits inside the text. Places 3 and 6 are not
  // looked at, so "12.03.1995" reads like "12/03/1995".
  if (text.size() != kLongDateLength || !ReadDigits(text, 0, 2, day) || !ReadDigits(text, 3, 2, month) ||
      !ReadDigits(text, 6, 4, year)) {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth is asked about it; 29/02/1999 fails on the day.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DayCountOfDate(year, month, day);
}

bool IsOldDate(std::string_view fixed, std::string_view asRead) {
  const bool blank = std::all_of(asRead.begin(), asRead.end(),
                                 [](char c) { return c == ' ' || std::ispunct(static_cast<unsigned char>(c)); });
  if (blank) return true;
  // The year as written: digits alone, which FixDateText does not ask.
  const std::string_view written = platform::Trim(asRead);
  // The day count needs the four-digit year of the normalised text, but the digits are tested in
  // the text as written, where a sign in the year still shows.
  return OldDateDayCount(fixed) && written.size() > kYearPlace && IsDigits(written.substr(kYearPlace));
}

std::string FixDateText(std::string_view S, TDatePivot Pivot) {
  const char separator = DateSeparator();
  if (S.size() < kShortDateLength) return BlankDate();
  if (S.size() >= kLongDateLength) {
    // Places 3 and 6 are overwritten whatever they held, and characters after the tenth stay.
    std::string date(S);
    date[2] = separator;
    date[5] = separator;
    return date;
  }
  const std::string_view yearText = S.substr(kYearPlace, kYearDigits);
  std::int32_t year = 0;
  if (ParseInteger(yearText, year) != std::errc()) {
    // Goes up through ReadDateText to its caller, where a bad figure would give a warning and 0.
    throw EConvertError("'" + ShownLine(S) + "' is not a date: a date is written dd/mm/yy or dd/mm/yyyy");
  }
  // With pivot 20, 19 becomes 2019 and 20 becomes 1920; with pivot 1, only 00 and negative values
  // count from 2000.
  year += year < Pivot ? 2000 : 1900;
  std::string fourDigits = std::to_string(year);
  if (fourDigits.size() < 4) fourDigits.insert(0, 4 - fourDigits.size(), '0');
  return std::string(S.substr(0, 2)) + separator + std::string(S.substr(3, 2)) + separator + fourDigits;
}
