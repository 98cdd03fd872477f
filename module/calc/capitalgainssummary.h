// The capital gains summary (page CG8 of the return, SA108Page8): the
// transaction counts, the questions about the disposals and boxes 8.7 to
// 8.21 from page CG1 or pages CG2/CG3, and a second copy of the page for
// clogged losses.
#pragma once

#include <array>
#include <cstdint>

#include "framework/amount.h"

class TExpandingGroup;
struct TCalculation;

// Rows of a table of pages CG2/CG3 by type of disposal (B[0], 1 to 5);
// Counts[0] takes the rows without a type.
using TDisposalCounts = std::array<std::int32_t, 6>;
void CountDisposalTypes(TExpandingGroup& table, TDisposalCounts& counts);
// The counts over the gains tables and the losses table together.
void CountAllDisposalTypes(TCalculation& calc, TDisposalCounts& counts);

// A disposal marked clogged, or clogged losses on the checklist.
bool UsesCloggedLosses(TCalculation& calc);

// Fills copies 0 and 1 of the summary and the unused losses of the year on
// the checklist (step 26).
void CalculateCapitalGainsSummary(TCalculation& calculation);
