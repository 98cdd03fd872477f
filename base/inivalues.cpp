/*
 * Converts between the text of settings values and integers, floating-point numbers, currency
 * amounts, dates, times and raw bytes. The parsers, apart from the one for hex bytes, demand that
 * the whole text fits and give nothing otherwise. Dates and times share one route: a pattern from
 * the format settings is split into tokens, the tokens drive both printing and reading, and the
 * fields are turned to or from a day count whose fraction is the time of day. Currency is held as
 * a whole number of ten-thousandths.
 */
#include "base/inivalues.h"

#include "base/asciichar.h"
#include "base/daycount.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/hexdigits.h"
#include "platform/trim.h"

const TIniFormatSettings& DefaultIniFormatSettings() {
  static const TIniFormatSettings settings;
  return settings;
}

namespace inivalues {
namespace {

// The cast keeps bytes from 128 up from counting as blanks where char is signed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

template <class Int>
std::optional<Int> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool negative = text.front() == '-';
  if (text.front() == '-' || text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  using U = std::make_unsigned_t<Int>;
  // The negative range reaches one further: 2147483648 against 2147483647 for 32 bits.
  const U limit = negative ? U(std::numeric_limits<Int>::max()) + 1 : U(std::numeric_limits<Int>::max());
  U value = 0;
  for (const char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    const U digit = U(c - '0');
    // Checked before multiplying, so value never wraps. At the 32-bit limit, 214748364 followed by
    // 7 passes, since (2147483647 - 7) / 10 is 214748364; followed by 8, the bound is 214748363
    // and it fails.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // Negated as unsigned, since the lowest Int has no positive counterpart.
  return negative ? Int(U(0) - value) : Int(value);
}

template <class Int>
std::optional<Int> ParseWithHex(std::string_view text) {
  // Hex takes no sign and needs a digit after "0x"; other text falls through to the decimal rule.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    using U = std::make_unsigned_t<Int>;
    U value = 0;
    for (const char c : text.substr(2)) {
      const int digit = platform::HexDigitValue(c);
      // Bits set in the top four would be shifted out by the next digit, so leading zeros are free
      // but a ninth significant digit fails for 32 bits.
      if (digit < 0 || (value >> (sizeof(U) * 8 - 4)) != 0) return std::nullopt;
      value = U(value << 4) | U(digit);
    }
    // The bits are taken as they are: "0xFFFFFFFF" is -1 in 32 bits.
    return static_cast<Int>(value);
  }
  return ParseDecimal<Int>(text);
}

// ---- dates ----

constexpr std::int64_t kCurrencyScale = 10000;
// The date and time fields a pattern names.
using Fields = DayCountParts;

struct Token {
  char letter;  // lower-case d m y h n s, or 0 for a literal
  int count;    // run length of the letter; the literal character otherwise
};

// "dd/mm/yyyy" gives d with 2, a literal slash, m with 2, a slash, and y with 4. A run may mix
// cases, and anything but the six letters is a literal.
std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (std::string_view("dmyhns").find(c) == std::string_view::npos) {
      tokens.push_back({0, static_cast<unsigned char>(pattern[i])});
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < pattern.size() && (pattern[j] == c || pattern[j] == c - 'a' + 'A')) ++j;
    tokens.push_back({c, int(j - i)});
    i = j;
  }
  return tokens;
}

int* FieldOf(Fields& fields, char letter) {
  switch (letter) {
    case 'd': return &fields.day;
    case 'm': return &fields.month;
    case 'y': return &fields.year;
    case 'h': return &fields.hour;
    case 'n': return &fields.minute;
    // Stands for s; literals must not reach this function, and both callers handle them first.
    default: return &fields.second;
  }
}

std::string Format(std::string_view pattern, const Fields& fields) {
  std::string out;
  Fields copy = fields;
  for (const Token& token : Tokenize(pattern)) {
    if (token.letter == 0) {
      out += char(token.count);
      continue;
    }
    int value = *FieldOf(copy, token.letter);
    // Day 5 is "5" under d and "05" under dd; year 2004 is "4" under y, "04" under yy and "2004"
    // under yyy or longer.
    int width = token.count >= 2 ? 2 : 1;
    if (token.letter == 'y') {
      if (token.count >= 3) width = 4;
      else value %= 100;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out += buffer;
  }
  return out;
}

// Reads the pattern's fields from the start of `text`; the years need four
// digits, the other numbers one or two. Returns the characters consumed.
std::optional<std::size_t> Parse(std::string_view text, std::string_view pattern, Fields& fields) {
  std::size_t pos = 0;
  for (const Token& token : Tokenize(pattern)) {
    if (token.letter == 0) {
      if (pos >= text.size() || static_cast<unsigned char>(text[pos]) != token.count) return std::nullopt;
      ++pos;
      continue;
    }
    // The token's count plays no part in reading: "5" and "05" both satisfy d or dd.
    const std::size_t maxDigits = token.letter == 'y' ? 4 : 2;
    const std::size_t minDigits = token.letter == 'y' ? 4 : 1;
    std::size_t digits = 0;
    int value = 0;
    while (pos < text.size() && digits < maxDigits && IsAsciiDigit(text[pos])) {
      value = value * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits < minDigits) return std::nullopt;
    *FieldOf(fields, token.letter) = value;
  }
  return pos;
}

std::optional<double> EncodeDate(const Fields& f) {
  if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12) return std::nullopt;
  // Comes after the month test, so DaysInMonth gets a month of 1 to 12.
  if (f.day < 1 || f.day > DaysInMonth(f.year, f.month)) return std::nullopt;
  return static_cast<double>(DayCountOfDate(f.year, f.month, f.day));
}

std::optional<double> EncodeTime(const Fields& f) {
  if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
  // 18:00:00 is 64800 / 86400, or 0.75.
  return (f.hour * 3600.0 + f.minute * 60.0 + f.second) / 86400.0;
}

// A day count before 30 December 1899 carries its time of day as a
// fraction counted away from zero.
double CombineDateTime(double date, double time) { return date < 0 ? date - time : date + time; }

}  // namespace

std::optional<std::int32_t> ParseDecimal32(std::string_view text) { return ParseDecimal<std::int32_t>(text); }
std::optional<std::int64_t> ParseDecimal64(std::string_view text) { return ParseDecimal<std::int64_t>(text); }
std::optional<std::int32_t> ParseInteger32(std::string_view text) { return ParseWithHex<std::int32_t>(text); }
std::optional<std::int64_t> ParseInteger64(std::string_view text) { return ParseWithHex<std::int64_t>(text); }

std::string FloatToText(double value, const TIniFormatSettings& format) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buffer[64];
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3". to_chars writes a
  // point whatever the locale, which is replaced below.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  // "1e+20" -> "1E20", "1e-05" -> "1E-5".
  if (const auto e = text.find('e'); e != std::string::npos) {
    std::string exponent = text.substr(e + 1);
    const bool negative = !exponent.empty() && exponent.front() == '-';
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) exponent.erase(0, 1);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.erase(0, 1);
    text = text.substr(0, e) + (negative ? "E-" : "E") + exponent;
  }
  if (const auto dot = text.find('.'); dot != std::string::npos) text[dot] = format.DecimalSeparator;
  return text;
}

// Rewrites the text into the form from_chars reads, with "." as separator and no leading plus,
// while checking the syntax itself.
std::optional<double> TextToFloat(std::string_view text, const TIniFormatSettings& format) {
  text = platform::Trim(text);
  std::string plain;
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    if (text[pos] == '-') plain += '-';
    ++pos;
  }
  // Counts digits on both sides of the separator, so "5." and ".5" pass but a lone separator does
  // not.
  std::size_t digits = 0;
  for (; pos < text.size() && IsAsciiDigit(text[pos]); ++pos, ++digits) plain += text[pos];
  if (pos < text.size() && text[pos] == format.DecimalSeparator) {
    plain += '.';
    for (++pos; pos < text.size() && IsAsciiDigit(text[pos]); ++pos, ++digits) plain += text[pos];
  }
  if (digits == 0) return std::nullopt;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    plain += 'e';
    ++pos;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) plain += text[pos++];
    std::size_t exponentDigits = 0;
    for (; pos < text.size() && IsAsciiDigit(text[pos]); ++pos, ++exponentDigits) plain += text[pos];
    if (exponentDigits == 0) return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Catches numbers beyond double's range, such as "1e999".
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string CurrencyToText(std::int64_t value, const TIniFormatSettings& format) {
  const bool negative = value < 0;
  // Unsigned negation covers the lowest 64-bit value, whose magnitude has no signed form.
  const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / kCurrencyScale);
  std::uint64_t fraction = magnitude % kCurrencyScale;
  if (fraction != 0) {
    // Adding 10000 and dropping the leading 1 keeps the zeros in front: a fraction of 500 becomes
    // "10500", then "0500", and the loop leaves "05".
    std::string decimals = std::to_string(fraction + kCurrencyScale).substr(1);
    while (decimals.back() == '0') decimals.pop_back();
    text += format.DecimalSeparator + decimals;
  }
  return text;
}

std::optional<std::int64_t> TextToCurrency(std::string_view text, const TIniFormatSettings& format) {
  text = platform::Trim(text);
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  const std::uint64_t limit = negative ? std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1
                                       : std::uint64_t(std::numeric_limits<std::int64_t>::max());
  unsigned __int128 units = 0;
  std::size_t digits = 0;
  for (; pos < text.size() && IsAsciiDigit(text[pos]); ++pos, ++digits) {
    units = units * 10 + unsigned(text[pos] - '0');
    // Tested at each digit, which keeps units small enough that neither a long run of digits nor
    // the 128-bit product below overflows.
    if (units > limit) return std::nullopt;
  }
  unsigned __int128 value = units * kCurrencyScale;
  if (pos < text.size() && text[pos] == format.DecimalSeparator) {
    int place = 0;
    bool roundUp = false;
    static const int kPlaceValue[] = {1000, 100, 10, 1};
    for (++pos; pos < text.size() && IsAsciiDigit(text[pos]); ++pos, ++digits, ++place) {
      const int digit = text[pos] - '0';
      // Four decimals go into the units and the fifth rounds the magnitude: "1.23456" gives 10000
      // + 2345 + 1, or 12346, and "-0.00005" gives -1. Further decimals must still be digits but
      // change nothing.
      if (place < 4) value += unsigned(digit * kPlaceValue[place]);
      else if (place == 4) roundUp = digit >= 5;
    }
    if (roundUp) ++value;
  }
  // The limit is tested again, as scaling, decimals and rounding can pass it.
  if (digits == 0 || pos != text.size() || value > limit) return std::nullopt;
  return negative ? std::int64_t(std::uint64_t(0) - std::uint64_t(value)) : std::int64_t(std::uint64_t(value));
}

std::string DateToText(double date, const TIniFormatSettings& format) {
  Fields fields;
  if (!DecodeDayCount(date, fields)) return std::string();
  return Format(format.ShortDateFormat, fields);
}

std::string TimeToText(double time, const TIniFormatSettings& format) {
  Fields fields;
  if (!DecodeDayCount(time, fields)) return std::string();
  return Format(format.LongTimeFormat, fields);
}

std::string DateTimeToText(double dateTime, const TIniFormatSettings& format) {
  Fields fields;
  if (!DecodeDayCount(dateTime, fields)) return std::string();
  std::string text = Format(format.ShortDateFormat, fields);
  // At midnight the time is left out; TextToDateTime likewise takes a date alone.
  if (fields.hour != 0 || fields.minute != 0 || fields.second != 0 || fields.millisecond != 0)
    text += ' ' + Format(format.LongTimeFormat, fields);
  return text;
}

std::optional<double> TextToDate(std::string_view text, const TIniFormatSettings& format) {
  text = platform::Trim(text);
  Fields fields;
  const auto used = Parse(text, format.ShortDateFormat, fields);
  if (!used || *used != text.size()) return std::nullopt;
  return EncodeDate(fields);
}

std::optional<double> TextToTime(std::string_view text, const TIniFormatSettings& format) {
  text = platform::Trim(text);
  Fields fields;
  const auto used = Parse(text, format.LongTimeFormat, fields);
  if (!used || *used != text.size()) return std::nullopt;
  return EncodeTime(fields);
}

std::optional<double> TextToDateTime(std::string_view text, const TIniFormatSettings& format) {
  text = platform::Trim(text);
  Fields dateFields;
  const auto used = Parse(text, format.ShortDateFormat, dateFields);
  if (!used) return std::nullopt;
  const auto date = EncodeDate(dateFields);
  if (!date) return std::nullopt;
  std::string_view rest = text.substr(*used);
  if (rest.empty()) return date;
  // The date must be set off by a blank; TextToTime then trims however many there are.
  if (!IsBlank(rest.front())) return std::nullopt;
  const auto time = TextToTime(rest, format);
  if (!time) return std::nullopt;
  // A date of -1 at 06:00 becomes -1.25, and a date of 1 becomes 1.25.
  return CombineDateTime(*date, *time);
}

std::string BytesToHex(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    text += platform::kUpperHexDigits[b >> 4];
    text += platform::kUpperHexDigits[b & 0xF];
  }
  return text;
}

// The size is fixed up front, and a bad pair stops the loop with the rest left at zero: "41ZZ42"
// gives the byte 0x41 and two zeros. An odd last character is ignored.
std::string HexToBytes(std::string_view text) {
  std::string bytes(text.size() / 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = platform::HexDigitValue(text[2 * i]), low = platform::HexDigitValue(text[2 * i + 1]);
    if (high < 0 || low < 0) break;
    bytes[i] = static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace inivalues
