// Fixed-notation text of an amount with a number of significant digits and
// of decimals: the STR function of the expression language.
#pragma once

#include <string>

#include "framework/amount.h"

// The amount rounded (half away from zero) to at most Precision significant
// digits and Digits decimals, written with at least one integer digit, a
// minus sign when negative, no grouping, and Digits decimals after
// DecimalChar (padded with zeros). When the rounded value has more integer
// digits than Precision it is written in scientific form instead, for
// example "1.23E+5". Precision is taken in 1..18 and Digits in 0..18.
std::string FormatAmountFixed(Amount value, int precision, int digits, char decimalChar);
