/*
 * Audits one set of self-employment accounts: it recomputes totals the user typed over, looks for
 * figures that do not go together and adds the findings to the run. Each public check wraps the
 * run, the set and the copy in a TSetFields, and the rules then name boxes by their first-set
 * numbers. That object adds the set's shift on reading and on reporting, so one body of rules
 * serves both sets. The checks keep no state between calls; their order decides only the order of
 * the messages.
 */
#include "module/audit/accountsset.h"

#include <initializer_list>
#include <stdexcept>

#include "framework/auditref.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/selfemployment.h"

namespace {
namespace audit_accountsset {

constexpr std::int32_t kLastAccountsBox = fields::SA103::kBox3_73;
constexpr std::int32_t kFirstBalanceBox = fields::SA103::kBox3_99;
constexpr std::int32_t kLastBalanceBox = fields::SA103::kBox3_115;

constexpr TTextMessages kAdditionalInformation{adAdditionalInformationInvalid, adSelfAddInfoToLongEC,
                                               adSelfAddInfoToLong};

// One set of accounts of one copy, read and reported by the first set's box
// numbers.
class TSetFields {
 public:
  // Keeps references to the run and the set, so both must outlive this object; the checks use it
  // only within one call.
  TSetFields(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) : run_(run), set_(set), copy_(copy) {}

  const TAccountsSet& Set() const { return set_; }

  TFieldHandle Box(std::int32_t first) const {
    // The index starts as -1 and is set only inside one of the two ranges, so a number between or
    // beyond them throws: that is a mistake in a rule, not in the user's data. In the second set
    // number 13 becomes 13 + 106 = 119, and balance sheet number 80 becomes 80 + 84 = 164.
    std::int32_t index = -1;
    if (first >= 0 && first <= kLastAccountsBox) index = first + set_.Shift;
    if (first >= kFirstBalanceBox && first <= kLastBalanceBox) index = first + set_.BalanceShift;
    if (index < 0) throw std::logic_error("audit: a box outside a set of accounts");
    return {auditgroup::SA103, kAuditAmount, index};
  }

  Amount operator()(std::int32_t first) const { return run_.amount(Box(first), copy_); }
  Amount amount(const TFieldHandle& field) const { return run_.amount(field, copy_); }
  std::uint8_t choice(const TFieldHandle& field) const { return run_.choice(field, copy_); }

  Amount Sum(std::initializer_list<std::int32_t> boxes) const {
    Amount total = 0;
    for (std::int32_t box : boxes) total += (*this)(box);
    return total;
  }
  // Every second box from First to Last.
  Amount SumStep(std::int32_t first, std::int32_t last) const {
    // Expenses and their disallowable parts stand by turns, so a step of two picks one kind. Last
    // is counted only when it lies an even distance from First.
    Amount total = 0;
    for (std::int32_t box = first; box <= last; box += 2) total += (*this)(box);
    return total;
  }
  bool AnyNotZero(std::initializer_list<std::int32_t> boxes) const {
    for (std::int32_t box : boxes) {
      if ((*this)(box) != 0) return true;
    }
    return false;
  }

  // A calculated total the user typed over with another figure.
  bool OverriddenOtherThan(std::int32_t first, Amount expected) const {
    return run_.overridden(Box(first), copy_) && (*this)(first) != expected;
  }

  // Boxes 3.24 to 3.26: the three-line account is given.
  bool ThreeLineGiven() const {
    // The two ways part on losses: with only box 3.26 filled, at -50, the second set counts the
    // account as given, while the first set's sum is -50 and it does not.
    return set_.ThreeLineByAnyBox
               ? AnyNotZero({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26})
               : Sum({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26}) > 0;
  }

  // A rule's message: on Field for the second set, on the copy for the first.
  void Report(std::int32_t message, const TFieldHandle& field) const {
    if (set_.FieldLevel) {
      run_.AddFieldAuditMessage(message, field, acWarning, copy_);
    } else {
      ReportOnCopy(message);
    }
  }
  void Report(std::int32_t message, std::int32_t first) const { Report(message, Box(first)); }
  void ReportOnCopy(std::int32_t message) const { run_.AddAuditMessage(message, acWarning, copy_, 0); }
  // A message on the field in both sets.
  void ReportOnField(std::int32_t message, const TFieldHandle& field, std::uint8_t category = acWarning) const {
    run_.AddFieldAuditMessage(message, field, category, copy_);
  }

  const TAuditRun& Run() const { return run_; }
  std::int16_t Copy() const { return copy_; }

 private:
  const TAuditRun& run_;
  const TAccountsSet& set_;
  std::int16_t copy_;
};

// Turnover in a period: no start date, or a stored limit below the period's.
void CheckTurnoverLimit(const TSetFields& a) {
  if (a(fields::SA103::kBox3_24) <= 0) return;
  // A date is an amount, and 0 means none was entered. Without a start no period length can be
  // worked out, so the missing date is reported and the limit test is left out.
  const Amount start = a.amount(a.Set().Start);
  if (start == 0) {
    a.Report(adSelfACPeriodStart, a.Set().Start);
    return;
  }
  const Amount days = a.amount(a.Set().End) - start;
  // With no end date the difference is 0 - start, below zero, and the limit test is skipped, as it
  // is when the period ends on or before its start.
  if (days > 0 && a.amount(a.Set().TurnoverLimit) < SmallTurnoverLimitFor(a.Run().Constants(), days)) {
    a.Report(adSelfTurnOver, fields::SA103::kBox3_24);
  }
}

// A figure of the full accounts (box 3.29 or 3.50) beside a three-line
// account, or with no accounting period start.
void CheckBesideThreeLine(const TSetFields& a, std::int32_t box, std::int32_t message) {
  // The three-line conflict is tested first, so a set with both troubles gets only that message. A
  // zero or negative figure raises nothing.
  if (a(box) <= 0) return;
  if (a.ThreeLineGiven()) {
    a.Report(message, box);
  } else if (a.amount(a.Set().Start) == 0) {
    a.Report(adSelfACPeriodStart, a.Set().Start);
  }
}

// Capital allowances in box 3.70: at least the summary's without any
// three-line figure, none beside one.
void CheckCapitalAllowancesInAdjustments(const TSetFields& a) {
  // The sum and the any-box test are not opposites. Boxes 0, 50 and -50 add up to 0 yet are not
  // all empty: a box 3.70 below the allowances takes the first branch, and otherwise a box 3.70
  // other than 0 takes the second.
  if (a.Sum({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26}) == 0 &&
      a(fields::SA103::kBox3_70) < a.Sum({fields::SA103::kBox3_14, fields::SA103::kBox3_16, fields::SA103::kBox3_18})) {
    a.Report(adSelfCapitalAllowances2, fields::SA103::kBox3_70);
  } else if (a.AnyNotZero({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26}) &&
             a(fields::SA103::kBox3_70) != 0) {
    a.ReportOnCopy(a.Set().ThreeLineCapitalAllowances);
  }
}

// The net business profit for tax (box 3.73) the user typed over.
void CheckProfitForTax(const TSetFields& a) {
  // An untouched total ends the check here. The three tests after it are independent, so one typed
  // figure can raise up to three messages.
  if (!a.Run().overridden(a.Box(fields::SA103::kBox3_73), a.Copy())) return;
  const Amount profit = a(fields::SA103::kBox3_73);
  if (profit > 0 && a.AnyNotZero({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26}))
    a.ReportOnCopy(a.Set().ProfitForTaxWithThreeLine);
  // With 3.65 at 1,000, 3.69 at 200 and 3.72 at 150 the expected profit is 1,050.
  if (profit != a.Sum({fields::SA103::kBox3_65, fields::SA103::kBox3_69}) - a(fields::SA103::kBox3_72))
    a.Report(adSelfNetBusinessProfitForTaxNotEqual, fields::SA103::kBox3_73);
  if ((a(fields::SA103::kBox3_29) > 0 || a(fields::SA103::kBox3_50) > 0 || profit > 0) &&
      a(fields::SA103::kBox3_22) != a(fields::SA103::kBox3_70))
    a.Report(adSelfNetBusinessProfitForTax, fields::SA103::kBox3_73);
}

}  // namespace audit_accountsset
}  // namespace

void CheckAccountingPeriod(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  // An end of 0 means no date, so nothing is compared. A missing start is 0 too and cannot lie
  // after the end; equal dates pass.
  const Amount end = a.amount(set.End);
  if (end > 0 && a.amount(set.Start) > end) a.Report(adSelfACPeriodEnd, set.End);
}

void CheckAllowancesAndTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  // Both sets read the same answer to this question, which is why it is named here and not in
  // TAccountsSet.
  constexpr TFieldHandle kDetailsGivenLastYear = ChoiceField(auditgroup::SA103, 2);
  if (a.choice(kDetailsGivenLastYear) == 1 && (a(fields::SA103::kBox3_26) != 0 || a(fields::SA103::kBox3_73) != 0))
    run.AddAudit(set.Relevant);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_22, a.Sum({fields::SA103::kBox3_14, fields::SA103::kBox3_16,
                                                            fields::SA103::kBox3_18, fields::SA103::kBox3_20})))
    a.Report(adSelfCapitalAllowances, fields::SA103::kBox3_22);
  if (a.choice(set.Enhanced) == 1 && a(fields::SA103::kBox3_22) == 0)
    a.Report(adSelfEnvironmentallyFriendly, set.Enhanced);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_23, a.Sum({fields::SA103::kBox3_15, fields::SA103::kBox3_17,
                                                            fields::SA103::kBox3_19, fields::SA103::kBox3_21})))
    a.Report(adSelfBalancingCharges, fields::SA103::kBox3_23);
  CheckTurnoverLimit(a);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_26, a(fields::SA103::kBox3_24) - a(fields::SA103::kBox3_25)))
    a.Report(adSelfNetProfit, fields::SA103::kBox3_26);
}

void CheckFullAccountsTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  // 13 is a first-set number like the box constants, so Box shifts it too. The temporary
  // TSetFields lives until the call returns.
  CheckBesideThreeLine(TSetFields(run, set, copy), 13, adSelfNetProfitAbsent);
}

void CheckSummaryAndFull(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  if (a(fields::SA103::kBox3_26) != 0 && a(fields::SA103::kBox3_29) != 0) a.ReportOnCopy(set.SummaryAndFull);
}

void CheckIncomeAndAdjustments(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_49,
                            a(fields::SA103::kBox3_29) -
                                a.Sum({fields::SA103::kBox3_46, fields::SA103::kBox3_47, fields::SA103::kBox3_48})))
    a.Report(adSelfGrossProfitLoss, fields::SA103::kBox3_49);
  CheckBesideThreeLine(a, fields::SA103::kBox3_50, adSelfOtherIncomeProfitsAbsent);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_64, a.SumStep(fields::SA103::kBox3_51, fields::SA103::kBox3_63)))
    a.Report(adSelfTotalExpenses, fields::SA103::kBox3_64);
  // Each total is checked against its parts as they now stand, typed-over ones included. If 3.49
  // was typed over, 3.65 is judged by the typed 3.49 and not by the figure 3.49 should add up to.
  if (a.OverriddenOtherThan(fields::SA103::kBox3_65,
                            a.Sum({fields::SA103::kBox3_49, fields::SA103::kBox3_50}) - a(fields::SA103::kBox3_64)))
    a.Report(adSelfNetProfitLoss, fields::SA103::kBox3_65);
  // The first three parts are named one by one; the rest, 3.33 to 3.45, are the disallowable
  // halves of the pairs the expenses above came from.
  if (a.OverriddenOtherThan(fields::SA103::kBox3_66,
                            a.Sum({fields::SA103::kBox3_30, fields::SA103::kBox3_31, fields::SA103::kBox3_32}) +
                                a.SumStep(fields::SA103::kBox3_33, fields::SA103::kBox3_45)))
    a.Report(adSelfDisallowableExpenses, fields::SA103::kBox3_66);
  if (a.AnyNotZero({fields::SA103::kBox3_24, fields::SA103::kBox3_25, fields::SA103::kBox3_26}) &&
      a(fields::SA103::kBox3_68) != 0)
    a.ReportOnCopy(set.ThreeLineBalancingCharges);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_69,
                            a.Sum({fields::SA103::kBox3_66, fields::SA103::kBox3_67, fields::SA103::kBox3_68})))
    a.Report(adSelfTotalAdditionsToNetProfit, fields::SA103::kBox3_69);
  CheckCapitalAllowancesInAdjustments(a);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_72, a.Sum({fields::SA103::kBox3_70, fields::SA103::kBox3_71})))
    a.Report(adSelfDeductionsFromNetProfit, fields::SA103::kBox3_72);
  CheckProfitForTax(a);
}

void CheckBalanceSheet(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_105,
                            a.Sum({fields::SA103::kBox3_99, fields::SA103::kBox3_100, fields::SA103::kBox3_101,
                                   fields::SA103::kBox3_102, fields::SA103::kBox3_103, fields::SA103::kBox3_104})))
    a.Report(adSelfAssetsTotal, fields::SA103::kBox3_105);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_109,
                            a.Sum({fields::SA103::kBox3_106, fields::SA103::kBox3_107, fields::SA103::kBox3_108})))
    a.Report(adSelfLiabilitiesTotal, fields::SA103::kBox3_109);
  if (a.OverriddenOtherThan(fields::SA103::kBox3_110, a(fields::SA103::kBox3_105) - a(fields::SA103::kBox3_109)))
    a.Report(adSelfNetBusinessAssets, fields::SA103::kBox3_110);
  // The list leaves out the totals and box 3.112, the box being tested, so a calculated figure
  // alone does not make a sheet.
  const bool sheetGiven = a.choice(set.BalanceSheetGiven) == 1 ||
                          a.AnyNotZero({fields::SA103::kBox3_99, fields::SA103::kBox3_100, fields::SA103::kBox3_101,
                                        fields::SA103::kBox3_102, fields::SA103::kBox3_103, fields::SA103::kBox3_104,
                                        fields::SA103::kBox3_106, fields::SA103::kBox3_107, fields::SA103::kBox3_108,
                                        fields::SA103::kBox3_111, fields::SA103::kBox3_113, fields::SA103::kBox3_114});
  // Unlike the totals, this test does not ask whether 3.112 was typed over. A box 3.65 of 0 ends
  // it, since there is then no full-accounts profit or loss to carry over.
  if (sheetGiven && a(fields::SA103::kBox3_65) != 0 && a(fields::SA103::kBox3_112) != a(fields::SA103::kBox3_65))
    a.Report(adSelfCapitalAccountProfitLoss, fields::SA103::kBox3_112);
  // With 500, 1,200 and 300 in the first three boxes and 400 in 3.114 the expected balance is
  // 1,600.
  if (a.OverriddenOtherThan(fields::SA103::kBox3_115,
                            a.Sum({fields::SA103::kBox3_111, fields::SA103::kBox3_112, fields::SA103::kBox3_113}) -
                                a(fields::SA103::kBox3_114)))
    a.Report(adSelfBalanceAtEndOfPeriod, fields::SA103::kBox3_115);
}

void CheckAccountsNotes(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  using namespace audit_accountsset;
  const TSetFields a(run, set, copy);
  CheckTextField(run, set.AdditionalInformation, kNamePattern, false, kAdditionalInformation, copy);
  if (a.choice(set.VatRegistered) == 1 && a.choice(set.VatBasis) == 0) {
    a.ReportOnField(adGuidepostSE7_VAT, set.VatBasis);
  }
  // Each disallowable part against its expense; depreciation (3.44 and
  // 3.62) is the one pair the other way round.
  constexpr std::int32_t kDisallowableDepreciation = fields::SA103::kBox3_44;
  // The expense stands right after its disallowable part, at box + 1. A part of 150 against an
  // expense of 100 raises a notice, not a warning, on the part.
  for (std::int32_t box : {fields::SA103::kBox3_30, fields::SA103::kBox3_31, fields::SA103::kBox3_32}) {
    if (a(box + 1) < a(box)) a.ReportOnField(adGuidepostSE7_DisallowableAmount, a.Box(box), acNotice);
  }
  for (std::int32_t box = fields::SA103::kBox3_33; box <= fields::SA103::kBox3_45; box += 2) {
    if (box != kDisallowableDepreciation && a(box + 1) < a(box)) {
      a.ReportOnField(adGuidepostSE7_DisallowableAmount, a.Box(box), acNotice);
    }
  }
  // Depreciation is expected to be disallowed in full: 300 charged with 200 disallowed raises the
  // notice, while a larger disallowed amount does not.
  if (a(kDisallowableDepreciation + 1) > a(kDisallowableDepreciation)) {
    a.ReportOnField(adGuidepostSE7_Depreciation, a.Box(kDisallowableDepreciation), acNotice);
  }
}
