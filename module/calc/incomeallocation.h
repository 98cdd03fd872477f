// The income after deductions by kind, and its allocation to the starting,
// basic and higher rate bands: each kind of income fills what the kinds
// before it left of the starting rate band, then of the basic rate band
// (extended by corresponding deficiency relief, the pension payments and
// the grossed-up Gift Aid), and the rest lies above the basic rate limit.
#pragma once

struct TCalculation;

// Fills SA150IncomeAfterDeductions 0 to 27 and SA150AllocatingIncome 0 to
// 39 from the income worksheet and the deductions and allowances; part of
// CalculateSA150Deductions, which runs it last.
void AllocateIncome(TCalculation& calc);
