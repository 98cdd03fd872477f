/*
 * Converts between the text of the calculator's lines and the values behind them. For reading,
 * ParseInputLine trims both sides of a line and ParseValue tries a quoted text, then a date, then
 * an amount; the first rule broken ends the parse with an exception. For writing, the Write
 * functions fill a caller's buffer, the Append functions add to a string, mostly through them, and
 * the Format functions return a new string. Amounts and day counts are both integers multiplied by
 * kAmountScale.
 */
#include "tools/lib/retcalc/calcvalue.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "base/daycount.h"
#include "platform/trim.h"

namespace retcalc {
namespace {

constexpr Amount kPenceScale = 100;  // kAmountScale / kPenceScale: a penny
// The largest whole part that can be multiplied by the scale without overflow; the decimals are
// checked separately in ParseAmount.
constexpr Amount kMaxWhole = INT64_MAX / kAmountScale;
// The largest amount, and so the lowest: its negation fits too.
constexpr Amount kMaxAmount = INT64_MAX;

[[noreturn]] void Fail(const std::string& reason) { throw std::runtime_error(reason); }

[[noreturn]] void FailOutOfRange() {
  Fail("the amount is outside the range an amount field holds (-" + FormatAmount(kMaxAmount) + " to " +
       FormatAmount(kMaxAmount) + ")");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A quoted text; the whole value must be the quotes and what they hold.
std::string ParseQuoted(std::string_view text) {
  // Starts after the opening quote, which ParseValue has already seen. A doubled quote gives one,
  // so "a""b" is read as a"b.
  std::string result;
  std::size_t at = 1;
  for (; at < text.size(); ++at) {
    if (text[at] != '"') {
      result += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '"') {
      result += '"';
      ++at;
    } else {
      break;
    }
  }
  // The loop stops on the closing quote, which must be the last character. Without a closing quote
  // the loop ends at the text's size, and that fails this test too.
  if (at + 1 != text.size()) Fail("a text must be one quoted text");
  return result;
}

// dd/mm/yyyy as a day count; empty when the value is no date.
bool ParseDate(std::string_view text, Amount& dayCount) {
  // Only the shape decides between false and an exception: 1/2/2003 returns false and goes on to
  // ParseAmount, while 31/02/2003 has the shape of a date and is refused as no such date.
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(text[i])) return false;
  const int day = (text[0] - '0') * 10 + (text[1] - '0');
  const int month = (text[3] - '0') * 10 + (text[4] - '0');
  int year = 0;
  for (char c : text.substr(6)) year = year * 10 + (c - '0');
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) Fail("no such date");
  // Scaled like an amount so that both kinds share the Number field; WriteDate divides the scale
  // out again.
  dayCount = DayCountOfDate(year, month, day) * kAmountScale;
  return true;
}

// [-]digits with optional thousands commas (one to three digits, then
// groups of exactly three), then up to four decimals.
Amount ParseAmount(std::string_view text) {
  constexpr int kGroupDigits = 3;
  // Differs from 0, which means that a comma has just been read.
  constexpr int kNoComma = -1;
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++at;
  Amount whole = 0;
  int digits = 0;
  int sinceComma = kNoComma;  // digits after the last comma
  for (; at < text.size() && text[at] != '.'; ++at) {
    if (text[at] == ',') {
      // The first group may have one to three digits, later ones exactly three. In 1,23,456 the
      // second comma finds a group of 2 and is refused; 1234,567 fails at its first comma with a
      // group of 4.
      const int group = sinceComma == kNoComma ? digits : sinceComma;
      if (group == 0 || group > kGroupDigits || (sinceComma != kNoComma && group != kGroupDigits)) {
        Fail("thousands are grouped in threes");
      }
      sinceComma = 0;
      continue;
    }
    if (!IsDigit(text[at])) Fail("not an amount, a date or a quoted text");
    whole = whole * 10 + (text[at] - '0');
    // Tested after each digit, so the next multiplication by ten starts from a small enough number
    // and cannot overflow however long the input is.
    if (whole > kMaxWhole) FailOutOfRange();
    ++digits;
    if (sinceComma != kNoComma) ++sinceComma;
  }
  // At least one digit must stand before the point, so an empty text, "-" and ".5" are refused.
  if (digits == 0) Fail("not an amount, a date or a quoted text");
  // The last group has no comma after it to check it, so 1,23 is caught here.
  if (sinceComma != kNoComma && sinceComma != kGroupDigits) Fail("thousands are grouped in threes");
  Amount fraction = 0;
  int decimals = 0;
  if (at < text.size()) {
    for (++at; at < text.size(); ++at) {
      if (!IsDigit(text[at]) || ++decimals > kAmountDecimals) Fail("an amount has up to four decimals");
      fraction = fraction * 10 + (text[at] - '0');
    }
    if (decimals == 0) Fail("not an amount, a date or a quoted text");
  }
  // Pads the decimals to the full scale: 1.5 has the fraction 5, which becomes 5000.
  for (int i = decimals; i < kAmountDecimals; ++i) fraction *= 10;
  // Compares by subtraction because adding the fraction first could overflow.
  if (whole * kAmountScale > kMaxAmount - fraction) FailOutOfRange();
  const Amount value = whole * kAmountScale + fraction;
  return negative ? -value : value;
}

InputValue ParseValue(std::string_view text) {
  InputValue value;
  // The mark is taken off before the kind is decided. A "!" inside a quoted text is untouched,
  // since such a value ends in a quote.
  if (!text.empty() && text.back() == '!') {
    value.Override = true;
    text = platform::Trim(text.substr(0, text.size() - 1));
  }
  if (text.empty()) Fail("no value");
  if (text.front() == '"') {
    value.Kind = ValueKind::Text;
    // Must come after the mark is removed, as ParseQuoted wants the quote to be the final
    // character.
    value.Text = ParseQuoted(text);
  } else if (ParseDate(text, value.Number)) {
    value.Kind = ValueKind::Date;
  } else {
    value.Number = ParseAmount(text);
  }
  return value;
}

}  // namespace

bool IsBlankLine(std::string_view line) {
  line = platform::Trim(line);
  return line.empty() || line.front() == '#';
}

InputLine ParseInputLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) Fail("\"reference = value\" expected");
  InputLine result;
  result.Reference = std::string(platform::Trim(line.substr(0, equals)));
  if (result.Reference.empty()) Fail("no reference");
  result.Value = ParseValue(platform::Trim(line.substr(equals + 1)));
  return result;
}

void AppendWhole(std::string& output, std::int64_t value) {
  // Room for the longest value, the lowest 64-bit number: 19 digits and a sign.
  char digits[20];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  output.append(digits, end);
}

// For example 12345600 leaves a rest of 5600, cut to 56 with two decimals, and a whole part of
// 1234, giving 1,234.56. The longest result, a negative amount of 15 whole digits with four commas
// and four decimals, takes 25 characters.
char* WriteAmount(char* out, Amount value) {
  constexpr std::uint64_t kThousand = 1000;
  const bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so the lowest amount has one too.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto scale = static_cast<std::uint64_t>(kAmountScale);
  // Made from the right in Text: decimals, point, whole part with its
  // thousands commas, sign; then moved to Out at once.
  char text[kMostAmountChars];
  char* const end = text + sizeof text;
  char* at = end;
  auto digit = [&at](std::uint64_t n) { *--at = static_cast<char>('0' + n); };
  std::uint64_t rest = magnitude % scale;
  // Two decimals for whole pence, four otherwise.
  int decimals = kAmountDecimals;
  if (rest % static_cast<std::uint64_t>(kPenceScale) == 0) {
    rest /= static_cast<std::uint64_t>(kPenceScale);
    decimals = 2;
  }
  for (int i = 0; i < decimals; ++i, rest /= 10) digit(rest % 10);
  *--at = '.';
  std::uint64_t whole = magnitude / scale;
  for (; whole >= kThousand; whole /= kThousand) {
    // All three digits of a group are written even when they are zeros, so a million comes out as
    // 1,000,000.
    const std::uint64_t group = whole % kThousand;
    digit(group % 10);
    digit(group / 10 % 10);
    digit(group / 100);
    *--at = ',';
  }
  // Runs at least once, so an amount below one still gets its 0 before the point.
  do {
    digit(whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--at = '-';
  return std::copy(at, end, out);
}

void AppendAmount(std::string& output, Amount value) {
  char text[kMostAmountChars];
  output.append(text, WriteAmount(text, value));
}

std::string FormatAmount(Amount value) {
  std::string text;
  AppendAmount(text, value);
  return text;
}

char* WriteDate(char* out, Amount dayCount) {
  std::int64_t year = 0;
  int month = 0, day = 0;
  // The division drops any fraction of a day.
  DateOfDayCount(dayCount / kAmountScale, year, month, day);
  auto two = [&out](int n) {
    *out++ = static_cast<char>('0' + n / 10);
    *out++ = static_cast<char>('0' + n % 10);
  };
  two(day);
  *out++ = '/';
  two(month);
  *out++ = '/';
  char digits[20];
  const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, year).ptr - digits);
  // At least four places for the year, zeros in front.
  constexpr std::size_t kYearDigits = 4;
  // The year 987 is written as 0987, which keeps the ten-character shape ParseDate asks for.
  if (count < kYearDigits) out = std::fill_n(out, kYearDigits - count, '0');
  return std::copy(digits, digits + count, out);
}

void AppendDate(std::string& output, Amount dayCount) {
  char text[kMostDateChars];
  output.append(text, WriteDate(text, dayCount));
}

std::string FormatDate(Amount dayCount) {
  std::string text;
  AppendDate(text, dayCount);
  return text;
}

// Doubles each inner quote, the reverse of ParseQuoted, so a text written here reads back
// unchanged.
void AppendQuoted(std::string& output, std::string_view text) {
  output += '"';
  for (char c : text) {
    output += c;
    if (c == '"') output += '"';
  }
  output += '"';
}

std::string QuoteText(std::string_view text) {
  std::string result;
  AppendQuoted(result, text);
  return result;
}

}  // namespace retcalc
