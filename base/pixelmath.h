// The arithmetic rules of pixel and page-unit computations: MulDiv with a
// 64-bit product rounded half away from zero, and rounding halves to even.
#pragma once

#include <cstdint>

// A × B / C rounded half away from zero; -1 when C is 0. A result outside
// the 32-bit range is cut to it.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The nearest whole number, halves to even; values beyond the 32-bit range
// (and not-a-number, as 0) are cut to it.
std::int32_t RoundHalfEven(double value);

// Toward zero, cut to the 32-bit range (not-a-number gives 0).
std::int32_t TruncToInt32(long double value);
