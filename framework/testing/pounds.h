// Amounts as the tests write them: in pounds, or in pounds and pence.
#pragma once

#include <cstdint>

#include "framework/amount.h"

// One pound.
inline constexpr Amount kPound = kAmountScale;

// Whole or fractional pounds, rounded to the nearest unit of an amount.
constexpr Amount Pounds(double pounds) {
  return static_cast<Amount>(pounds * kAmountScale + (pounds < 0 ? -0.5 : 0.5));
}

// Pounds and pence (the pence added whatever the sign of the pounds).
constexpr Amount Pounds(std::int64_t pounds, std::int64_t pence) {
  return pounds * kAmountScale + pence * (kAmountScale / 100);
}
