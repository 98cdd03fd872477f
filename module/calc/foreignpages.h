// The foreign pages: the amount chargeable of each row of the foreign income
// tables, the totals of pages 1 and 2, the property pages 4 and 5 with the
// land and property table they feed, the tax credit relief ticks of page 3
// and the checklist's foreign indicators. The relief itself is worked out
// later, after the SA150 worksheets.
#pragma once

#include "framework/amount.h"

struct TCalculation;

// The amount chargeable of foreign income: the whole amount before tax when
// credit relief is claimed for the foreign tax, else the amount less that tax.
Amount ChargeableAmount(bool claim, Amount foreignTax, Amount gross);
// The same for income with an exempt part, which is never chargeable.
Amount ChargeableAmountLessExempt(bool claim, Amount exempt, Amount foreignTax, Amount gross);

// Fills the foreign pages over every copy of page 4 (step 21); the foreign
// tax credit relief table is left alone.
void CalculateForeign(TCalculation& calculation);
