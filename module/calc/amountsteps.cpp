#include "module/calc/amountsteps.h"

#include <limits>

Amount RoundUpToPound(Amount amount) {
  // The pence part, truncated towards zero: negative amounts never round.
  const Amount fraction = amount % kAmountScale;
  if (fraction <= 0) return amount;
  const Amount step = kAmountScale - fraction;
  if (amount > std::numeric_limits<Amount>::max() - step) throw EAmountOverflow();
  return amount + step;
}

// A sum beyond the range is raised, never wrapped: a wrapped total reads as
// a negative income that later steps clamp to 0.
void AddIfPositive(Amount& total, Amount value) {
  Amount sum = 0;
  if (value <= 0) return;
  if (__builtin_add_overflow(total, value, &sum)) throw EAmountOverflow();
  total = sum;
}

void AddIfPositiveInt(std::int32_t value, std::int32_t& total) {
  std::int32_t sum = 0;
  if (value <= 0) return;
  if (__builtin_add_overflow(total, value, &sum)) throw EAmountOverflow();
  total = sum;
}
