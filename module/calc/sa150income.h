// The SA150 income worksheet: the income of every supplementary page and of
// the SA100 by source, six totals by the kind of income the allocation to
// the rate bands handles on its own, and the total income.
#pragma once

struct TCalculation;

// Fills SA150Income numbers 0 to 32, each made non-negative (step 29).
void CalculateSA150Income(TCalculation& calc);
