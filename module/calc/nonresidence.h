// The non-residence page: the days spent in the United Kingdom, counted from
// the tables of visits, and the non-residence indicator of the personal
// information.
#pragma once

#include <cstdint>

#include "framework/amount.h"

class TExpandingGroup;
struct TCalculation;

// The distinct days of the tax year (DaysInYear days from PeriodStart) that
// lie strictly between a visit's arrival and departure, over every row of
// the table; each row's column 2 gets its own whole days between the two
// dates. A day counts once however many visits cover it; days outside the
// tax year are not counted.
Amount CountDaysInUK(TExpandingGroup& table, std::int32_t daysInYear, double periodStart);

// Fills boxes 9.11 and 9.14 and the indicator (step 27).
void CalculateNonResidence(TCalculation& calculation);
