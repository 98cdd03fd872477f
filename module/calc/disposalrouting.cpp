/*
 * Works out the gain of a disposal and moves the disposal to the page table it belongs in.
 * UsesPageCG1 looks over the master table and gives one answer for the whole return;
 * RouteToPageCG1 fills a disposal's CG1 row. The route to pages CG2 and CG3 shares the helpers
 * here that work out the gain, take away old rows and test for a clogged loss. Both routes store
 * the gain before they read it back, and text that does not go into a row gathers in the
 * AdditionalInfo of the routing object.
 */
#include "module/calc/disposalrouting.h"

#include <cstdint>

#include "framework/module/fieldflags.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/capitalgainstaper.h"
#include "module/calc/capitalgainstexts.h"
#include "module/calc/indexation.h"
#include "module/calc/returnforms.h"
#include "module/client/client.h"
#include "module/client/clientdefs.h"
#include "module/datamodel/fieldsync.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_disposalrouting {

// Further information up to this length stays in the CG1 row's box.
constexpr std::size_t kCG1FurtherInformationBox = 40;
constexpr std::int32_t kNoBusinessUse = 0;

// The taper test writes to the disposal, so one refused earlier for its type or business use gets
// no taper here. Business use is cut to whole units first: 0.75 becomes 0 and passes, 1 does not.
bool QualifiesForPageCG1(TSingleGroup& disposal) {
  using namespace disposal;
  if (disposal.GetChoice(kType) != kQuotedShares) return false;
  if (TruncateToPounds(disposal.GetNumber(kBusinessUse)) != kNoBusinessUse) return false;
  if (CalculateTaperRate(disposal) != 100) return false;
  if (disposal.SumRange(kReliefsFirst, kReliefsLast) != 0) return false;
  // Any choice made on a claim refuses the page, not just a choice of 1.
  for (std::int32_t claim : {kIrrecoverableLoan, kRebasingElection, kNegligibleValue, kReliefAgainstIncome}) {
    if (disposal.GetChoice(claim) != 0) return false;
  }
  return true;
}

}  // namespace calc_disposalrouting
}  // namespace

void RemoveLinkedRows(TSingleGroup& disposal, std::initializer_list<TExpandingGroup*> tables) {
  for (TExpandingGroup* table : tables) {
    // A null result means the disposal had no row in this table, and the table is passed over.
    if (TPrimativeGroup* row = disposal.UnlinkGroup(*table)) row->DeleteFromTable();
  }
}

void RemoveFurtherInformation(TCalculation& calc, TSingleGroup& disposal) {
  const TRet2003Forms& f = calc.Forms;
  RemoveLinkedRows(disposal, {f.SA108Page4, f.SA108Page5, f.SA108Page6});
}

bool HoldsNoDisposal(TSingleGroup& disposal) {
  using namespace disposal;
  // The flag test keeps a gain typed over as 0 a disposal; the amount alone could not tell it from
  // a row left empty.
  return disposal.GetText(kDescription).empty() && disposal.GetNumber(kProceeds) == 0 &&
         disposal.GetNumber(kSettlorGain) == 0 && (disposal.GetNumberFlags(kGain) & ofaOverride) == 0;
}

void WithdrawDisposal(TCalculation& calc, TSingleGroup& disposal) {
  const TRet2003Forms& f = calc.Forms;
  RemoveLinkedRows(disposal, {f.SA108P1Table, f.SA108Page2GainsOnAssetsWithoutMixedUse,
                              f.SA108Page2GainsOnAssetsWithMixedUse, f.SA108Page2CapitalLosses});
  RemoveFurtherInformation(calc, disposal);
  // Without this the gain of an earlier run would stay on a row that no longer holds a disposal.
  SetCalculatedNumber(disposal, disposal::kGain, false, 0);
  ClearTaperRates(disposal);
}

bool IsCloggedLoss(TSingleGroup& disposal) {
  // Reads the stored gain, so WorkOutGain has to run first. A gain of exactly 0 is no loss.
  return disposal.GetNumber(disposal::kGain) < 0 && disposal.GetChoice(disposal::kClogged) == 1;
}

void WorkOutGain(TCalculation& calc, TSingleGroup& disposal) {
  using namespace disposal;
  TSingleGroup& working = LinkIndexationWorking(calc, disposal);
  const Amount proceeds = disposal.GetNumber(kProceeds);
  SetCalculatedNumber(disposal, kGain, false,
                      CalculateIndexedGain(calc, working, proceeds, disposal.GetNumber(kAcquired)));
}

bool UsesPageCG1(TCalculation& calc) {
  using namespace calc_disposalrouting;
  TSingleGroup& page2 = *calc.Forms.SA108Page2;
  if (page2.GetNumber(cg2::kTrustGainsUK) != 0 || page2.GetNumber(cg2::kTrustGainsAbroad) != 0) return false;
  TExpandingGroup& master = *calc.Forms.SA108MasterTable;
  for (std::int32_t i = 0; i < master.GetRowCount(); ++i) {
    TSingleGroup& disposal = *master.GetRow(i);
    // One failing disposal settles the answer, and the rows after it are not looked at. A table
    // with no rows, or only empty ones, gives true.
    if (!HoldsNoDisposal(disposal) && !QualifiesForPageCG1(disposal)) return false;
  }
  return true;
}

void RouteToPageCG1(TDisposalRouting& routing, TSingleGroup& disposal) {
  using namespace calc_disposalrouting;
  TCalculation& calc = routing.Calc;
  const TRet2003Forms& f = calc.Forms;
  WorkOutGain(calc, disposal);
  // SA108P1Table is not in the list, so a row the disposal already has there is kept and filled
  // again.
  RemoveLinkedRows(disposal, {f.SA108Page2GainsOnAssetsWithoutMixedUse, f.SA108Page2GainsOnAssetsWithMixedUse,
                              f.SA108Page2CapitalLosses});
  RemoveFurtherInformation(calc, disposal);
  TSingleGroup& row = *disposal.GetOrAddLinkedRow(*f.SA108P1Table);
  SyncTextField(disposal, disposal::kDescription, row, cg1row::kDescription);
  SyncChoiceField(disposal, disposal::kValuationUsed, row, cg1row::kValuationUsed);
  SyncNumberField(disposal, disposal::kDisposed, row, cg1row::kDisposed);
  SyncNumberField(disposal, disposal::kProceeds, row, cg1row::kProceeds);
  SyncNumberField(disposal, disposal::kGain, row, cg1row::kGain);

  TClientDefinitions& strings = calc.Client.Definitions();
  const std::string further = disposal.GetText(disposal::kFurtherInformation);
  const std::string description = disposal.GetText(disposal::kDescription);
  // Tested before the length, so a clogged loss sends its further information to the additional
  // information even when it would fit the box.
  if (IsCloggedLoss(disposal)) {
    SetCalculatedText(row, cg1row::kFurtherInformation, strings.GetModuleString(cgstrings::kCloggedSeeBox822));
    routing.AdditionalInfo += DisposalLine(description, further);
  } else if (further.size() <= kCG1FurtherInformationBox) {
    // An earlier run may have left a fixed text marked as calculated; the mark comes off before
    // the box takes the disposal's own text. A text of 40 bytes still fits, one of 41 goes to the
    // branch below.
    row.SetTextFlagBits(cg1row::kFurtherInformation, ~ffCalculated, 0);
    SyncTextField(disposal, disposal::kFurtherInformation, row, cg1row::kFurtherInformation);
  } else {
    SetCalculatedText(row, cg1row::kFurtherInformation, strings.GetModuleString(cgstrings::kSeeAdditionalInformation));
    routing.AdditionalInfo += DisposalLine(description, further);
  }
}
