// The capital gains tax (step 37): the year's taxable gains laid into what
// the income leaves of the starting rate band and of the basic rate band,
// taxed at 10% and 20% there and at 40% beyond, with box 8.9 added and the
// foreign tax credit relief on gains taken off.
#pragma once

struct TCalculation;

// Fills SA150CapitalGains from the income and band worksheets, the top
// slicing totals, the capital gains summary (SA108Page8 copy 0) and box 6.10.
void CalculateCapitalGainsTax(TCalculation& calculation);
