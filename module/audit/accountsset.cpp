#include "module/audit/accountsset.h"

#include <initializer_list>
#include <stdexcept>

#include "framework/auditref.h"
#include "module/audit/auditrun.h"
#include "module/audit/textcheck.h"
#include "module/calc/selfemployment.h"

namespace {

constexpr std::int32_t kLastAccountsBox = 57;
constexpr std::int32_t kFirstBalanceBox = 80;
constexpr std::int32_t kLastBalanceBox = 96;
constexpr std::int32_t kAdditionalInformationLength = 1100;

constexpr TTextMessages kAdditionalInformation{adAdditionalInformationInvalid, adSelfAddInfoToLongEC,
                                               adSelfAddInfoToLong};

// One set of accounts of one copy, read and reported by the first set's box
// numbers.
class TSetFields {
 public:
  TSetFields(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy)
      : run_(run), set_(set), copy_(copy) {}

  const TAccountsSet& Set() const { return set_; }

  TFieldHandle Box(std::int32_t first) const {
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
    return set_.ThreeLineByAnyBox ? AnyNotZero({10, 11, 12}) : Sum({10, 11, 12}) > 0;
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
  if (a(10) <= 0) return;
  const Amount start = a.amount(a.Set().Start);
  if (start == 0) {
    a.Report(adSelfACPeriodStart, a.Set().Start);
    return;
  }
  const Amount days = a.amount(a.Set().End) - start;
  if (days > 0 && a.amount(a.Set().TurnoverLimit) < SmallTurnoverLimitFor(a.Run().Constants(), days)) {
    a.Report(adSelfTurnOver, 10);
  }
}

// A figure of the full accounts (box 3.29 or 3.50) beside a three-line
// account, or with no accounting period start.
void CheckBesideThreeLine(const TSetFields& a, std::int32_t box, std::int32_t message) {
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
  if (a.Sum({10, 11, 12}) == 0 && a(54) < a.Sum({0, 2, 4})) {
    a.Report(adSelfCapitalAllowances2, 54);
  } else if (a.AnyNotZero({10, 11, 12}) && a(54) != 0) {
    a.ReportOnCopy(a.Set().ThreeLineCapitalAllowances);
  }
}

// The net business profit for tax (box 3.73) the user typed over.
void CheckProfitForTax(const TSetFields& a) {
  if (!a.Run().overridden(a.Box(57), a.Copy())) return;
  const Amount profit = a(57);
  if (profit > 0 && a.AnyNotZero({10, 11, 12})) a.ReportOnCopy(a.Set().ProfitForTaxWithThreeLine);
  if (profit != a.Sum({49, 53}) - a(56)) a.Report(adSelfNetBusinessProfitForTaxNotEqual, 57);
  if ((a(13) > 0 || a(21) > 0 || profit > 0) && a(8) != a(54)) a.Report(adSelfNetBusinessProfitForTax, 57);
}

}  // namespace

void CheckAccountingPeriod(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  const Amount end = a.amount(set.End);
  if (end > 0 && a.amount(set.Start) > end) a.Report(adSelfACPeriodEnd, set.End);
}

void CheckAllowancesAndTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  constexpr TFieldHandle kDetailsGivenLastYear = ChoiceField(auditgroup::SA103, 2);
  if (a.choice(kDetailsGivenLastYear) == 1 && (a(12) != 0 || a(57) != 0)) run.AddAudit(set.Relevant);
  if (a.OverriddenOtherThan(8, a.Sum({0, 2, 4, 6}))) a.Report(adSelfCapitalAllowances, 8);
  if (a.choice(set.Enhanced) == 1 && a(8) == 0) a.Report(adSelfEnvironmentallyFriendly, set.Enhanced);
  if (a.OverriddenOtherThan(9, a.Sum({1, 3, 5, 7}))) a.Report(adSelfBalancingCharges, 9);
  CheckTurnoverLimit(a);
  if (a.OverriddenOtherThan(12, a(10) - a(11))) a.Report(adSelfNetProfit, 12);
}

void CheckFullAccountsTurnover(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  CheckBesideThreeLine(TSetFields(run, set, copy), 13, adSelfNetProfitAbsent);
}

void CheckSummaryAndFull(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  if (a(12) != 0 && a(13) != 0) a.ReportOnCopy(set.SummaryAndFull);
}

void CheckIncomeAndAdjustments(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  if (a.OverriddenOtherThan(20, a(13) - a.Sum({15, 17, 19}))) a.Report(adSelfGrossProfitLoss, 20);
  CheckBesideThreeLine(a, 21, adSelfOtherIncomeProfitsAbsent);
  if (a.OverriddenOtherThan(48, a.SumStep(23, 47))) a.Report(adSelfTotalExpenses, 48);
  if (a.OverriddenOtherThan(49, a.Sum({20, 21}) - a(48))) a.Report(adSelfNetProfitLoss, 49);
  if (a.OverriddenOtherThan(50, a.Sum({14, 16, 18}) + a.SumStep(22, 46))) a.Report(adSelfDisallowableExpenses, 50);
  if (a.AnyNotZero({10, 11, 12}) && a(52) != 0) a.ReportOnCopy(set.ThreeLineBalancingCharges);
  if (a.OverriddenOtherThan(53, a.Sum({50, 51, 52}))) a.Report(adSelfTotalAdditionsToNetProfit, 53);
  CheckCapitalAllowancesInAdjustments(a);
  if (a.OverriddenOtherThan(56, a.Sum({54, 55}))) a.Report(adSelfDeductionsFromNetProfit, 56);
  CheckProfitForTax(a);
}

void CheckBalanceSheet(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  if (a.OverriddenOtherThan(86, a.Sum({80, 81, 82, 83, 84, 85}))) a.Report(adSelfAssetsTotal, 86);
  if (a.OverriddenOtherThan(90, a.Sum({87, 88, 89}))) a.Report(adSelfLiabilitiesTotal, 90);
  if (a.OverriddenOtherThan(91, a(86) - a(90))) a.Report(adSelfNetBusinessAssets, 91);
  const bool sheetGiven =
      a.choice(set.BalanceSheetGiven) == 1 || a.AnyNotZero({80, 81, 82, 83, 84, 85, 87, 88, 89, 92, 94, 95});
  if (sheetGiven && a(49) != 0 && a(93) != a(49)) a.Report(adSelfCapitalAccountProfitLoss, 93);
  if (a.OverriddenOtherThan(96, a.Sum({92, 93, 94}) - a(95))) a.Report(adSelfBalanceAtEndOfPeriod, 96);
}

void CheckAccountsNotes(const TAuditRun& run, const TAccountsSet& set, std::int16_t copy) {
  const TSetFields a(run, set, copy);
  CheckTextField(run, set.AdditionalInformation, kNamePattern, kAdditionalInformationLength, false,
                 kAdditionalInformation, copy);
  if (a.choice(set.VatRegistered) == 1 && a.choice(set.VatBasis) == 0) {
    a.ReportOnField(adGuidepostSE7_VAT, set.VatBasis);
  }
  // Each disallowable part against its expense; depreciation (3.44 and
  // 3.62) is the one pair the other way round.
  constexpr std::int32_t kDisallowableDepreciation = 44;
  for (std::int32_t box : {14, 16, 18}) {
    if (a(box + 1) < a(box)) a.ReportOnField(adGuidepostSE7_DisallowableAmount, a.Box(box), acNotice);
  }
  for (std::int32_t box = 22; box <= 46; box += 2) {
    if (box != kDisallowableDepreciation && a(box + 1) < a(box)) {
      a.ReportOnField(adGuidepostSE7_DisallowableAmount, a.Box(box), acNotice);
    }
  }
  if (a(kDisallowableDepreciation + 1) > a(kDisallowableDepreciation)) {
    a.ReportOnField(adGuidepostSE7_Depreciation, a.Box(kDisallowableDepreciation), acNotice);
  }
}
