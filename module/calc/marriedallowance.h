// The married couple's allowance and the children's tax credit (step 40):
// the SA150 worksheets that turn the dates and choices of question 16 into
// the allowance and the credit given as a reduction of tax.
#pragma once

#include <cstdint>

#include "framework/amount.h"

struct TCalculation;

// The months of the tax year gone before a marriage on the given whole day:
// 1 for a marriage from the 6th of the tax year's second month to the 5th
// of its third, up to 11 in its last month; 0 for a day outside those
// months (a marriage in the first month keeps the whole allowance). The tax
// year starts on periodStart (a day count). A whole amount, 1.0000 to 11.0000.
Amount MonthsBeforeMarriage(std::int64_t marriageDay, double periodStart);

// Fills SA150MarriedAllowance and SA150ChildrensTaxCredit.
void CalculateMarriedAllowanceAndChildrensTaxCredit(TCalculation& calculation);
