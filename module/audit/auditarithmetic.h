// The audit's comparisons as typed: whole pounds with halves to the even
// pound, the tax-at-rate pairs with an Amount rate (multiplied through the
// amount type) or a Float rate (in long double from its double value), and
// year counts.
#pragma once

#include <cstdint>

#include "framework/amount.h"
#include "module/audit/groupshape.h"

class TAuditRun;
struct T2003TaxConstants;

// A date as the return holds it: the day count from 30 December 1899 as an
// amount, so dates compare as amounts.
constexpr Amount DayCount(std::int64_t days) { return days * kAmountScale; }
// A date of the tax-parameter record (a day count held as a double) as the
// return holds it.
Amount DateAmount(double date);

// X rounded to the nearest pound, an exact half to the even pound.
std::int64_t WholePounds(Amount x);
// The same on a value in ten-thousandths of a pound held as long double.
std::int64_t WholePounds(long double tenThousandths);

// whole(G × r): through MultiplyCurrency for an Amount rate, in long double
// from the double value for a Float rate.
std::int64_t WholeAtRate(Amount gross, Amount rate);
std::int64_t WholeAtRate(Amount gross, double rate);
// whole(G × r) with G × r first rounded to the penny, as the calculation
// rounds a tax it works out: a tax it wrote as an exact half (20.50 on
// 102.50 at 20%) then compares equal, though the double rate lies a little
// above the decimal one.
std::int64_t WholeAtRateToPenny(Amount gross, double rate);

// A box holding a number of years must hold a whole number from 0 to 99:
// a negative, fractional or larger value fails, 0 passes.
bool YearCountOutOfRange(Amount years);

// Equal: whole(T) = whole(G × r) and G = N + T. AtMost: whole(T) ≤
// whole(G × r) and G ≥ N + T. AtMostRateOnly: the rate test of AtMost only.
enum class TRateForm : std::uint8_t { Equal, AtMost, AtMostRateOnly };

// Which test of a pair fails: at most one, the rate test first.
enum class TRateFinding : std::uint8_t { None, Rate, Sum };

// Both forms apply only when T or G is not 0.
TRateFinding CheckRate(TRateForm form, Amount net, Amount tax, Amount gross, std::int64_t wholeAtRate);

// A row of a block's table of tax-at-rate pairs: net, tax and gross boxes,
// the rate's entry of the tax-parameter record, and the messages (Sum -1
// when the form has no sum test).
template <typename Rate>
struct TRatePair {
  TFieldHandle Net;
  TFieldHandle Tax;
  TFieldHandle Gross;
  Rate T2003TaxConstants::*RateEntry;
  TRateForm Form;
  std::int32_t RateMessage;
  std::int32_t SumMessage;
};

// The pair checked on copy Copy: the rate message on T, the sum message on G.
void CheckTaxAtRate(const TAuditRun& run, const TRatePair<Amount>& pair, std::int16_t copy = 0);
void CheckTaxAtRate(const TAuditRun& run, const TRatePair<double>& pair, std::int16_t copy = 0);

// Half a penny: the most that working a tax to the penny moves it.
inline constexpr Amount kHalfPenny = kAmountScale / 200;

// The pair checked with its rate test let pass where T lies within
// Tolerance of G × r though their whole pounds differ: a tax the
// calculation works row by row to the penny (a dividend credit of 565.50
// on 5,089.49, beside a gross of 5,654.99 whose tenth is 565.499) can sit
// on the other side of a half pound from the rate on the total.
void CheckTaxAtRateWithin(const TAuditRun& run, const TRatePair<Amount>& pair, Amount tolerance);
