#include "framework/extended.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kDoubleSignBit = uint64_t{1} << 63;
constexpr uint64_t kDoubleExponentBits = uint64_t{0x7FF} << 52;
constexpr uint64_t kDoubleQuietBit = uint64_t{1} << 51;
constexpr int kFractionBitsDropped = 64 - 52;  // of the 63-bit fraction shifted to the top

// Shifts mantissa right by drop bits (1..64+) rounding half to even.
uint64_t ShiftRightRounded(uint64_t mantissa, int drop) {
  if (drop <= 0) return mantissa;
  if (drop > 64) return 0;
  uint64_t kept = drop == 64 ? 0 : mantissa >> drop;
  uint64_t rest = drop == 64 ? mantissa : mantissa & ((uint64_t{1} << drop) - 1);
  uint64_t half = uint64_t{1} << (drop - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return kept;
}

// The double NaN with the sign and the top 52 fraction bits of an extended
// NaN; quiet when none of those bits is set.
double NaNOf(bool negative, uint64_t mantissa) {
  uint64_t payload = (mantissa << 1) >> kFractionBitsDropped;
  if (payload == 0) payload = kDoubleQuietBit;
  return std::bit_cast<double>((negative ? kDoubleSignBit : 0) | kDoubleExponentBits | payload);
}

}  // namespace

double ExtendedToDouble(const uint8_t (&bytes)[kExtendedSize]) {
  uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  int signExponent = bytes[8] | (bytes[9] << 8);
  bool negative = (signExponent & 0x8000) != 0;
  int exponent = signExponent & 0x7FFF;

  double result;
  if (exponent == 0x7FFF) {
    if ((mantissa << 1) != 0) return NaNOf(negative, mantissa);
    result = std::numeric_limits<double>::infinity();
  } else if (mantissa == 0) {
    result = 0.0;
  } else {
    // value = mantissa * 2^(e - bias - 63); a zero exponent field means the
    // denormal scale 1 - bias.
    int scale = (exponent == 0 ? 1 : exponent) - kExtendedBias - 63;
    int leading = std::countl_zero(mantissa);
    mantissa <<= leading;
    scale -= leading;
    int top = scale + 63;  // exponent of the leading one bit
    // Keep 53 bits, fewer where the result falls into the subnormal range.
    int keep = top >= 1 - kDoubleBias ? 53 : 53 - ((1 - kDoubleBias) - top);
    int drop = 64 - keep;
    uint64_t rounded = ShiftRightRounded(mantissa, drop);
    result = std::ldexp(static_cast<double>(rounded), scale + drop);
  }
  return negative ? -result : result;
}

void DoubleToExtended(double value, uint8_t (&bytes)[kExtendedSize]) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  bool negative = (bits >> 63) != 0;
  int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);

  uint64_t mantissa = 0;
  int biased = 0;
  if (exponent == 0x7FF) {
    biased = 0x7FFF;
    mantissa = kIntegerBit | (fraction << 11);  // infinity when fraction is 0
  } else if (exponent == 0) {
    if (fraction != 0) {  // subnormal double: normalise, extended has the range
      int leading = std::countl_zero(fraction);
      mantissa = fraction << leading;
      biased = (-1074 + 63 - leading) + kExtendedBias;
    }
  } else {
    mantissa = kIntegerBit | (fraction << 11);
    biased = exponent - kDoubleBias + kExtendedBias;
  }
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(mantissa >> (8 * i));
  int signExponent = biased | (negative ? 0x8000 : 0);
  bytes[8] = static_cast<uint8_t>(signExponent);
  bytes[9] = static_cast<uint8_t>(signExponent >> 8);
}
