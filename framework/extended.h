// Conversion between double and the 10-byte x87 extended precision image
// (64-bit mantissa with explicit integer bit, 15-bit biased exponent, sign),
// done bit by bit so the result does not depend on the host's floating point.
#pragma once

#include <cstdint>

constexpr int kExtendedSize = 10;

// Rounds to the nearest double (ties to even); out-of-range values become
// infinities or zeros. NaNs stay NaNs with their sign and the top 52 bits of
// their payload (quiet when none of those is set), so every double comes
// back from its image bit for bit.
double ExtendedToDouble(const uint8_t (&bytes)[kExtendedSize]);

// Exact: every double has an extended image.
void DoubleToExtended(double value, uint8_t (&bytes)[kExtendedSize]);
