// Indexation allowance of a disposal: the published factors by month, the
// working sheet (SA108GW) of a disposal, and its gain after indexation.
#pragma once

#include "framework/amount.h"

struct TCalculation;
struct T2003TaxConstants;
class TExpandingGroup;
class TSingleGroup;

// The indexed rise to April 1998 of expenditure incurred on Date (a day
// count as an Amount): a date before IndexationStart takes March 1982's
// factor, one after IndexationEnd takes 0.
Amount IndexationFactor(const T2003TaxConstants& constants, Amount date);

// The copy of SA108GW linked to Disposal, added (with its copy family, the
// expenses table among it) and linked when there is none; its description
// kept in step with the disposal's and its acquisition date copied.
TSingleGroup& LinkIndexationWorking(TCalculation& calc, TSingleGroup& disposal);

// Whether the working sheet gives the disposal a cost to set against its
// proceeds: an initial value, or an expense with its date. Without one the
// gain is taken as nil.
bool HasCostOrExpenses(TSingleGroup& working, TExpandingGroup& expenses);

// The gain after indexation allowance of the disposal worked on Working
// (Proceeds, Acquired a day count): proceeds less the initial value and the
// expenses, less the indexation of the initial value and of every dated
// expense while the asset was acquired by IndexationEnd. Indexation never
// turns a gain into a loss (the result is then 0) nor adds to a loss.
// Writes the working sheet's total paid, indexation of the initial value
// and total indexation of the expenses, and each expense's indexation.
Amount CalculateIndexedGain(TCalculation& calc, TSingleGroup& working, Amount proceeds, Amount acquired);
