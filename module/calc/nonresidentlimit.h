// The limit on a non-resident's liability (the IR300 working): tax on the
// income other than the excluded income, plus the tax deducted from the
// excluded income.
#pragma once

struct TCalculation;

// Rebuilds IR300ExcludedIncomeTable and fills IR300 boxes 1 to 30.
void CalculateNonResidentLimit(TCalculation& calculation);
