/*
 * Does the fixed-point arithmetic on amounts, along with small helpers for floats and integers.
 * Products and quotients take one path: the operands are widened to 128 bits, DivideHalfEven
 * rounds once on exact integers, and CheckedAmount narrows the result or raises EAmountOverflow.
 * No function here keeps state between calls.
 */
#include "framework/amount.h"

#include <cmath>
#include <limits>

namespace {

using Wide = __int128;

// Numerator ÷ denominator rounded to the nearest integer, halves to even.
// The denominator is not zero.
Wide DivideHalfEven(Wide numerator, Wide denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  Wide quotient = numerator / denominator;
  Wide remainder = numerator % denominator;
  if (remainder < 0) remainder = -remainder;
  const Wide twice = remainder * 2;
  if (twice > denominator || (twice == denominator && (quotient % 2) != 0)) {
    // The sign comes from the numerator because a quotient truncated to 0 has lost it. 15000 /
    // 10000 gives 1 with a tie, and 1 is odd, so it becomes 2; 5000 / 10000 ties at 0, which is
    // even, and stays 0.
    quotient += numerator < 0 ? -1 : 1;
  }
  return quotient;
}

Amount CheckedAmount(Wide value) {
  if (value > std::numeric_limits<Amount>::max() || value < std::numeric_limits<Amount>::min()) {
    throw EAmountOverflow();
  }
  return static_cast<Amount>(value);
}

}  // namespace

Amount RoundToPenny(Amount value) {
  // A penny is 100 ten-thousandths; half a penny (50) goes away from zero.
  // No overflow: the largest and smallest Amounts end in ...07 and ...08.
  const Amount remainder = value % 100;
  if (value > 0) return remainder >= 50 ? value - remainder + 100 : value - remainder;
  return remainder <= -50 ? value - remainder - 100 : value - remainder;
}

Amount MaxCurrency(Amount a, Amount b) { return a < b ? b : a; }

Amount MinCurrency(Amount a, Amount b) { return a > b ? b : a; }

Amount ClampCurrency(Amount value, Amount minValue, Amount maxValue) {
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

Amount NonNegativeCurrency(Amount value) { return value > 0 ? value : 0; }

Amount DivideCurrency(Amount divisor, Amount dividend) {
  if (divisor == 0) return 0;
  // Scaling the dividend first keeps four decimals in the quotient: 1 ÷ 3 is 10000 × 10000 /
  // 30000, which gives 3333, or 0.3333.
  return CheckedAmount(DivideHalfEven(static_cast<Wide>(dividend) * kAmountScale, divisor));
}

Amount MultiplyCurrency(Amount a, Amount b) {
  return CheckedAmount(DivideHalfEven(static_cast<Wide>(a) * b, kAmountScale));
}

int YearOfDate(double date) {
  DayCountParts parts;
  if (date == 0 || !DecodeDayCount(date, parts)) return 0;
  return parts.year;
}

long double MaxFloat(long double a, long double b) { return a < b ? b : a; }

long double MinFloat(long double a, long double b) { return b < a ? b : a; }

long double NonNegativeFloat(long double x) { return x > 0 ? x : 0; }

std::int32_t MinInteger(std::int32_t a, std::int32_t b) { return a < b ? a : b; }

std::int32_t MaxInteger(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

std::int32_t NonNegativeInteger(std::int32_t a) { return a < 0 ? 0 : a; }
