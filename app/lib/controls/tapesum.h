// Working out an adding tape's figures. Each "=" gives the row after it
// the value of the expression above it. A sum left open (rows typed after
// the last "=" with no "=" of their own) is closed as typing "=" on its last
// row would close it, so that the tape's total is what its rows add up to
// rather than the value of whichever row happens to be last.
#pragma once

#include "framework/eval/evaluator.h"
#include "framework/spreadcalcdata.h"

// The description a result row gets when it has none.
inline constexpr char kTapeTotalDescription[] = "Total";

// Evaluates the expressions of the tape: the row after each "=" gets the
// result, or the error flag when the expression fails (a zero divisor
// included, so a tape never posts that 0 as a total).
void RecalculateTape(TKBSpreadCalcData& sheet, TEvaluator& evaluator);

// Closes an open sum: empty entry rows at the end are dropped, the last row
// gets "=" and a result row "Total" follows it, worked out. A tape that is
// empty or ends in a result row is left as it is (but for the dropped
// rows). True when the tape changed.
bool CloseOpenSum(TKBSpreadCalcData& sheet, TEvaluator& evaluator);
