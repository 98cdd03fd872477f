/*
 * Builds the capital gains summary from figures the page steps have already worked out, so those
 * steps have to run first. Copy 0 is filled from page CG1 when that page holds anything, else from
 * pages CG2/CG3, else cleared; the boxes derived from these figures are then completed in one
 * shared step. Clogged losses are taken out of copy 0 and shown on copy 1, which is added when
 * needed and deleted when no longer used. Each run ends by writing the unused losses of the year
 * to the checklist. Results pass between the steps through the boxes themselves, so the order of
 * the writes matters.
 */
#include "module/calc/capitalgainssummary.h"

#include <cstdlib>
#include <initializer_list>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainslosses.h"
#include "module/calc/capitalgainspages.h"
#include "module/calc/fields/sa108mastertable.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_capitalgainssummary {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// A question whose condition fails goes back to this value; it is not answered "no".
constexpr std::uint8_t kNotAnswered = 0;

// Fields of the page rows (W, X, L) and of SA108P1Table.
constexpr std::int32_t kRowType = SA108Page2GainsOnAssetsWithoutMixedUse::kTypeOfDisposalChoice;
constexpr std::int32_t kRowEstimate = SA108Page2GainsOnAssetsWithoutMixedUse::kEstimateOrValuationUsedChoice;
constexpr std::int32_t kRowHeldAt1982 = SA108Page2GainsOnAssetsWithoutMixedUse::kHeldAt31March1982Choice;
constexpr std::int32_t kRowElections = SA108Page2GainsOnAssetsWithoutMixedUse::kReliefsClaimedOrDueText;  // text of W
constexpr std::int32_t kP1RowEstimate = SA108P1Table::kEstimateOrValuationUsedChoice;

// Fields of a disposal (SA108MasterTable).
constexpr std::int32_t kDisposalGain = SA108MasterTable::kGainOrLoss;
constexpr std::int32_t kDisposalClogged = SA108MasterTable::kTheLossIsCloggedChoice;  // choice

// SA108P1 (page CG1) and SA108Page2 (pages CG2/CG3).
constexpr std::int32_t kF1Gains = SA108P1::kBoxF1;
constexpr std::int32_t kF2Losses = SA108P1::kBoxF2;
constexpr std::int32_t kF6BroughtForward = SA108P1::kBoxF6;
constexpr std::int32_t kF7Taxable = SA108P1::kBoxF7;
constexpr std::int32_t kP2TotalGains = SA108Page2::kBox8_1;
constexpr std::int32_t kP2BroughtForward = SA108Page2::kBox8_6;
constexpr std::int32_t kP2Taxable = SA108Page2::kTotalTaxableGainsAfterAllowableLosses;
constexpr std::int32_t kP2Losses = SA108Page2::kBox8_2;

// SAChecklist.
constexpr std::int32_t kCloggedBroughtForward = SAChecklist::kCloggedLosses;
constexpr std::int32_t kCloggedUsed = SAChecklist::kCapitalLossesBroughtForwardFromEarlier;
constexpr std::int32_t kUnusedLosses = SAChecklist::kCapitalLossesOfTheYearNot;

// The summary (S, SA108Page8): transaction counts [0..4], boxes 8.7 to 8.21
// at [5..21]; choices [0] estimate used, [1] reliefs given, [2] clogged.
constexpr std::int32_t kQuotedShares = SA108Page8::kTransactionsInQuotedSharesOrSecurities;
constexpr std::int32_t kLandAndProperty = SA108Page8::kTransactionsInLandAndProperty;
constexpr std::int32_t kOtherShares = SA108Page8::kTransactionsInUnquotedSharesOrSecurities;
constexpr std::int32_t kSettlorGains = SA108Page8::kGainsAttributableToYouAsSettlor;
constexpr std::int32_t kOtherTransactions = SA108Page8::kOtherTransactions;
constexpr std::int32_t kBox87 = SA108Page8::kBox8_7;
constexpr std::int32_t kBox88 = SA108Page8::kBox8_8;
constexpr std::int32_t kBox810 = SA108Page8::kBox8_10;
constexpr std::int32_t kBox811 = SA108Page8::kBox8_11;
constexpr std::int32_t kBox812 = SA108Page8::kBox8_12;
constexpr std::int32_t kBox813A = SA108Page8::kBox8_13A;
constexpr std::int32_t kBox813B = SA108Page8::kBox8_13B;
constexpr std::int32_t kBox813 = SA108Page8::kBox8_13;
constexpr std::int32_t kBox814 = SA108Page8::kBox8_14;
constexpr std::int32_t kBox815 = SA108Page8::kBox8_15;
constexpr std::int32_t kBox816 = SA108Page8::kBox8_16;
constexpr std::int32_t kBox817 = SA108Page8::kBox8_17;
constexpr std::int32_t kBox818 = SA108Page8::kBox8_18;
constexpr std::int32_t kBox819 = SA108Page8::kBox8_19;
constexpr std::int32_t kBox820 = SA108Page8::kBox8_20;
constexpr std::int32_t kBox821 = SA108Page8::kBox8_21;
constexpr std::int32_t kEstimateQuestion = SA108Page8::kDidYouUseAnEstimateOrChoice;
constexpr std::int32_t kReliefsQuestion = SA108Page8::kHaveYouGivenDetailsOfAnyChoice;
constexpr std::int32_t kCloggedQuestion = SA108Page8::kDoYouClaimOrUseCloggedChoice;

// The copy has to exist already: the callers make sure of copy 0 and add copy 1 before they ask
// for it.
TSingleGroup& SummaryCopy(TCalculation& calc, std::int32_t copy) {
  return static_cast<TSingleGroup&>(*calc.Forms.SA108Page8->GetCopy(copy));
}

Amount Checklist(TCalculation& calc, std::int32_t field) { return calc.Forms.SAChecklist->GetNumber(field); }
// Added up afresh from the master table at each call; 0 when that table has no content, and a
// total beyond the amount range throws EAmountOverflow.
Amount ApartTotal(TCalculation& calc) { return KeptApartTotal(*calc.Forms.SA108MasterTable); }

// True at the first row where one of the fields holds the value; a table without rows gives false.
bool AnyRowChoiceIs(TExpandingGroup& table, std::initializer_list<std::int32_t> fields, std::uint8_t value) {
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    for (std::int32_t field : fields) {
      if (table.GetCellChoice(i, field) == value) return true;
    }
  }
  return false;
}

bool HasCloggedDisposal(TCalculation& calc) {
  return AnyRowChoiceIs(*calc.Forms.SA108MasterTable, {kDisposalClogged}, 1);
}

std::uint8_t YesWhen(bool condition) { return condition ? kYes : kNotAnswered; }

// Boxes 8.16 and 8.19: the losses brought forward used, those of later
// years first, apart from the clogged losses used.
void SetBroughtForwardUsed(TCalculation& calc, TSingleGroup& s, Amount used) {
  // The clogged part is taken off first because it is shown on copy 1. With 1,000 used, 200 of it
  // clogged, 500 in box 8.15 and 900 in box 8.18, box 8.16 gets min(800, 500) = 500 and box 8.19
  // gets min(300, 900) = 300. If the clogged part exceeds the amount used, both boxes are 0.
  const Amount clogged = Checklist(calc, kCloggedUsed);
  s.SetNumber(kBox816, NonNegativeCurrency(MinCurrency(used - clogged, s.GetNumber(kBox815))));
  // Reads back box 8.16 as just written, so the two lines cannot change places.
  s.SetNumber(kBox819, NonNegativeCurrency(MinCurrency(used - s.GetNumber(kBox816) - clogged, s.GetNumber(kBox818))));
}

// The summary of pages CG2/CG3.
void SummariseFullPages(TCalculation& calc, TSingleGroup& s) {
  const TRet2003Forms& f = calc.Forms;
  TExpandingGroup& w = *f.SA108Page2GainsOnAssetsWithoutMixedUse;
  TExpandingGroup& x = *f.SA108Page2GainsOnAssetsWithMixedUse;
  TExpandingGroup& l = *f.SA108Page2CapitalLosses;
  // Has to start at zero, as the counting functions add to what the array already holds.
  TDisposalCounts counts{};
  CountAllDisposalTypes(calc, counts);
  // The index is the type of disposal, whose numbering differs from the order of the boxes. Rows
  // without a type, in counts[0], appear in no box.
  s.SetNumber(kQuotedShares, WholeAmount(counts[4]));
  s.SetNumber(kLandAndProperty, WholeAmount(counts[2]));
  s.SetNumber(kOtherShares, WholeAmount(counts[1]));
  s.SetNumber(kSettlorGains, WholeAmount(counts[5]));
  s.SetNumber(kOtherTransactions, WholeAmount(counts[3]));
  bool estimated = false;
  // The column numbers come from the table without mixed use and are applied to all three tables,
  // so these two columns must keep the same positions in each. An asset held at 31 March 1982
  // answers the question just as an estimate does.
  for (TExpandingGroup* table : {&w, &x, &l}) {
    estimated = estimated || AnyRowChoiceIs(*table, {kRowEstimate, kRowHeldAt1982}, 1);
  }
  s.SetChoice(kEstimateQuestion, YesWhen(estimated));
  s.SetChoice(kReliefsQuestion, YesWhen(w.CountTextColumn(kRowElections) > 0));
  TSingleGroup& p2 = *f.SA108Page2;
  s.SetNumber(kBox87, p2.GetNumber(kP2Taxable));
  // Clogged losses are recognised here by the description of the loss on page 2, not by the mark
  // on the disposal that HasCloggedDisposal reads.
  s.SetNumber(kBox810, p2.GetNumber(kP2Losses) - CloggedLossesTotal(calc));
  // A row of the mixed-use table has two parts, each with its own column of losses set off, so
  // both are added to the column of the other table.
  s.SetNumber(kBox811, w.SumColumn(SA108Page2GainsOnAssetsWithoutMixedUse::kLossesOfTheYearSetOff) +
                           x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kLossesOfTheYearSetOff_7) +
                           x.SumColumn(SA108Page2GainsOnAssetsWithMixedUse::kLossesOfTheYearSetOff_8) -
                           ApartTotal(calc));
  SetBroughtForwardUsed(calc, s, p2.GetNumber(kP2BroughtForward));
}

// The summary of page CG1.
void SummarisePage1(TCalculation& calc, TSingleGroup& s) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& p1 = *f.SA108P1;
  s.SetNumber(kQuotedShares, WholeAmount(f.SA108P1Table->CountChangedRows()));
  s.SetChoice(kEstimateQuestion, YesWhen(AnyRowChoiceIs(*f.SA108P1Table, {kP1RowEstimate}, 1)));
  // Page CG1 takes quoted shares only, so the other counts are zeroed lest figures of an earlier
  // run on pages CG2/CG3 remain.
  for (std::int32_t field : {kLandAndProperty, kOtherShares, kSettlorGains, kOtherTransactions}) s.SetNumber(field, 0);
  s.SetNumber(kBox87, p1.GetNumber(kF7Taxable));
  const Amount apart = ApartTotal(calc);
  // Box F2 includes the amounts kept apart, which page CG1 adds to the losses of its rows, so they
  // come off again here.
  s.SetNumber(kBox810, NonNegativeCurrency(p1.GetNumber(kF2Losses) - apart));
  // The losses used are limited by the gains left once the amounts kept apart have been set off.
  // With F2 5,000, F1 3,000 and 1,000 apart, box 8.10 is 4,000 and box 8.11 is min(4,000, 2,000) =
  // 2,000.
  s.SetNumber(kBox811, MinCurrency(p1.GetNumber(kF2Losses) - apart, p1.GetNumber(kF1Gains) - apart));
  SetBroughtForwardUsed(calc, s, p1.GetNumber(kF6BroughtForward));
}

// Nothing on either page: the counts and the figures drawn from the pages
// are cleared, with the questions that only the page rows answer.
void ClearSummary(TSingleGroup& s) {
  // Boxes 8.12, 8.13A, 8.13B, 8.15 and 8.18 are not in the list: they are not drawn from the pages
  // and keep their figures.
  for (std::int32_t field : {kQuotedShares, kLandAndProperty, kOtherShares, kSettlorGains, kOtherTransactions, kBox87,
                             kBox810, kBox811, kBox816, kBox819}) {
    s.SetNumber(field, 0);
  }
  s.SetChoice(kEstimateQuestion, kNotAnswered);
  s.SetChoice(kReliefsQuestion, kNotAnswered);
}

// Runs after whichever step filled the copy, since it reads boxes 8.7, 8.10, 8.11, 8.16 and 8.19.
// Within it, box 8.13 must precede 8.14, and boxes 8.14 and 8.17 must precede 8.20.
void CompleteSummary(TCalculation& calc, TSingleGroup& s) {
  // Clogged losses merely brought forward do not answer this question, though they do call for
  // copy 1 (see UsesCloggedLosses).
  s.SetChoice(kCloggedQuestion, YesWhen(HasCloggedDisposal(calc) || Checklist(calc, kCloggedUsed) > 0));
  // CalculateCapitalGainsTax takes this box of copy 0 as the gains to tax. Gains of 10,000 with an
  // exemption of 7,700 leave 2,300; gains below the exemption leave 0.
  s.SetNumber(kBox88, NonNegativeCurrency(s.GetNumber(kBox87) - calc.Constants.CapitalGainsExemption));
  s.SetNumber(kBox813, s.SumList({kBox813A, kBox813B}));
  // For example, 4,000 in box 8.10 less 2,000, 500 and 300 in boxes 8.11 to 8.13 leaves 1,200.
  s.SetNumber(kBox814, s.GetNumber(kBox810) - s.SumList({kBox811, kBox812, kBox813}));
  s.SetNumber(kBox817, NonNegativeCurrency(s.GetNumber(kBox815) - s.GetNumber(kBox816)));
  s.SetNumber(kBox820, s.SumList({kBox814, kBox817}));
  s.SetNumber(kBox821, s.GetNumber(kBox818) - s.GetNumber(kBox819));
}

// The losses of the year not used: after the clogged losses set apart on
// their copy of the summary (Apart), else all of them; 0 without losses.
void SetUnusedLosses(TCalculation& calc, Amount apart) {
  const Amount page1 = calc.Forms.SA108P1->GetNumber(kF2Losses);
  const Amount page2 = calc.Forms.SA108Page2->GetNumber(kP2Losses);
  Amount unused = 0;
  // Page CG1 goes first, as in the choice of page for copy 0; page 2 counts when CG1 shows no
  // losses.
  if (page1 > 0) {
    unused = NonNegativeCurrency(page1 - apart);
  } else if (page2 > 0) {
    unused = NonNegativeCurrency(page2 - apart);
  }
  // Written on every path, also as 0, so no figure of an earlier run stays.
  calc.Forms.SAChecklist->SetNumber(kUnusedLosses, unused);
}

// Copy 1 of the summary holds the clogged losses.
void SummariseCloggedLosses(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  // A copy left by an earlier run is filled again instead of adding another.
  if (f.SA108Page8->GetCopyCount() == 1) AddCalculatedCopy(*f.SA108Page8);
  TSingleGroup& c = SummaryCopy(calc, 1);
  TExpandingGroup& disposals = *f.SA108MasterTable;
  Amount clogged = 0;
  for (std::int32_t i = 0; i < disposals.GetRowCount(); ++i) {
    if (disposals.GetCellChoice(i, kDisposalClogged) != 1) continue;
    // The absolute value turns losses held as negative figures into a positive total: -300 and
    // -200 give 500.
    clogged += std::abs(disposals.GetCellNumber(i, kDisposalGain));
  }
  TSingleGroup& p1 = *f.SA108P1;
  TSingleGroup& p2 = *f.SA108Page2;
  c.SetNumber(kBox810, clogged);
  // Taking the larger of the two pages' gains saves asking which page is in use. With 1,000 kept
  // apart and gains of 0 and 600, 600 is used; of clogged losses of 1,500, box 8.14 then keeps
  // 900.
  c.SetNumber(kBox811, MinCurrency(ApartTotal(calc), MaxCurrency(p1.GetNumber(kF1Gains), p2.GetNumber(kP2TotalGains))));
  c.SetNumber(kBox814, NonNegativeCurrency(c.GetNumber(kBox810) - c.GetNumber(kBox811)));
  c.SetNumber(kBox815, Checklist(calc, kCloggedBroughtForward));
  c.SetNumber(kBox816, MinCurrency(Checklist(calc, kCloggedUsed),
                                   MaxCurrency(p1.GetNumber(kF6BroughtForward), p2.GetNumber(kP2BroughtForward))));
  c.SetNumber(kBox817, NonNegativeCurrency(c.GetNumber(kBox815) - c.GetNumber(kBox816)));
  c.SetNumber(kBox820, NonNegativeCurrency(c.SumList({kBox814, kBox817})));
  // Passes on the clogged losses actually set off, after the limit by the gains, not the whole
  // amount kept apart.
  SetUnusedLosses(calc, c.GetNumber(kBox811));
}

}  // namespace calc_capitalgainssummary
}  // namespace

void CountDisposalTypes(TExpandingGroup& table, TDisposalCounts& counts) {
  using namespace calc_capitalgainssummary;
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    const std::uint8_t type = table.GetCellChoice(i, kRowType);
    // A type beyond the array is left uncounted; without the test it would write outside the
    // array.
    if (type < counts.size()) ++counts[type];
  }
}

void CountAllDisposalTypes(TCalculation& calc, TDisposalCounts& counts) {
  using namespace calc_capitalgainssummary;
  const TRet2003Forms& f = calc.Forms;
  CountDisposalTypes(*f.SA108Page2GainsOnAssetsWithoutMixedUse, counts);
  CountDisposalTypes(*f.SA108Page2GainsOnAssetsWithMixedUse, counts);
  CountDisposalTypes(*f.SA108Page2CapitalLosses, counts);
}

bool UsesCloggedLosses(TCalculation& calc) {
  using namespace calc_capitalgainssummary;
  // Wider than the clogged question on copy 0: losses brought forward count even when none are
  // used, because copy 1 has to carry them on.
  return HasCloggedDisposal(calc) || Checklist(calc, kCloggedBroughtForward) > 0 || Checklist(calc, kCloggedUsed) > 0;
}

void CalculateCapitalGainsSummary(TCalculation& calc) {
  using namespace calc_capitalgainssummary;
  const TRet2003Forms& f = calc.Forms;
  EnsureCapitalGainsSummaryCopy(*f.SA108Page8);
  TSingleGroup& s = SummaryCopy(calc, 0);
  // The order decides: if both pages hold figures, page CG1 is the one summarised.
  if (!f.SA108P1->IsEmpty()) {
    SummarisePage1(calc, s);
  } else if (!f.SA108Page2->IsEmpty()) {
    SummariseFullPages(calc, s);
  } else {
    ClearSummary(s);
  }
  CompleteSummary(calc, s);
  if (UsesCloggedLosses(calc)) {
    SummariseCloggedLosses(calc);
    return;
  }
  // Removes the clogged copy of an earlier run once nothing clogged remains, so its figures do not
  // linger on the return.
  if (f.SA108Page8->GetCopyCount() == 2) DeleteCalculatedCopy(*f.SA108Page8, 1);
  // With nothing kept apart, all the losses of the page count.
  SetUnusedLosses(calc, 0);
}
