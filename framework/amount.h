// The Amount type and the small number operations that the calculation, the
// evaluator and the text routines share.
//
// An Amount is a signed 64-bit count of ten-thousandths (value × 10,000).
// Sums and differences are exact integer arithmetic; products and quotients
// of amounts are rounded to four decimals with halves to even; rounding to
// pence takes halves away from zero. No floating point is used on amounts.
#pragma once

#include <cstdint>

#include "base/daycount.h"
#include "platform/exception.h"

using Amount = std::int64_t;

// Ten-thousandths in one unit: an amount holds four decimals.
inline constexpr Amount kAmountScale = 10000;
inline constexpr int kAmountDecimals = 4;

// Raised when a product or quotient of amounts does not fit the Amount range.
class FISCORA_EXPORT EAmountOverflow : public Exception {
 public:
  EAmountOverflow() : Exception("Amount overflow.") {}
};

// The amount rounded to two decimals, half a penny away from zero.
Amount RoundToPenny(Amount value);

// A when A is not below B, else B.
Amount MaxCurrency(Amount a, Amount b);
// B when A is above B, else A.
Amount MinCurrency(Amount a, Amount b);
// MinValue when Value is below it; else MaxValue when Value is above it; else Value.
Amount ClampCurrency(Amount value, Amount minValue, Amount maxValue);
// The amount, or 0 when it is not positive.
Amount NonNegativeCurrency(Amount value);

// Dividend ÷ Divisor (the divisor comes first) rounded to four decimals,
// halves to even; 0 when Divisor is 0. Computed exactly on integers.
// Raises EAmountOverflow when the quotient does not fit.
Amount DivideCurrency(Amount divisor, Amount dividend);

// A × B rounded to four decimals, halves to even (the product of an amount
// and a rate). Raises EAmountOverflow when the product does not fit.
Amount MultiplyCurrency(Amount a, Amount b);

// The year of a day count from 30 December 1899 (the time of day as its
// fraction); 0 for the day count 0 and for values outside years 1 to 9999.
int YearOfDate(double date);

// The larger (A on a tie), the smaller (A on a tie), and X or 0 when X is
// not positive, in extended precision.
long double MaxFloat(long double a, long double b);
long double MinFloat(long double a, long double b);
long double NonNegativeFloat(long double x);

std::int32_t MinInteger(std::int32_t a, std::int32_t b);
std::int32_t MaxInteger(std::int32_t a, std::int32_t b);
// A, or 0 when A is negative.
std::int32_t NonNegativeInteger(std::int32_t a);
