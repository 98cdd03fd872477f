// Routing one disposal of the master table to the rows of the capital gains
// pages. A disposal is linked to one row of one page table at a time (and
// to at most one further-information row): moving it removes its old row.
#pragma once

#include <initializer_list>
#include <string>

struct TCalculation;
class TExpandingGroup;
class TSingleGroup;

// One run over the disposals: the calculation and the lines collected for
// the additional information.
struct TDisposalRouting {
  TCalculation& Calc;
  std::string AdditionalInfo;
};

// Unlinks the disposal from each table and deletes every row it was linked to.
void RemoveLinkedRows(TSingleGroup& disposal, std::initializer_list<TExpandingGroup*> tables);
// The further-information tables (SA108Page4 to SA108Page6).
void RemoveFurtherInformation(TCalculation& calc, TSingleGroup& disposal);

// A row of the master table that holds no disposal: no description, no
// proceeds, no settlor's gain and no gain typed over (a row not filled in,
// or a disposal the user emptied).
bool HoldsNoDisposal(TSingleGroup& disposal);
// Takes a row that is no disposal off the pages: its rows of pages CG1 to
// CG3 and its further information deleted, its calculated gain and its
// taper percentages cleared. What the user typed in it stays.
void WithdrawDisposal(TCalculation& calc, TSingleGroup& disposal);

// A loss the user marked clogged.
bool IsCloggedLoss(TSingleGroup& disposal);

// The disposal's working sheet linked and its gain after indexation written
// (R[19], calculated).
void WorkOutGain(TCalculation& calc, TSingleGroup& disposal);

// Page CG1 takes the disposals when each is a sale of quoted shares with no
// business use, no taper, no relief and no claim, and no gains are
// attributed from trusts; rows that hold no disposal are passed over.
// Writes the taper of the disposals it looks at.
bool UsesPageCG1(TCalculation& calc);

// The disposal's row of SA108P1Table.
void RouteToPageCG1(TDisposalRouting& routing, TSingleGroup& disposal);
// The disposal's row of a table of pages CG2 and CG3 (gains without mixed
// use, gains with mixed use, losses) and its further information.
void RouteToPagesCG2(TDisposalRouting& routing, TSingleGroup& disposal);
