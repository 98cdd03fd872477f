// The tax due on income (step 31): the income allocated to each band times
// the band's rate, and their total.
#pragma once

struct TCalculation;

// Fills SA150TaxDueOnIncome from SA150AllocatingIncome.
void CalculateTaxDueOnIncome(TCalculation& calculation);
