// The start of the relief worksheet (step 41): the tax due on income, the
// top slicing relief and the reliefs given as a reduction of tax at 20%,
// 10%, 5% and 22%, and the notional tax. The rest of the worksheet follows
// in a later step.
#pragma once

#include <cstdint>

#include "framework/amount.h"

class TSingleGroup;
struct TCalculation;

// Fills SA150ReliefAdjustments fields 0 to 13, 16, 49 and 50.
void CalculateReliefAdjustments(TCalculation& calculation);

// The married couple's allowance given by a married allowance sheet to a
// taxpayer of the gender (SAInfo choice 3).
Amount MarriedAllowanceGiven(std::uint8_t gender, TSingleGroup& ma);

// The children's tax credit given by a credit sheet.
Amount ChildrensCreditGiven(TSingleGroup& ctc, TSingleGroup& sa100);
