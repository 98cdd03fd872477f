// The summary page CG8 of the capital gains audit, copy by copy, the
// disposal working sheets with their expenses, and each disposal's cost.
#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/amount.h"
#include "framework/auditref.h"
#include "framework/module/fieldflags.h"
#include "module/audit/auditgroups.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/capitalgainsparts.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/fields/sa108expensestable.h"
#include "module/calc/fields/sa108gw.h"
#include "module/calc/fields/sa108p1.h"
#include "module/calc/fields/sa108p1table.h"
#include "module/calc/fields/sa108page2.h"
#include "module/calc/fields/sa108page2capitallosses.h"
#include "module/calc/fields/sa108page2gainsonassetswithmixeduse.h"
#include "module/calc/fields/sa108page2gainsonassetswithoutmixeduse.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/indexation.h"
#include "module/calc/taxconstants.h"
#include "module/client/client.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace audit_capitalgainssummary {

using namespace auditgroup;

// Page CG1: F1, F2, F6 and F7.
constexpr TFieldHandle kF1Gains = AmountField(SA108P1, fields::SA108P1::kBoxF1);
constexpr TFieldHandle kF2Losses = AmountField(SA108P1, fields::SA108P1::kBoxF2);
constexpr TFieldHandle kF6BroughtForward = AmountField(SA108P1, fields::SA108P1::kBoxF6);
constexpr TFieldHandle kF7TaxableGains = AmountField(SA108P1, fields::SA108P1::kBoxF7);

// Page CG2: boxes 8.1 to 8.6.
constexpr TFieldHandle kBox81 = AmountField(SA108Page2, fields::SA108Page2::kBox8_1);
constexpr TFieldHandle kBox82 = AmountField(SA108Page2, fields::SA108Page2::kBox8_2);
constexpr TFieldHandle kBox83 = AmountField(SA108Page2, fields::SA108Page2::kBox8_3);
constexpr TFieldHandle kBox84 = AmountField(SA108Page2, fields::SA108Page2::kBox8_4);
constexpr TFieldHandle kBox85 = AmountField(SA108Page2, fields::SA108Page2::kBox8_5);
constexpr TFieldHandle kBox86 = AmountField(SA108Page2, fields::SA108Page2::kBox8_6);

// Page CG8: the questions B (estimates), G (reliefs) and C (clogged
// losses), the numbers of transactions Q, L, U, T and O, and the boxes.
constexpr TFieldHandle kEstimateQuestion = ChoiceField(SA108Page8, fields::SA108Page8::kDidYouUseAnEstimateOrChoice);
constexpr TFieldHandle kReliefsQuestion = ChoiceField(SA108Page8, fields::SA108Page8::kHaveYouGivenDetailsOfAnyChoice);
constexpr TFieldHandle kCloggedQuestion = ChoiceField(SA108Page8, fields::SA108Page8::kDoYouClaimOrUseCloggedChoice);
constexpr TFieldHandle kQuotedTransactions =
    AmountField(SA108Page8, fields::SA108Page8::kTransactionsInQuotedSharesOrSecurities);
constexpr TFieldHandle kSettlorTransactions =
    AmountField(SA108Page8, fields::SA108Page8::kGainsAttributableToYouAsSettlor);
constexpr TFieldHandle kOtherTransactions = AmountField(SA108Page8, fields::SA108Page8::kOtherTransactions);
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA108Page8, index); }
constexpr TFieldHandle kBox87 = Box(fields::SA108Page8::kBox8_7);
constexpr TFieldHandle kBox88 = Box(fields::SA108Page8::kBox8_8);
constexpr TFieldHandle kBox810 = Box(fields::SA108Page8::kBox8_10);
constexpr TFieldHandle kBox811 = Box(fields::SA108Page8::kBox8_11);
constexpr TFieldHandle kBox812 = Box(fields::SA108Page8::kBox8_12);
constexpr TFieldHandle kBox813A = Box(fields::SA108Page8::kBox8_13A);
constexpr TFieldHandle kBox813B = Box(fields::SA108Page8::kBox8_13B);
constexpr TFieldHandle kBox813 = Box(fields::SA108Page8::kBox8_13);
constexpr TFieldHandle kBox814 = Box(fields::SA108Page8::kBox8_14);
constexpr TFieldHandle kBox815 = Box(fields::SA108Page8::kBox8_15);
constexpr TFieldHandle kBox816 = Box(fields::SA108Page8::kBox8_16);
constexpr TFieldHandle kBox817 = Box(fields::SA108Page8::kBox8_17);
constexpr TFieldHandle kBox818 = Box(fields::SA108Page8::kBox8_18);
constexpr TFieldHandle kBox819 = Box(fields::SA108Page8::kBox8_19);
constexpr TFieldHandle kBox820 = Box(fields::SA108Page8::kBox8_20);
constexpr TFieldHandle kBox821 = Box(fields::SA108Page8::kBox8_21);

constexpr std::array kGainsTables{SA108Page2GainsOnAssetsWithoutMixedUse, SA108Page2GainsOnAssetsWithMixedUse,
                                  SA108Page2CapitalLosses};
constexpr std::int32_t kP1RowEstimate = fields::SA108P1Table::kEstimateOrValuationUsedChoice;
// The columns the three tables share.
constexpr std::int32_t kRowValuationUsed = cgrow::kValuationUsed;
constexpr std::int32_t kRowReliefs = cgrow::kReliefs;

// The working sheet's acquisition date; an expense's date and amount.
constexpr TFieldHandle kAcquired = AmountField(SA108GW, fields::SA108GW::kDateOfAcquisition);
constexpr std::int32_t kExpenseDate = fields::SA108ExpensesTable::kDateIncurred;
constexpr std::int32_t kExpensePaid = fields::SA108ExpensesTable::kAmountPaid;

bool HasUsedRow(const TAuditRun& run, const TGroupShape& table) { return run.Table(table).CountChangedRows() > 0; }

// One copy of page CG8: its fields are the copy's own.
class TSummaryCopy {
 public:
  TSummaryCopy(const TAuditRun& run, std::int16_t copy) : run_(run), copy_(copy) {}

  void Check() const {
    CheckQuestions();
    if (run_.choice(kCloggedQuestion, copy_) == 0 && HasUsedRow(run_, SA108P1Table) && AnyGainsTableUsed()) {
      CheckLossesAndClaims();
    }
    CheckTransactionCounts();
    CheckGainsForYear();
    CheckLosses();
  }

 private:
  Amount Get(const TFieldHandle& field) const { return run_.amount(field, copy_); }
  bool Overridden(const TFieldHandle& field) const { return run_.overridden(field, copy_); }
  // Message on the copy's field.
  void Add(std::int32_t message, const TFieldHandle& field) const {
    run_.AddFieldAuditMessage(message, field, 0, copy_);
  }
  // The user typed over Box and it differs from Expected.
  void CheckTotal(const TFieldHandle& box, Amount expected, std::int32_t message) const {
    if (Overridden(box) && Get(box) != expected) Add(message, box);
  }

  bool AnyGainsTableUsed() const {
    for (const TGroupShape& table : kGainsTables) {
      if (HasUsedRow(run_, table)) return true;
    }
    return false;
  }

  // Questions B and G answered "none" over the calculation while a row says
  // otherwise.
  void CheckQuestions() const {
    if (Overridden(kEstimateQuestion) && run_.choice(kEstimateQuestion, copy_) == 0) {
      bool estimated = AnyRowChoiceDiffers(run_.Table(SA108P1Table), kP1RowEstimate, 0);
      for (const TGroupShape& table : kGainsTables) {
        estimated = estimated || AnyRowChoiceDiffers(run_.Table(table), kRowValuationUsed, 0);
      }
      if (estimated) Add(adCGEstimatevaluationusedonCG1orCG2TickinColumnB, kEstimateQuestion);
    }
    if (Overridden(kReliefsQuestion) && run_.choice(kReliefsQuestion, copy_) == 0) {
      bool reliefs = false;
      for (const TGroupShape& table : kGainsTables) {
        reliefs = reliefs || !AllRowsTextEmpty(run_.Table(table), kRowReliefs);
      }
      if (reliefs) Add(adCGReliefclaimedonCG23TickinColumnG, kReliefsQuestion);
    }
  }

  // This year's losses, and the amounts claimed against income (box 8.5)
  // and the losses used (box 8.6) against R, box 8.1 less what is left of
  // box 8.2 after the losses used against income.
  void CheckLossesAndClaims() const {
    const Amount losses = HasUsedRow(run_, SA108Page2CapitalLosses) ? run_.amount(kBox82) : run_.amount(kF2Losses);
    CheckTotal(kBox810, losses, adCGTotalthisYearsLosses);

    const Amount r = run_.amount(kBox81) - (run_.amount(kBox82) - (Get(kBox813A) + Get(kBox813B)));
    const Amount claimed = run_.amount(kBox85);
    if (r >= 0 && claimed > r) {
      run_.AddFieldAuditMessage(adCGAmountclaimedagainstIncome1, kBox85);
    } else if (r < 0 && claimed != 0) {
      run_.AddFieldAuditMessage(adCGAmountclaimedagainstIncome2, kBox85);
    }
    CheckLossesUsed(r, claimed);
  }

  // Box 8.6 as messages 857 to 860 state it: with no attributed gains (box
  // 8.4), nothing when R is within the annual exempt amount, else no more
  // than R less it; with attributed gains, no more than R less box 8.5.
  void CheckLossesUsed(Amount r, Amount claimed) const {
    const Amount exempt = run_.Constants().CapitalGainsExemption;
    const Amount attributed = run_.amount(kBox84);
    const Amount used = run_.amount(kBox86);
    std::int32_t message = -1;
    if (attributed == 0) {
      if (r <= exempt && used != 0) message = adCGAmountclaimedagainstIncome3;
      if (r > exempt && used > r - exempt) message = adCGAmountclaimedagainstIncome4;
    } else if (used > r - claimed) {
      message = attributed >= exempt ? adCGAmountclaimedagainstIncome5 : adCGAmountclaimedagainstIncome6;
    }
    if (message >= 0) run_.AddFieldAuditMessage(message, kBox86);
  }

  void CheckTransactionCounts() const {
    const bool pageCG1Empty = run_.amount(kF1Gains) == 0 && run_.amount(kF2Losses) == 0;
    const bool pageCG2Empty = run_.amount(kBox81) == 0 && run_.amount(kBox82) == 0;
    if (Overridden(kQuotedTransactions)) {
      const Amount quoted = Get(kQuotedTransactions);
      if (quoted == 0 && !pageCG1Empty) {
        Add(adCGNumberoftransactionsinquotedsharessecurities1, kQuotedTransactions);
      } else if (quoted != 0 && (pageCG1Empty || pageCG2Empty)) {
        Add(adCGNumberoftransactionsinquotedsharessecurities2, kQuotedTransactions);
      }
    }
    if (Overridden(kSettlorTransactions) && Get(kSettlorTransactions) != 0 && run_.amount(kBox81) == 0) {
      Add(adCGNumberoftransactionsingainsattributedtosettlors, kSettlorTransactions);
    }
    if (Overridden(kOtherTransactions)) {
      const bool noCounts = Get(Box(fields::SA108Page8::kTransactionsInQuotedSharesOrSecurities)) == 0 &&
                            Get(Box(fields::SA108Page8::kTransactionsInLandAndProperty)) == 0 &&
                            Get(Box(fields::SA108Page8::kTransactionsInUnquotedSharesOrSecurities)) == 0 &&
                            Get(Box(fields::SA108Page8::kOtherTransactions)) == 0;
      if (run_.amount(kBox81) != 0 && noCounts && Get(Box(fields::SA108Page8::kGainsAttributableToYouAsSettlor)) == 0) {
        Add(adCGNumberofothertransactions1, kOtherTransactions);
      } else if (run_.amount(kBox81) == 0 && run_.amount(kBox82) != 0 && noCounts) {
        Add(adCGNumberofothertransactions3, kOtherTransactions);
      }
    }
  }

  // Boxes 8.7 and 8.8 from box F7 when page CG1 has it, else from boxes 8.3
  // and 8.4. Box 8.8 is never below 0, as the calculation writes it.
  void CheckGainsForYear() const {
    const Amount f7 = run_.amount(kF7TaxableGains);
    const Amount pageCG2Gains = run_.amount(kBox83) + run_.amount(kBox84);
    if (Overridden(kBox87)) {
      if (f7 != 0 && Get(kBox87) != f7) Add(adCGChargeableGainsForYear1, kBox87);
      if (f7 == 0 && Get(kBox87) != pageCG2Gains) Add(adCGChargeableGainsForYear2, kBox87);
    }
    if (Overridden(kBox88)) {
      const Amount exempt = run_.Constants().CapitalGainsExemption;
      if (f7 == 0 && Get(kBox88) != NonNegativeCurrency(pageCG2Gains - exempt)) {
        Add(adCGAssessablechargeablegainsforReturnyear1, kBox88);
      }
      if (f7 != 0 && Get(kBox88) != NonNegativeCurrency(f7 - exempt)) {
        Add(adCGAssessablechargeablegainsforReturnyear2, kBox88);
      }
    }
  }

  void CheckLosses() const {
    CheckTotal(kBox813, Get(kBox813A) + Get(kBox813B), adCGUsedagainstincome);
    CheckTotal(kBox814, Get(kBox810) - (Get(kBox811) + Get(kBox812) + Get(kBox813)), adCGThisYearsUnusedLosses);
    CheckTotal(kBox817, Get(kBox815) - Get(kBox816), adCGCarriedForwardLosses);
    if (HasUsedRow(run_, SA108Page2CapitalLosses)) {
      CheckTotal(kBox819, run_.amount(kBox86) - Get(kBox816), adCGUsedThisYear);
    } else if (HasUsedRow(run_, SA108P1Table)) {
      CheckTotal(kBox819, run_.amount(kF6BroughtForward) - Get(kBox816), adCGUsedThisYear);
    }
    CheckTotal(kBox820, Get(kBox814) + Get(kBox817), adCGCFwdLossesLater);
    CheckTotal(kBox821, Get(kBox818) - Get(kBox819), adCGCFwdLossesEarlier);
  }

  const TAuditRun& run_;
  std::int16_t copy_;
};

// Each working sheet with its own copy of the expenses table: an expense
// dated before the acquisition, or paid without a date.
void CheckWorkingSheets(const TAuditRun& run) {
  const std::int16_t sheets = std::min(run.CopyCount(SA108GW), run.CopyCount(SA108ExpensesTable));
  for (std::int16_t copy = 0; copy < sheets; ++copy) {
    const Amount acquired = run.amount(kAcquired, copy);
    TExpandingGroup& expenses = run.Table(SA108ExpensesTable, copy);
    for (std::int32_t r = 0; r < expenses.GetRowCount(); ++r) {
      TSingleGroup& row = *expenses.GetRow(r);
      const Amount date = row.GetNumber(kExpenseDate);
      if (date > 0 && acquired > date) {
        run.AddAuditMessage(adCGGWExpenseDateExceedsAcquisitionDate, kAuditDefaultCategory, copy, r);
      }
      if (row.GetNumber(kExpensePaid) > 0 && date == 0) {
        run.AddAuditMessage(adCGGWProvideExpenseDate, kAuditDefaultCategory, copy, r);
      }
    }
  }
}

// Whether the working sheet linked to the disposal holds a cost or a dated
// expense.
bool HasCost(const TAuditRun& run, TSingleGroup& sale) {
  TPrimativeGroup* sheets = run.Client().GetGroups().Group(SA108GW.Index);
  TSingleGroup* working = sheets != nullptr ? AsPage(sale.FindLinkTo(*sheets)) : nullptr;
  if (working == nullptr || working->CopyNo() >= run.CopyCount(SA108ExpensesTable)) return false;
  return HasCostOrExpenses(*working, run.Table(SA108ExpensesTable, working->CopyNo()));
}

// A disposal with proceeds and neither a cost nor an expense has its gain
// taken as nil by the calculation: the message stands on that gain and names
// the asset. A gain the user typed over needs no cost.
void CheckDisposalCosts(const TAuditRun& run) {
  TExpandingGroup& disposals = run.Table(SA108MasterTable);
  for (std::int32_t r = 0; r < disposals.GetRowCount(); ++r) {
    TSingleGroup& sale = *disposals.GetRow(r);
    if (sale.GetNumber(disposal::kProceeds) <= 0 || (sale.GetNumberFlags(disposal::kGain) & ofaOverride) != 0) continue;
    if (HasCost(run, sale)) continue;
    run.AddNamedRowAuditMessage(adCGDisposalWithoutCost, sale, kAuditAmount, disposal::kGain,
                                sale.GetText(disposal::kDescription));
  }
}

}  // namespace audit_capitalgainssummary
}  // namespace

void AuditCapitalGainsSummary(const TAuditRun& run) {
  using namespace audit_capitalgainssummary;
  for (std::int16_t copy = 0; copy < run.CopyCount(SA108Page8); ++copy) TSummaryCopy(run, copy).Check();
  CheckWorkingSheets(run);
  CheckDisposalCosts(run);
}
