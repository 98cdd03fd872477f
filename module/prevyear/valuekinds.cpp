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
constexpr std::size_t kShortDateLength = 6;
constexpr std::size_t kYearPlace = 6;  // 0-based place of the two-digit year
constexpr std::size_t kYearDigits = 2;

// A whole text as a signed 32-bit decimal integer ("+" allowed): no error
// when it converts, result_out_of_range for digits beyond 32 bits,
// invalid_argument for a text that is no such integer.
std::errc ParseInteger(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::errc::invalid_argument;
  }
  if (text.empty()) return std::errc::invalid_argument;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::errc::invalid_argument;
  return error;
}

char DateSeparator() { return UserLocaleFormats().dateSeparator; }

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
constexpr char kIntegerRange[] = "-2147483648 to 2147483647";

[[noreturn]] void RaiseOutOfRange(std::string_view token, const char* kind, const char* range) {
  throw EValueOutOfRange("'" + ShownLine(token) + "' is outside the range of " + kind + " (" + range + ")");
}

// A text line longer than any field of a return holds is refused where it
// stands, rather than when a field cannot take it.
std::string CheckedLength(std::string line) {
  if (line.size() > static_cast<std::size_t>(kMaxStoredString)) {
    throw EValueOutOfRange("the line holds " + std::to_string(line.size()) + " characters, more than the " +
                           std::to_string(kMaxStoredString) + " a field of a return holds");
  }
  return line;
}

// A token that is no number of its item's kind is never read as a figure.
[[noreturn]] void RaiseNotANumber(std::string_view token, const char* kind) {
  throw EValueNotANumber("'" + ShownLine(token) + "' is not " + kind);
}

// An empty line where a figure stands is never passed over for the next.
void RefuseEmptyLine(TTaxFileReader& F, const char* kind) {
  if (F.ReadEmptyLine()) throw EValueNotANumber(std::string("the line is empty where ") + kind + " should stand");
}

constexpr std::size_t kUTRDigits = 10;
constexpr std::size_t kPostcodeCharacters = 8;

bool IsUTR(std::string_view text) {
  return text.size() == kUTRDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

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

// A token that spells a number (digits, or infinity or not-a-number, which
// std::from_chars reads) but that TextToFloatSep refused or read as no
// finite value: a figure that is there and cannot be held, unlike a token
// that is no number at all.
bool IsUnholdableNumber(std::string_view token, double converted, bool convertedOk) {
  if (convertedOk) return !std::isfinite(converted);
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (end != token.data() + token.size()) return false;
  return error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value));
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

std::string ReadText(TTaxFileReader& F) { return CheckedLength(F.ReadLine()); }

std::string ReadShortText(TTaxFileReader& F) {
  std::string line = F.ReadLine();
  if (line.size() > kShortTextLength) line.resize(kShortTextLength);
  return line;
}

std::string ReadTitle(TTaxFileReader& F) { return ReadShortText(F); }

std::string ReadCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(ReadText(F)); }

std::string ReadShortCodeText(TTaxFileReader& F) { return StripBlanksAndHyphens(ReadShortText(F)); }

std::string ReadDateText(TTaxFileReader& F, TDatePivot Pivot) { return FixDateText(ReadText(F), Pivot); }

std::string ReadDateShortText(TTaxFileReader& F, TDatePivot Pivot) { return FixDateText(ReadShortText(F), Pivot); }

std::int32_t ReadInteger(TTaxFileReader& F) {
  RefuseEmptyLine(F, "a whole number");
  const std::string token = F.ReadToken();
  std::int32_t value = 0;
  const std::errc error = ParseInteger(token, value);
  if (error == std::errc::result_out_of_range) RaiseOutOfRange(token, "a whole number", kIntegerRange);
  if (token.empty()) return 0;  // the end of the file
  if (error != std::errc() || token.size() > kIntegerTokenLength) RaiseNotANumber(token, "a whole number");
  return value;
}

bool FitsScaledAmount(double scaled) { return scaled > -kAmountScaledBound && scaled < kAmountScaledBound; }

bool FitsAmount(double pounds) { return FitsScaledAmount(pounds * kAmountScale); }

double ReadNumber(TTaxFileReader& F, bool skipRestOfLine) {
  RefuseEmptyLine(F, "a number");
  const std::string token = F.ReadToken(skipRestOfLine);
  double value = 0;
  const bool converted = !token.empty() && TextToFloatSep(token, value, '.');
  if (IsUnholdableNumber(token, value, converted) || (converted && !FitsAmount(value))) {
    RaiseOutOfRange(token, "an amount", kAmountRangeText);
  }
  if (token.empty()) return 0;  // the end of the file
  if (!converted || token.size() > kNumberTokenLength) RaiseNotANumber(token, "a number");
  return value;
}

void CheckShape(std::string_view text, TTextShape shape) {
  const auto refuse = [text](const char* what) { throw EValueOutOfRange("'" + ShownLine(text) + "' is not " + what); };
  if (platform::Trim(text).empty()) return;
  switch (shape) {
    case TTextShape::kAny: return;
    case TTextShape::kNINumber:
      if (!IsValidNINumber(CarriedNINumber(text))) refuse("a National Insurance number");
      return;
    case TTextShape::kUTR:
      if (!IsUTR(text)) refuse("a tax reference of ten digits");
      return;
    case TTextShape::kPostcode:
      if (!IsPostcode(platform::Trim(text))) refuse("a postcode");
      return;
  }
}

void ReadNotes(TTaxFileReader& F, TStringList& List, double /*Version*/) {
  List.Clear();
  while (!F.Eof()) {
    std::string line = CheckedLength(F.ReadLine());
    const bool last = !line.empty() && line.back() == kNotesEnd;
    if (last) line.pop_back();
    List.Add(line);
    if (last) return;
  }
}

std::string BlankDate() {
  const char separator = DateSeparator();
  return std::string("  ") + separator + "  " + separator + "    ";
}

std::optional<std::int64_t> OldDateDayCount(std::string_view text) {
  text = platform::Trim(text);
  int day = 0, month = 0, year = 0;
  if (text.size() != kLongDateLength || !ReadDigits(text, 0, 2, day) || !ReadDigits(text, 3, 2, month) ||
      !ReadDigits(text, 6, 4, year)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DayCountOfDate(year, month, day);
}

void CheckOldDate(std::string_view fixed, std::string_view asRead) {
  const bool blank = std::all_of(asRead.begin(), asRead.end(),
                                 [](char c) { return c == ' ' || std::ispunct(static_cast<unsigned char>(c)); });
  if (blank || OldDateDayCount(fixed)) return;
  throw EValueOutOfRange("'" + std::string(asRead) + "' is not a date");
}

std::string FixDateText(std::string_view S, TDatePivot Pivot) {
  const char separator = DateSeparator();
  if (S.size() < kShortDateLength) return BlankDate();
  if (S.size() >= kLongDateLength) {
    std::string date(S);
    date[2] = separator;
    date[5] = separator;
    return date;
  }
  const std::string_view yearText = S.substr(kYearPlace, kYearDigits);
  std::int32_t year = 0;
  if (ParseInteger(yearText, year) != std::errc()) {
    throw EConvertError("'" + ShownLine(S) + "' is not a date: a date is written dd/mm/yy or dd/mm/yyyy");
  }
  year += year < Pivot ? 2000 : 1900;
  std::string fourDigits = std::to_string(year);
  if (fourDigits.size() < 4) fourDigits.insert(0, 4 - fourDigits.size(), '0');
  return std::string(S.substr(0, 2)) + separator + std::string(S.substr(3, 2)) + separator + fourDigits;
}
