// The capital gains disposals: each disposal, entered once as a row of the
// master table, is worked through its indexation sheet and taper and routed
// to page CG1 (every disposal a plain sale of quoted shares) or to the
// tables of pages CG2 and CG3 with their further information; texts too
// long for their boxes go to the additional information. Then the totals of
// page CG1.
#pragma once

#include <cstdint>

#include "framework/amount.h"

struct TCalculation;
class TExpandingGroup;

void CalculateCapitalGainsPages(TCalculation& calculation);
void CalculateCapitalGainsPage1(TCalculation& calculation);

// More than one disposal, or one with a description.
bool MasterTableHasContent(TExpandingGroup& master);
// The amounts kept apart from the totals of the rows that the pages take as
// disposals: a row that holds no disposal keeps its amount as typed, but it
// counts in no total.
Amount KeptApartTotal(TExpandingGroup& master);

// Row 0's mark (choice 1) of a further-information table: 1 when some row
// says details were sent (choice 0) or holds one of its first TextColumns
// texts, else 0. A table without rows is left alone.
void SetPageHasEntries(TExpandingGroup& table, std::int32_t textColumns);
