// Page CG1 and pages CG2 and CG3 of the capital gains audit.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "module/audit/auditarithmetic.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditrun.h"
#include "module/audit/capitalgainslimits.h"
#include "module/audit/capitalgainsparts.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_capitalgainspages {

using namespace auditgroup;

// Dates are held as amounts that count days, so this compares directly with a row's date field.
constexpr Amount k16March1998 = DayCount(35870);

// Page CG1: F1 total gains, F2 total losses, F3 net gain or loss, F4 income
// losses set against gains, F6 losses brought forward, F7 taxable gains.
constexpr TFieldHandle kTotalGains = AmountField(SA108P1, fields::SA108P1::kBoxF1);
constexpr TFieldHandle kTotalLosses = AmountField(SA108P1, fields::SA108P1::kBoxF2);
constexpr TFieldHandle kNetGain = AmountField(SA108P1, fields::SA108P1::kBoxF3);
constexpr TFieldHandle kIncomeLosses = AmountField(SA108P1, fields::SA108P1::kBoxF4);
constexpr TFieldHandle kLossesBroughtForward = AmountField(SA108P1, fields::SA108P1::kBoxF6);
constexpr TFieldHandle kTaxableGains = AmountField(SA108P1, fields::SA108P1::kBoxF7);

// Page CG2: boxes 8.1, 8.2, 8.3, 8.4 and their total.
constexpr TFieldHandle kChargeableGains = AmountField(SA108Page2, fields::SA108Page2::kBox8_1);
constexpr TFieldHandle kAllowableLosses = AmountField(SA108Page2, fields::SA108Page2::kBox8_2);
constexpr TFieldHandle kGainsAfterLosses = AmountField(SA108Page2, fields::SA108Page2::kBox8_3);
constexpr TFieldHandle kAttributedGains = AmountField(SA108Page2, fields::SA108Page2::kBox8_4);
constexpr TFieldHandle kTotalTaxableGains =
    AmountField(SA108Page2, fields::SA108Page2::kTotalTaxableGainsAfterAllowableLosses);

// CheckDates reads these two choices together: both must be set before it waives a disposal date
// test.
constexpr TFieldHandle kNonResidence = ChoiceField(SA100, fields::SA100::kAreYouClaimingToBeNotChoice);
constexpr TFieldHandle kNonResidencePage = ChoiceField(SA100, fields::SA100::kNonResidencePagesChoice);

// The columns of the rows of pages CG2 and CG3.
namespace cg2without = fields::SA108Page2GainsOnAssetsWithoutMixedUse;
namespace cg2mixed = fields::SA108Page2GainsOnAssetsWithMixedUse;
namespace cg2losses = fields::SA108Page2CapitalLosses;
// These column indexes are shared by the three tables, which lets IsActive, CheckDates and
// CheckGainsRow take a row from whichever table it belongs to.
constexpr std::int32_t kAcquired = cgrow::kAcquired;
constexpr std::int32_t kDisposed = cgrow::kDisposed;
constexpr std::int32_t kType = cgrow::kType;
constexpr std::int32_t kDescription = cgrow::kDescription;
constexpr std::int32_t kReliefs = cgrow::kReliefs;
constexpr std::uint8_t kTypeQ = disposal::kQuotedShares;

// A table of pages CG2 and CG3: the most rows the filing schema takes (an
// entry of the tax-parameter record) and the message above it; what makes a
// row active (a choice among ActiveChoices, bit i for choice i, being 1, or
// the amounts 0 to LastActiveAmount adding up to more than 0); and the date
// tests its rows skip.
consteval std::uint32_t ChoiceBits(std::initializer_list<std::int32_t> choices) {
  std::uint32_t bits = 0;
  // Choices 0, 2 and 5 would give 1 + 4 + 32 = 37. An index of 32 or more cannot be shifted into
  // the mask and, as the function is consteval, stops the build.
  for (std::int32_t choice : choices) bits |= 1U << choice;
  return bits;
}

struct TGainsTable {
  TGroupShape Table;
  // A pointer to member, because the limit itself is known only from the run's constants while
  // this table is fixed at compile time.
  std::int32_t T2003TaxConstants::*MaxRows;
  std::int32_t TooManyRows;
  std::uint32_t ActiveChoices;
  std::int32_t LastActiveAmount;
  // Set, a row whose type is kTypeQ skips both date tests, not just one.
  bool TypeQHasNoDates;
  // Set, the disposal date test is dropped when both non-residence choices are set; the
  // acquisition test still runs.
  bool DisposalDateWhenResident;
};

// The order here is the order in which CheckPagesCG2 adds its messages. Each entry must take its
// choices and last amount from its own table's columns, since the same index can mean another
// field elsewhere.
constexpr std::array kGainsTables{
    TGainsTable{SA108Page2GainsOnAssetsWithoutMixedUse, &T2003TaxConstants::FilingMaxGainsWithoutMixedUse,
                adCGPage2CannotFileWithOut,
                ChoiceBits({cg2without::kTypeOfDisposalChoice, cg2without::kEstimateOrValuationUsedChoice,
                            cg2without::kHeldAt31March1982Choice}),
                cg2without::kTaperedGain, true, false},
    TGainsTable{SA108Page2GainsOnAssetsWithMixedUse, &T2003TaxConstants::FilingMaxGainsWithMixedUse,
                adCGPage2CannotFileWith,
                ChoiceBits({cg2mixed::kTypeOfDisposalChoice, cg2mixed::kEstimateOrValuationUsedChoice,
                            cg2mixed::kHeldAt31March1982Choice, cg2mixed::kTheBusinessPartIsABusinessChoice,
                            cg2mixed::kThePartNotUsedInTheChoice}),
                cg2mixed::kTaperedGain_16, false, true},
    TGainsTable{SA108Page2CapitalLosses, &T2003TaxConstants::FilingMaxCapitalLosses, adCGPage2CannotFileLosses,
                ChoiceBits({cg2losses::kTypeOfDisposalChoice, cg2losses::kEstimateOrValuationUsedChoice,
                            cg2losses::kHeldAt31March1982Choice}),
                cg2losses::kLoss, false, false},
};

void CheckQuotedSharesRow(const TAuditRun& run, TSingleGroup& row) {
  // One filled detail is enough to make the description required; a row with none of them, such as
  // an untouched one, is not asked for it.
  const bool details = row.GetChoice(fields::SA108P1Table::kEstimateOrValuationUsedChoice) == 1 ||
                       row.GetNumber(fields::SA108P1Table::kDateOfDisposal) > 0 ||
                       row.GetNumber(fields::SA108P1Table::kDisposalProceeds) > 0 ||
                       row.GetNumber(fields::SA108P1Table::kGainOrLossAfterIndexationAllowance) > 0;
  CheckRowText(run, row, cglimits::kQuotedSharesDetails, details);
  CheckRowText(run, row, cglimits::kQuotedSharesFurther);
}

// Page CG1: the table's rows, then the totals the user typed over.
void CheckPageCG1(const TAuditRun& run) {
  TExpandingGroup& shares = run.Table(SA108P1Table);
  // The limit counts changed rows only, and a count equal to it passes. The loop below still
  // visits each row, changed or not.
  if (shares.CountChangedRows() > run.Constants().FilingMaxQuotedShares) run.AddAudit(adCGPage1CannotFile);
  for (std::int32_t r = 0; r < shares.GetRowCount(); ++r) CheckQuotedSharesRow(run, *shares.GetRow(r));

  const Amount net = run.amount(kNetGain);
  // Only a typed-over F3 is compared. With F1 at 9,000 and F2 at 2,000, a typed 6,500 differs from
  // 7,000 and is reported.
  if (run.overridden(kNetGain) && net != run.amount(kTotalGains) - run.amount(kTotalLosses)) {
    run.AddFieldAuditMessage(adCGNetGainOrLoss, kNetGain);
  }
  // Unlike the tests around it, this one applies to a calculated F3 too. Income losses equal to
  // the net gain pass.
  if (net < run.amount(kIncomeLosses)) run.AddAudit(adCGIncomeLossesSetAgainstGains);
  if (run.overridden(kTaxableGains)) {
    // Worked out afresh from F1, F2, F4 and F6, not from F3, so a typed-over F3 does not affect
    // it: 20,000 - 3,000 - 1,000 - 2,000 gives 14,000.
    const Amount gains = run.amount(kTotalGains) - run.amount(kTotalLosses) - run.amount(kIncomeLosses) -
                         run.amount(kLossesBroughtForward);
    // The two messages exclude each other: the typed F7 is compared with the computed gains only
    // when these are within the exemption.
    if (gains > run.Constants().CapitalGainsExemption) {
      run.AddFieldAuditMessage(adCGTotalTaxableGains1, kTaxableGains);
    } else if (run.amount(kTaxableGains) != gains) {
      run.AddFieldAuditMessage(adCGTotalTaxableGains2, kTaxableGains);
    }
  }
}

// Decides whether CheckGainsRow sees the row at all. Blank rows must come out inactive, or each
// would be asked for a description and dates.
bool IsActive(TSingleGroup& row, const TGainsTable& table) {
  if (!row.GetText(kReliefs).empty()) return true;
  // 32 is the width of the mask. GetChoice is called only for bits that are set, so indexes the
  // table does not list are not read.
  for (std::int32_t choice = 0; choice < 32; ++choice) {
    if ((table.ActiveChoices >> choice & 1) != 0 && row.GetChoice(choice) == 1) return true;
  }
  // The amounts are tested as one sum, so a total of exactly 0 leaves the row inactive.
  return row.SumRange(0, table.LastActiveAmount) > 0;
}

// An acquisition before 16 March 1998 (the pages show no earlier one), an
// empty date included; a disposal outside the return year.
void CheckDates(const TAuditRun& run, TSingleGroup& row, const TGainsTable& table) {
  // Must stay ahead of both date tests, since it waives the two together.
  if (table.TypeQHasNoDates && row.GetChoice(kType) == kTypeQ) return;
  if (row.GetNumber(kAcquired) < k16March1998) {
    run.AddFieldAuditMessage(adCGLaterDateOfAcquisition, row, kAuditAmount, kAcquired);
  }
  // Placed after the acquisition test so that it waives only the disposal date.
  if (table.DisposalDateWhenResident && run.choice(kNonResidence) != 0 && run.choice(kNonResidencePage) != 0) return;
  const Amount disposed = row.GetNumber(kDisposed);
  // Both ends of the period are allowed. An empty date counts as 0, which lies before the start,
  // and so is reported as well.
  if (disposed < DateAmount(run.Constants().PeriodStart) || disposed > DateAmount(run.Constants().PeriodEnd)) {
    run.AddFieldAuditMessage(adCGDateOfDisposal, row, kAuditAmount, kDisposed);
  }
}

// Expects a row that IsActive has accepted, because it requires the description without further
// conditions. Reliefs stay optional.
void CheckGainsRow(const TAuditRun& run, TSingleGroup& row, const TGainsTable& table) {
  CheckTextField(run, row, kDescription, kNamePattern, true, cglimits::kAssetDescriptionMessages);
  CheckDates(run, row, table);
  CheckTextField(run, row, kReliefs, kNamePattern, false, cglimits::kReliefsClaimedMessages);
}

// Pages CG2 and CG3: the row counts, the active rows table by table, then
// the totals the user typed over.
void CheckPagesCG2(const TAuditRun& run) {
  // A separate pass, so the row count messages of all three tables come before the first message
  // on a row.
  for (const TGainsTable& table : kGainsTables) {
    if (run.Table(table.Table).CountChangedRows() > run.Constants().*table.MaxRows) run.AddAudit(table.TooManyRows);
  }
  for (const TGainsTable& table : kGainsTables) {
    TExpandingGroup& rows = run.Table(table.Table);
    for (std::int32_t r = 0; r < rows.GetRowCount(); ++r) {
      // Activity is a different test from the changed-row count above: a changed row can count
      // towards the limit and still be skipped here.
      if (IsActive(*rows.GetRow(r), table)) CheckGainsRow(run, *rows.GetRow(r), table);
    }
  }

  TExpandingGroup& mixed = run.Table(SA108Page2GainsOnAssetsWithMixedUse);
  // A mixed-use row carries two gains after reliefs, and both belong in box 8.1. Sums of 4,000
  // without mixed use and 1,500 and 500 with it make 6,000.
  const Amount gains =
      run.Table(SA108Page2GainsOnAssetsWithoutMixedUse).SumColumn(cg2without::kChargeableGainAfterReliefs) +
      mixed.SumColumn(cg2mixed::kChargeableGainAfterReliefs_3) +
      mixed.SumColumn(cg2mixed::kChargeableGainAfterReliefs_4);
  if (run.overridden(kChargeableGains) && run.amount(kChargeableGains) != gains) {
    run.AddFieldAuditMessage(adCGTotalChargeableGains, kChargeableGains);
  }
  // The whole column is summed, including rows that IsActive passed over, so the total does not
  // depend on which rows were checked.
  const Amount losses = run.Table(SA108Page2CapitalLosses).SumColumn(cg2losses::kLoss);
  if (run.overridden(kAllowableLosses) && run.amount(kAllowableLosses) != losses) {
    run.AddFieldAuditMessage(adCGTotalAllowableLosses, kAllowableLosses);
  }
  // Compared with boxes 8.3 and 8.4 as they stand, not with the rows, so a figure typed over in
  // either carries into the expected total: 5,000 and 1,200 call for 6,200.
  if (run.overridden(kTotalTaxableGains) &&
      run.amount(kTotalTaxableGains) != run.amount(kGainsAfterLosses) + run.amount(kAttributedGains)) {
    run.AddFieldAuditMessage(adCGTotalTaxableGains, kTotalTaxableGains);
  }
}

}  // namespace audit_capitalgainspages
}  // namespace

// The two checks pass nothing to each other; their order only places the entries of page CG1 ahead
// of those of pages CG2 and CG3.
void AuditCapitalGainsPages(const TAuditRun& run) {
  using namespace audit_capitalgainspages;
  CheckPageCG1(run);
  CheckPagesCG2(run);
}
