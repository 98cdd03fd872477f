// One row's foreign tax credit relief: the SA150 computation repeated on a
// working copy without the row's income, from the income left by the rows
// before it. The relief is the lesser of the UK tax the row's income bore
// and its foreign tax.
#pragma once

#include "framework/amount.h"

class TSingleGroup;
struct TCalculation;

// The companions of a working copy (SA106WS) of the same copy number.
struct TReliefSheets {
  TSingleGroup& Work;      // SA106WS
  TSingleGroup& Age;       // ARA
  TSingleGroup& Married;   // MCA
  TSingleGroup& Children;  // CTC
};

// Fills the sheets for the foreign tax credit row Row; Previous is the
// working copy of the row before it (null for the first row). AgeRegained
// is the age addition regained by the rows so far; the row's own share is
// added to it.
void ComputeTaxWithoutRow(const TCalculation& calc, TSingleGroup& row, const TReliefSheets& sheets, Amount& ageRegained,
                          TSingleGroup* previous);
