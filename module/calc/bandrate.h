// TBandRate: the rate a band of a tax worksheet charges, either a rate of
// the year's tax-parameter record or a rate the record does not hold under
// its own meaning, named here once.
#pragma once

#include "framework/amount.h"
#include "module/calc/taxconstants.h"

// The rate of tax on dividends within the basic rate band (10%). The record
// holds no such field; its starting rate has the same figure but another
// meaning, and changing one must not change the other.
inline constexpr Amount kDividendOrdinaryRate = kAmountScale / 10;

struct TBandRate {
  Amount T2003TaxConstants::*Field = nullptr;  // the record's rate, or
  Amount Fixed = 0;                            // this one when Field is null

  Amount Of(const T2003TaxConstants& constants) const { return Field != nullptr ? constants.*Field : Fixed; }
};

inline constexpr TBandRate kDividendOrdinaryBand{nullptr, kDividendOrdinaryRate};
