/*
 * Turns a fixed-point amount into text with integer arithmetic only: the sign is split off, the
 * magnitude is rounded in place, and its digits are then written in plain or scientific form.
 */
#include "framework/eval/fixedformat.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

// Number of integer digits of a magnitude in ten-thousandths; at or below 0
// for values under 1 (0.05 gives -1: 0.5 × 10^-1).
int IntegerDigits(std::uint64_t magnitude) {
  return static_cast<int>(std::to_string(magnitude).size()) - kAmountDecimals;
}

// The fixed "E+" relies on the caller's check that integer digits exceed a precision of at least
// 1.
std::string Scientific(std::uint64_t magnitude, char decimalChar) {
  std::string digits = std::to_string(magnitude);
  const int exponent = static_cast<int>(digits.size()) - kAmountDecimals - 1;
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += decimalChar + digits.substr(1);
  return text + "E+" + std::to_string(exponent);
}

std::string Fixed(std::uint64_t magnitude, int decimals, char decimalChar) {
  std::string text = std::to_string(magnitude / PowerOfTen(kAmountDecimals));
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % PowerOfTen(kAmountDecimals));
    // Restores leading zeros: remainder 500 becomes "0500".
    fraction.insert(0, kAmountDecimals - fraction.size(), '0');
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    text += decimalChar + fraction;
  }
  return text;
}

}  // namespace

std::string FormatAmountFixed(Amount value, int precision, int digits, char decimalChar) {
  precision = std::clamp(precision, 1, 18);
  digits = std::clamp(digits, 0, 18);
  const bool negative = value < 0;
  // Negating as unsigned also covers the lowest value, which has no positive counterpart.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude != 0) {
    // Decimals kept: no more than Digits, nor beyond the last significant digit.
    const int kept = std::min(digits, precision - IntegerDigits(magnitude));
    if (kept < kAmountDecimals) {
      const int cut = kAmountDecimals - kept;
      // 10^20 would overflow 64 bits.
      if (cut > 19) {
        magnitude = 0;
      } else {
        const std::uint64_t factor = PowerOfTen(cut);
        magnitude = (magnitude / factor + (magnitude % factor >= factor / 2 ? 1 : 0)) * factor;
      }
    }
  }
  // Tested after rounding, which can add a digit: 99999.5 at precision 5 becomes 100000, written
  // "1E+5".
  if (magnitude != 0 && IntegerDigits(magnitude) > precision) {
    return (negative ? "-" : "") + Scientific(magnitude, decimalChar);
  }
  // A negative value rounded to zero loses its sign: -0.04 with one decimal gives "0.0".
  return (negative && magnitude != 0 ? "-" : "") + Fixed(magnitude, digits, decimalChar);
}
