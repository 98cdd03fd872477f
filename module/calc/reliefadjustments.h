// The start of the relief worksheet (step 41): the tax due on income, the
// top slicing relief and the reliefs given as a reduction of tax at 20%,
// 10%, 5% and 22%, and the notional tax. The rest of the worksheet follows
// in a later step.
#pragma once

struct TCalculation;

// Fills SA150ReliefAdjustments fields 0 to 13, 16, 49 and 50.
void CalculateReliefAdjustments(TCalculation& calculation);
