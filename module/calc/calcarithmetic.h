// The arithmetic of the calculation steps beyond framework/amount.h (exact
// sums, MultiplyCurrency and DivideCurrency rounding to four decimals with
// halves to even, RoundToPenny taking halves away from zero).
#pragma once

#include <cstdint>

#include "framework/amount.h"

// A whole number as an Amount (78 gives 78.0000), for multiplying and
// dividing by whole numbers through MultiplyCurrency and DivideCurrency.
constexpr Amount WholeAmount(std::int32_t units) { return static_cast<Amount>(units) * kAmountScale; }

// A × B (an amount and a rate, or an amount and a whole number) rounded to
// four decimals, then to the penny: RP(a × b) of the worksheets.
Amount PennyProduct(Amount a, Amount b);

// A net figure grossed up at the basic rate, x × 100 / 78: the hundredfold
// figure rounded to the penny, then divided by 78 to four decimals.
Amount GrossUpAtBasicRate(Amount net);

// A net figure grossed up at the basic rate the other way round, as Gift Aid
// is: x × 100 / 78 to four decimals, then rounded to the penny.
Amount GrossUpAtBasicRateToPenny(Amount net);

// The whole pounds of an amount, the pence dropped towards zero
// (12.99 gives 12.00, -12.99 gives -12.00).
Amount TruncateToPounds(Amount value);

// The whole day count a date field holds (its time of day dropped).
inline std::int64_t DayOfDate(Amount date) { return date / kAmountScale; }

// The nearest whole pounds of an amount, a tie to the even pound
// (2.50 gives 2.00, 3.50 gives 4.00, -2.50 gives -2.00).
Amount RoundToPoundsHalfEven(Amount value);
