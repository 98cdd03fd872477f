// The values that automation callers hand over as Variants, taken as the
// return's kinds of value: a text, an amount, a whole number.
#pragma once

#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/variant.h"

// Texts as they stand (wide texts in Windows-1252), amounts as numbers,
// Booleans as "True" or "False"; empty for anything else.
std::string VariantToString(const Variant& value);
// A text is read as a number (0 when it is none); rounded to the amount's
// four decimals.
Amount VariantToCurrency(const Variant& value);
// Rounded to the nearest whole number; True is -1.
std::int64_t VariantToInteger(const Variant& value);
