// The SA150 worksheets of tax already paid: the tax deducted at source page
// by page, and the notional tax on income that carries a credit that is not
// repaid.
#pragma once

struct TCalculation;

// SA150TaxPaidAtSource 0 to 13: the tax deducted on each kind of income and
// their total.
void CalculateTaxPaidAtSource(TCalculation& calculation);

// SA150NotionalTax 0 to 24: notional tax at the starting, basic and lower
// rates on partnership, dividend, Lloyd's and trust income, and its total.
void CalculateNotionalTax(TCalculation& calculation);
