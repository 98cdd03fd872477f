// The writers of calculated values. A result that is not zero (or empty) is
// stored with ffCalculated set; a zero result clears a value only when the
// calculation wrote it, so a figure the user typed survives. The flag bit is
// set before the value goes through the group's write rule, so an overridden
// field keeps the user's figure and is still marked calculated.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"

class ISingleGroup;

// Force stores the value (and sets the bit) even when it is 0.
void SetCalculatedNumber(ISingleGroup& group, std::int32_t index, bool force, Amount value);
void SetCalculatedText(ISingleGroup& group, std::int32_t index, const std::string& value);
void SetCalculatedChoice(ISingleGroup& group, std::int32_t index, std::uint8_t value);

// A box a step rewrites on every run, 0 included (SetCalculatedNumber with
// Force): the figure follows its inputs, an overridden field keeps the
// user's figure.
inline void SetRewrittenNumber(ISingleGroup& group, std::int32_t index, Amount value) {
  SetCalculatedNumber(group, index, true, value);
}
// SetRewrittenNumber of the value, or of 0 when the value is not positive.
inline void SetRewrittenNonNegative(ISingleGroup& group, std::int32_t index, Amount value) {
  SetCalculatedNumber(group, index, true, NonNegativeCurrency(value));
}
