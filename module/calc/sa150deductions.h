// The SA150 deductions and allowances: the deductions from income, the
// age-related addition to the personal allowance after its income taper,
// the personal, blind person's and spouse's surplus allowances, then the
// income after deductions and its allocation to the rate bands.
#pragma once

#include "framework/amount.h"

class TSingleGroup;
struct TCalculation;

// Fills SA150DeductionsAllowances, SA150AgeAllowance,
// SA150IncomeAfterDeductions (0 to 27) and SA150AllocatingIncome (step 30).
// In the second pass (calc.SecondPass) the pension payments brought back
// from next year (box 14.4) are deducted and the payments carried back
// (box 14.8) extend the basic rate band.
void CalculateSA150Deductions(TCalculation& calc);

// The age-related addition after its income taper (fields 0 to 10 of an
// age allowance sheet) on the total income and the deductions given, with
// the record's limits and the date of birth of box 22.6.
void FillAgeAllowance(const TCalculation& calc, TSingleGroup& aa, Amount totalIncome, Amount deductions);

// The addition the taxpayer is given from an age allowance sheet: none
// without the personal allowances or for a taxpayer under 65.
Amount AgeAdditionGiven(const TCalculation& calc, TSingleGroup& aa);
