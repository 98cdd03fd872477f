// The self-employment pages: each SA103 copy's totals, small-turnover limits,
// taxable profit, Class 4 exception and balance sheet, for one or two sets of
// accounts, and the checklist's self-employment indicator.
#pragma once

#include "framework/amount.h"

struct TCalculation;
struct T2003TaxConstants;

void CalculateSelfEmployment(TCalculation& calc);

// The small-turnover limit of an accounting period Days long (end less
// start, as day counts): the period's share of the year's limit, counting
// both its first and last day, rounded up to the pound.
Amount SmallTurnoverLimitFor(const T2003TaxConstants& constants, Amount days);
