// Small amount operations of the calculation steps.
#pragma once

#include <cstdint>

#include "framework/amount.h"

// The next whole pound above an amount with pence (12.01 gives 13.00); a
// whole-pound amount, zero and a negative amount stay as they are (-12.50
// stays -12.50). Raises EAmountOverflow when the next pound does not fit.
Amount RoundUpToPound(Amount amount);

// Total := Total + Value when Value is positive; raises EAmountOverflow
// (Total unchanged) when the sum does not fit.
void AddIfPositive(Amount& total, Amount value);
void AddIfPositiveInt(std::int32_t value, std::int32_t& total);
