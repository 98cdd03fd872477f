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

void AddIfPositive(Amount& total, Amount value) {
  if (value > 0) total += value;
}

void AddIfPositiveInt(std::int32_t value, std::int32_t& total) {
  if (value > 0) total += value;
}
