// The self-employment pages: each SA103 copy's totals, small-turnover limits,
// taxable profit, Class 4 exception and balance sheet, for one or two sets of
// accounts, and the checklist's self-employment indicator.
#pragma once

struct TCalculation;

void CalculateSelfEmployment(TCalculation& calc);
