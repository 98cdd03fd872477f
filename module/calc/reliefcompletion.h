// The end of the relief worksheet (step 43): the reliefs given as a
// reduction of tax, the tax that cannot be repaid (tax credits on dividends
// and notional tax), the income tax due (capped for a non-resident by the
// IR300 working) and the Class 4 contributions.
#pragma once

struct TCalculation;

// Fills SA150ReliefAdjustments fields 14, 15 and 17 to 48; for a
// non-resident whose liability is limited, also IR300 and its table.
void CompleteReliefAdjustments(TCalculation& calculation);
