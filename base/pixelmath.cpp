/*
 * Integer scaling and floating-point rounding that both end in one shared clamp to the 32-bit
 * range.
 */
#include "base/pixelmath.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The limits are tested before the cast because converting an out-of-range floating value to an
// integer is undefined.
std::int32_t Clamp32(long double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (value <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  // Adding half the divisor before the truncating division rounds halves up: 5 × 1 / 2 gives (5 +
  // 1) / 2 = 3, and -5 gives -3.
  const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  const std::int64_t result = (product < 0) != (c < 0) ? -magnitude : magnitude;
  return Clamp32(static_cast<long double>(result));
}

std::int32_t RoundHalfEven(double value) { return Clamp32(std::nearbyint(value)); }

std::int32_t TruncToInt32(long double value) { return Clamp32(std::trunc(value)); }
