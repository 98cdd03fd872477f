// Top slicing relief on gains from life policies: each gain spread over the
// years the policy ran (one row of GainsTable per policy), the tax on the
// slices at the higher rate less the basic rate, set against the tax on the
// whole gains.
#pragma once

struct TCalculation;

// SA150TopSlicing 0 to 14 and 33 to 45 (15 to 32 are not the
// calculation's) and GainsTable, rebuilt on every run; all 0 and no rows
// when no gain is declared.
void CalculateTopSlicingRelief(TCalculation& calculation);
