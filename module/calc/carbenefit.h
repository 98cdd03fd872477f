// The company car and fuel working sheet (IR203), one copy per car, with
// the car's table of unavailable periods (IR203CarAvailability, the same
// copy number).
#pragma once

#include <cstdint>

class TExpandingGroup;
struct TCalculation;

// Fills each period's days (first and last day counted) where both dates
// are given; returns the days of all periods, in whole days.
std::int32_t CountCarUnavailableDays(TExpandingGroup& periods);

void CalculateCarBenefit(TCalculation& calculation);
