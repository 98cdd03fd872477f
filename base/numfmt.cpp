#include "base/numfmt.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "base/asciichar.h"
#include "base/localefmt.h"

namespace {

// A number as its decimal digits: magnitude = intDigits.fracDigits.
struct DecimalDigits {
  bool negative = false;
  std::string intDigits;   // without leading zeros; empty for an integer part of 0
  std::string fracDigits;  // the known decimals
};

constexpr int kFloatDigits = 15;

DecimalDigits FromAmount(std::int64_t amount) {
  DecimalDigits d;
  d.negative = amount < 0;
  // The magnitude as unsigned, so the most negative amount has one too.
  std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::uint64_t units = magnitude / 10000;
  std::uint64_t fraction = magnitude % 10000;
  if (units != 0) d.intDigits = std::to_string(units);
  std::string frac = std::to_string(fraction);
  // Left-padding keeps the place value: amount 10050 leaves the fraction 50, which must become
  // "0050" to mean 1.005.
  d.fracDigits = std::string(4 - frac.size(), '0') + frac;
  return d;
}

// The 15 significant digits of a finite value and the decimal exponent of
// the first one: |value| ≈ d.ddd… × 10^exponent.
void SignificantDigits(double value, std::string& digits, int& exponent) {
  char buffer[64];
  // Fourteen decimals in scientific form give 15 digits, trailing zeros included: 123.45 is
  // "1.23450000000000e+02", so the digits are "123450000000000" and the exponent is 2.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, kFloatDigits - 1);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e = text.find('e');
  digits.clear();
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
}

DecimalDigits FromDouble(double value) {
  DecimalDigits d;
  d.negative = std::signbit(value) && value != 0.0;
  if (value == 0.0) return d;
  std::string digits;
  int exponent = 0;
  SignificantDigits(value, digits, exponent);
  // For 123.45 the exponent 2 puts the point after 3 of the 15 digits. 1E20 needs 21 integer
  // digits, so 6 zeros are appended; 0.05 has pointAt -1, so one zero goes in front of its
  // decimals.
  int pointAt = exponent + 1;  // digits before the decimal point
  int count = static_cast<int>(digits.size());
  if (pointAt >= count) {
    d.intDigits = digits + std::string(static_cast<std::size_t>(pointAt - count), '0');
  } else if (pointAt <= 0) {
    d.fracDigits = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
  } else {
    d.intDigits = digits.substr(0, static_cast<std::size_t>(pointAt));
    d.fracDigits = digits.substr(static_cast<std::size_t>(pointAt));
  }
  return d;
}

bool IsZero(const DecimalDigits& d) {
  return d.intDigits.find_first_not_of('0') == std::string::npos &&
         d.fracDigits.find_first_not_of('0') == std::string::npos;
}

// Exactly `decimals` decimals, the last one rounded half away from zero.
void RoundTo(DecimalDigits& d, std::size_t decimals) {
  if (d.fracDigits.size() <= decimals) {
    d.fracDigits.append(decimals - d.fracDigits.size(), '0');
    return;
  }
  // The first dropped decimal digit decides, not the binary remainder: 1.005 rounds to 1.01 at two
  // decimals although the double itself lies just below 1.005.
  bool roundUp = d.fracDigits[decimals] >= '5';
  d.fracDigits.resize(decimals);
  if (!roundUp) return;
  // Integer and decimal digits are joined so that a carry can cross the point: 9.995 at two
  // decimals gives "999", then "000" with a 1 in front, split again into "10" and "00". An empty
  // integer part works too: 0.5 at no decimals becomes "1".
  std::string all = d.intDigits + d.fracDigits;
  int i = static_cast<int>(all.size()) - 1;
  while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++all[static_cast<std::size_t>(i)];
  } else {
    all.insert(all.begin(), '1');
  }
  std::size_t intCount = all.size() - decimals;
  d.intDigits = all.substr(0, intCount);
  d.fracDigits = all.substr(intCount);
}

// Integer digits padded to minInt with leading zeros, grouped in threes.
std::string IntegerText(const std::string& intDigits, int minInt, char thousandsChar) {
  std::string digits = intDigits;
  // Padding comes before grouping, so leading zeros are grouped as well: 1234 with seven digits
  // gives "0,001,234".
  if (static_cast<int>(digits.size()) < minInt) {
    digits.insert(0, static_cast<std::size_t>(minInt) - digits.size(), '0');
  }
  if (thousandsChar == '\0') return digits;
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    std::size_t fromRight = digits.size() - 1 - i;
    if (fromRight > 0 && fromRight % 3 == 0) out += thousandsChar;
  }
  return out;
}

// The magnitude of a rounded number: fixed decimals always shown, further
// decimals only up to the last non-zero one.
std::string MagnitudeText(const DecimalDigits& d, int minInt, std::size_t fixedDecimals, char decimalChar,
                          char thousandsChar) {
  std::string text = IntegerText(d.intDigits, minInt, thousandsChar);
  std::size_t shown = d.fracDigits.find_last_not_of('0');
  shown = shown == std::string::npos ? 0 : shown + 1;
  // With two fixed decimals 1.5 shows as "1.50", with none as "1.5". The caller must have rounded
  // to at least fixedDecimals digits, since the substr below adds no zeros.
  if (shown < fixedDecimals) shown = fixedDecimals;
  if (shown > 0) {
    text += decimalChar;
    text += d.fracDigits.substr(0, shown);
  }
  return text;
}

std::string SignedText(const std::string& magnitude, bool negative, std::uint8_t options) {
  if (!negative) return magnitude;
  if (options & kNegativeInBrackets) return "(" + magnitude + ")";
  if (options & kNegativeDashBlank) return "- " + magnitude;
  return "-" + magnitude;
}

std::string BlanksAroundDecimal(std::string text, char decimalChar) {
  // Only the first match is widened: "1.50" becomes "1 . 50".
  std::size_t at = text.find(decimalChar);
  if (at != std::string::npos) text.replace(at, 1, std::string{' ', decimalChar, ' '});
  return text;
}

// Rounds and lays out a number with MinInt integer digits and the decimals
// of the formatters' Decimals argument.
std::string FormatDigits(DecimalDigits d, int minInt, int decimals, std::uint8_t options, char decimalChar,
                         char thousandsChar) {
  // A positive count is exact, a negative one an upper limit: 1.5 gives "1.50" for 2 and "1.5" for
  // -2, while 1.239 gives "1.24" for both.
  std::size_t fixed = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
  // Widened before negating, because the smallest int has no positive counterpart.
  std::size_t most = decimals > 0 ? fixed : static_cast<std::size_t>(-static_cast<std::int64_t>(decimals));
  // Optional decimals beyond the known digits would only be dropped zeros.
  if (decimals < 0 && most > d.fracDigits.size()) most = d.fracDigits.size();
  RoundTo(d, most);
  // A value that rounds to zero shows no sign.
  bool negative = d.negative && !IsZero(d);
  return SignedText(MagnitudeText(d, minInt, fixed, decimalChar, thousandsChar), negative, options);
}

std::string ZeroWithDecimals(int decimals, bool withZeros) {
  std::string text = "0";
  if (decimals > 0) {
    text += UserLocaleFormats().decimalSeparator;
    if (withZeros) text.append(static_cast<std::size_t>(decimals), '0');
  }
  return text;
}

std::string NotFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// ---- Number-format patterns ----

constexpr std::size_t kMaxPatternLength = 224;

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Index just past the quoted text that starts at `at`.
std::size_t SkipQuoted(std::string_view s, std::size_t at) {
  // Only the same quote character closes, so one kind can stand inside the other; an unclosed
  // quote runs to the end.
  std::size_t close = s.find(s[at], at + 1);
  return close == std::string_view::npos ? s.size() : close + 1;
}

std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  std::size_t i = 0;
  // Stops after two separators, which leaves the rest for the third section. The result has one to
  // three entries, and an entry may be empty.
  while (i < format.size() && sections.size() < 2) {
    if (IsQuote(format[i])) {
      i = SkipQuoted(format, i);
    } else if (format[i] == ';') {
      sections.push_back(format.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  std::string_view last = format.substr(start);
  // A third section ends at the next separator; anything after it is ignored.
  for (std::size_t j = 0; j < last.size(); ++j) {
    if (IsQuote(last[j])) {
      j = SkipQuoted(last, j) - 1;
    } else if (last[j] == ';') {
      last = last.substr(0, j);
      break;
    }
  }
  sections.push_back(last);
  return sections;
}

struct SectionShape {
  int intPlaceholders = 0;
  int minInt = 0;
  std::size_t decimals = 0;       // placeholders after the point
  std::size_t fixedDecimals = 0;  // up to the last "0" after the point
  bool grouping = false;
};

SectionShape ScanSection(std::string_view s) {
  SectionShape shape;
  bool afterPoint = false;
  int firstZero = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (IsQuote(c)) {
      i = SkipQuoted(s, i) - 1;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++shape.decimals;
        // A "0" also fixes each "#" before it: "0.#0" shows two decimals whatever the value,
        // "0.0#" one or two.
        if (c == '0') shape.fixedDecimals = shape.decimals;
      } else {
        if (c == '0' && firstZero < 0) firstZero = shape.intPlaceholders;
        ++shape.intPlaceholders;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      shape.grouping = true;
    }
  }
  // Integer places count as compulsory from the first "0" on: "#,##0" has 4 placeholders and
  // minInt 1, "#0##" has minInt 3.
  shape.minInt = firstZero < 0 ? 0 : shape.intPlaceholders - firstZero;
  return shape;
}

// Writes the section with the rounded digits: the first integer placeholder
// takes every digit beyond the placeholders, literals stay in place.
std::string RenderSection(std::string_view s, const SectionShape& shape, const DecimalDigits& d, bool minus,
                          char decimalChar, char thousandsChar) {
  std::string digits = d.intDigits;
  if (static_cast<int>(digits.size()) < shape.minInt) {
    digits.insert(0, static_cast<std::size_t>(shape.minInt) - digits.size(), '0');
  }
  const int count = static_cast<int>(digits.size());
  const bool grouping = shape.grouping && thousandsChar != '\0';
  std::size_t shown = d.fracDigits.find_last_not_of('0');
  shown = shown == std::string::npos ? 0 : shown + 1;
  // Stays within shape.decimals, the length to which the caller has rounded d; this keeps the
  // index into fracDigits in range.
  if (shown < shape.fixedDecimals) shown = shape.fixedDecimals;

  std::string out = minus ? "-" : "";
  auto putDigit = [&](int fromRight) {
    out += digits[static_cast<std::size_t>(count - 1 - fromRight)];
    if (grouping && fromRight > 0 && fromRight % 3 == 0) out += thousandsChar;
  };
  auto putAllFrom = [&](int lowest) {
    for (int p = count - 1; p >= lowest; --p) putDigit(p);
  };

  int placeholder = 0;
  std::size_t decimal = 0;
  bool afterPoint = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (IsQuote(c)) {
      std::size_t close = s.find(c, i + 1);
      if (close == std::string_view::npos) close = s.size();
      out.append(s.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        if (decimal < shown) out += d.fracDigits[decimal];
        ++decimal;
      } else {
        int fromRight = shape.intPlaceholders - 1 - placeholder;
        // With "#,##0" and 1234567 the first placeholder stands at place 3 and writes "1,234,";
        // the other three write 5, 6 and 7. For 12, places 3 and 2 have no digit and write
        // nothing. Literals between placeholders stay put: "000-000" turns 123456 into "123-456".
        if (placeholder == 0) {
          putAllFrom(fromRight);
        } else if (fromRight < count) {
          putDigit(fromRight);
        }
        ++placeholder;
      }
    } else if (c == '.') {
      if (!afterPoint) {
        afterPoint = true;
        // A pattern such as ".00" has no integer placeholder, so the integer digits are written
        // when the point is reached: 12.5 gives "12.50".
        if (shape.intPlaceholders == 0) putAllFrom(0);
        if (shown > 0) out += decimalChar;
      }
    } else if (c != ',') {
      out += c;
    }
  }
  return out;
}

// An amount with its decimals up to the last non-zero one, no grouping.
std::string GeneralText(const DecimalDigits& d, char decimalChar) {
  std::string text = MagnitudeText(d, 1, 0, decimalChar, '\0');
  return d.negative && !IsZero(d) ? "-" + text : text;
}

std::string ApplyPattern(std::string_view format, char decimalChar, char thousandsChar, const DecimalDigits& value,
                         const std::string& generalText) {
  if (format.size() > kMaxPatternLength) throw EConvertError("Format string too long");
  std::vector<std::string_view> sections = SplitSections(format);
  // A missing or empty section falls back to the first, so the chosen one is empty only when the
  // first is.
  auto usable = [&](std::size_t index) { return index < sections.size() && !sections[index].empty() ? index : 0; };
  bool zero = IsZero(value);
  std::size_t chosen = usable(zero ? 2 : value.negative ? 1 : 0);
  if (sections[chosen].empty()) return generalText;

  SectionShape shape = ScanSection(sections[chosen]);
  DecimalDigits rounded = value;
  RoundTo(rounded, shape.decimals);
  // A value may become zero only by rounding: -0.004 with 0.00;(0.00);'nil' starts in the second
  // section, rounds to zero and moves to the third. Rounding restarts from the unrounded value
  // because the new section can have another number of decimals.
  if (!zero && IsZero(rounded)) {
    std::size_t zeroSection = usable(2);
    if (zeroSection != chosen) {
      chosen = zeroSection;
      shape = ScanSection(sections[chosen]);
      rounded = value;
      RoundTo(rounded, shape.decimals);
    }
  }
  // A negative section writes its own sign: -5 gives "(5.00)" with 0.00;(0.00) but "-5.00" with
  // 0.00 alone.
  bool minus = value.negative && chosen == 0 && !IsZero(rounded);
  return RenderSection(sections[chosen], shape, rounded, minus, decimalChar, thousandsChar);
}

// ---- Parsing ----

struct ParsedNumber {
  bool negative = false;
  std::string digits;         // significant digits, no leading or trailing zeros
  std::int64_t exponent = 0;  // value = digits × 10^exponent
};

bool ParseNumber(std::string_view text, char decimalChar, ParsedNumber& number) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
  std::string digits;
  std::int64_t decimals = 0;
  bool any = false;
  while (i < n && IsAsciiDigit(text[i])) {
    digits += text[i++];
    any = true;
  }
  if (i < n && text[i] == decimalChar) {
    ++i;
    any = true;
    while (i < n && IsAsciiDigit(text[i])) {
      digits += text[i++];
      ++decimals;
    }
  }
  if (!any) return false;
  std::int64_t exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= n || !IsAsciiDigit(text[i])) return false;
    while (i < n && IsAsciiDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  // Besides stray characters, this refuses an exponent with digits left over after the loop above
  // stopped at 500 or more, a stop that keeps it from overflowing.
  if (i != n) return false;

  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    number.digits.clear();
    number.exponent = 0;
    return true;
  }
  std::size_t last = digits.find_last_not_of('0');
  number.digits = digits.substr(first, last - first + 1);
  // Trimmed trailing zeros move into the exponent: "12.500" has the digits 12500 and 3 decimals;
  // two zeros go, leaving 125 and -3 + 2 = -1, that is 12.5.
  number.exponent = exponent - decimals + static_cast<std::int64_t>(digits.size() - 1 - last);
  return true;
}

bool ToAmount(const ParsedNumber& number, std::int64_t& amount) {
  if (number.digits.empty()) {
    amount = 0;
    return true;
  }
  using u128 = unsigned __int128;
  const std::int64_t count = static_cast<std::int64_t>(number.digits.size());
  const std::int64_t shift = number.exponent + 4;  // to ten-thousandths
  // The sum is the number of integer digits once the value is in ten-thousandths. Refusing more
  // than 19 here also bounds the loops below.
  if (count + shift > 19) return false;            // at least 10^19
  u128 magnitude = 0;
  if (shift >= 0) {
    for (char c : number.digits) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    for (std::int64_t k = 0; k < shift; ++k) magnitude *= 10;
  } else {
    // A negative keep means less than a tenth of a ten-thousandth, which reads as 0.
    std::int64_t keep = count + shift;
    if (keep >= 0) {
      for (std::int64_t k = 0; k < keep; ++k) {
        magnitude = magnitude * 10 + static_cast<unsigned>(number.digits[static_cast<std::size_t>(k)] - '0');
      }
      char dropped = number.digits[static_cast<std::size_t>(keep)];
      bool beyondHalf = keep + 1 < count;  // digits are trimmed: any further digit is non-zero
      bool odd = (magnitude & 1) != 0;
      // Rounds half to even: 1.23455 keeps 12345, which is odd, and goes up to 12346, while
      // 1.23445 stays at 12344. A non-zero digit after the 5, as in 1.234451, takes it up to
      // 12345.
      if (dropped > '5' || (dropped == '5' && (beyondHalf || odd))) ++magnitude;
    }
  }
  // The negative side reaches one further, to the lowest 64-bit value; negating in unsigned
  // arithmetic below produces it without overflow.
  const u128 limit = number.negative ? (u128{1} << 63) : (u128{1} << 63) - 1;
  if (magnitude > limit) return false;
  std::uint64_t bits = static_cast<std::uint64_t>(magnitude);
  amount = number.negative ? static_cast<std::int64_t>(0 - bits) : static_cast<std::int64_t>(bits);
  return true;
}

bool ToDouble(const ParsedNumber& number, double& value) {
  if (number.digits.empty()) {
    value = 0.0;
    return true;
  }
  // The value lies below 10^order.
  std::int64_t order = static_cast<std::int64_t>(number.digits.size()) + number.exponent;
  // The largest double is below 10^309, so this refuses no representable value and spares the
  // conversion. Values under 10^-400 skip it likewise and read as 0.
  if (order > 310) return false;
  double result = 0.0;
  if (order >= -400) {
    std::string text = number.digits + "e" + std::to_string(number.exponent);
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
      // from_chars reports too large and too small alike; a positive order marks overflow, which
      // fails, while underflow reads as 0.
      if (order > 0) return false;
      result = 0.0;
    } else if (parsed.ec != std::errc()) {
      return false;
    }
    if (std::isinf(result)) return false;
  }
  value = number.negative ? -result : result;
  return true;
}

}  // namespace

std::string FormatCurrencyText(std::int32_t minDigits, std::int32_t decimals, TZeroDisplay zeroDisplay,
                               std::int64_t amount, std::uint8_t options, char decimalChar, char thousandsChar) {
  const int minInt = minDigits > 1 ? minDigits : 1;
  std::string text;
  // Zero under zdZero with two or more digits takes the general path, so that it is padded:
  // minDigits 3 with 2 decimals gives "000.00".
  if (amount == 0 && !(zeroDisplay == zdZero && minDigits >= 2)) {
    switch (zeroDisplay) {
      case zdBlank: break;
      case zdZero: text = ZeroWithDecimals(decimals, true); break;
      case zdNil: text = "<NIL>"; break;
      case zdPartial: text = ZeroWithDecimals(decimals, false); break;
    }
  } else {
    text = FormatDigits(FromAmount(amount), minInt, decimals, options, decimalChar, thousandsChar);
  }
  if (options & kBlanksAroundDecimal) text = BlanksAroundDecimal(std::move(text), decimalChar);
  return text;
}

std::string FormatFloatText(std::int16_t decimals, TZeroDisplay zeroDisplay, std::uint8_t options, double value,
                            char decimalChar, char thousandsChar) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  if (value == 0.0) {
    switch (zeroDisplay) {
      case zdBlank: return "";
      case zdZero: return ZeroWithDecimals(decimals, true);
      case zdNil: return "<NIL>";
      case zdPartial: break;  // no zero text of its own: formatted below
    }
  }
  // The mask drops kBlanksAroundDecimal, which only FormatCurrencyText applies.
  return FormatDigits(FromDouble(value), 1, decimals, options & (kNegativeInBrackets | kNegativeDashBlank), decimalChar,
                      thousandsChar);
}

std::string FloatToStrDec(char decimalChar, double value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  if (value == 0.0) return "0";
  std::string digits;
  int exponent = 0;
  SignificantDigits(value, digits, exponent);
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string sign = value < 0 ? "-" : "";
  // Fixed form runs from 0.0001 up to 15 integer digits; beyond it 0.00001 gives "1E-5" and 1.5 ×
  // 10^20 gives "1.5E+20".
  if (exponent >= kFloatDigits || exponent < -4) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += decimalChar + digits.substr(1);
    return sign + mantissa + "E" + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
  }
  DecimalDigits d = FromDouble(value);
  d.negative = false;
  return sign + MagnitudeText(d, 1, 0, decimalChar, '\0');
}

std::string FormatFloatSep(std::string_view format, char decimalChar, char thousandsChar, double value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  return ApplyPattern(format, decimalChar, thousandsChar, FromDouble(value), FloatToStrDec(decimalChar, value));
}

std::string FormatCurrencySep(std::string_view format, char decimalChar, char thousandsChar, std::int64_t amount) {
  DecimalDigits d = FromAmount(amount);
  return ApplyPattern(format, decimalChar, thousandsChar, d, GeneralText(d, decimalChar));
}

// The value is written only on success, so a default set by the caller survives a failure.
bool TextToFloatSep(std::string_view text, double& value, char decimalChar) {
  ParsedNumber number;
  return ParseNumber(text, decimalChar, number) && ToDouble(number, value);
}

bool TextToFloatSep(std::string_view text, std::int64_t& amount, char decimalChar) {
  ParsedNumber number;
  return ParseNumber(text, decimalChar, number) && ToAmount(number, amount);
}

bool TextToAmount(std::string_view text, std::int64_t& value, char decimalChar) {
  return TextToFloatSep(text, value, decimalChar);
}

std::string CleanNumberText(std::string_view text) {
  const LocaleFormats locale = UserLocaleFormats();
  std::string clean;
  for (char c : text.substr(0, 28)) {
    if (c != locale.thousandSeparator && c != '+' && c != ' ') clean += c;
  }
  if (!clean.empty() && clean.front() == '(') clean.front() = '-';
  // The added zero makes empty text read as 0 and keeps the back() calls below from meeting an
  // empty string. With French (Canada) settings "(1 234,50)" becomes "-01234,50".
  if (!clean.empty() && clean.front() == '-') {
    clean.insert(1, 1, '0');
  } else {
    clean.insert(0, 1, '0');
  }
  if (clean.back() == ')') clean.pop_back();
  if (clean.back() == locale.decimalSeparator) clean.pop_back();
  return clean;
}

bool TryTextToCurrency(std::string_view text, std::int64_t& amount) {
  return TextToFloatSep(CleanNumberText(text), amount, UserLocaleFormats().decimalSeparator);
}

std::int64_t TextToCurrency(std::string_view text) {
  std::int64_t amount = 0;
  // A failure and a true zero look alike here; TryTextToCurrency tells them apart.
  return TryTextToCurrency(text, amount) ? amount : 0;
}

double TextToExtended(std::string_view text) {
  double value = 0.0;
  if (!TextToFloatSep(CleanNumberText(text), value, UserLocaleFormats().decimalSeparator)) return 0.0;
  return value;
}

std::int32_t TextToInteger(std::string_view text) {
  std::string clean;
  for (char c : text.substr(0, 28)) {
    // The comma is dropped whatever the user's locale, so "1,234" gives 1234.
    if (c != ',' && c != '+') clean += c;
  }
  std::size_t i = clean.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  std::int32_t value = 0;
  auto result = std::from_chars(clean.data() + i, clean.data() + clean.size(), value);
  // The digits must run to the end of the text: a trailing blank, a decimal point or a value
  // beyond 32 bits gives 0.
  if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) return 0;
  return value;
}
