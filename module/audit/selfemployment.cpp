/*
 * Audits the self-employment copies one by one, as a series of separate checks that read a copy's
 * fields and add messages to the run. AuditCopy wraps the run and copy number in a TCopy for the
 * checks written here, while the accounts checks shared with the second set take the run,
 * kFirstAccounts and the copy. No check hands a result to the next, so later ones still run after
 * an earlier one has reported, and the order of calls is the order in which messages are added.
 * The second set's audit comes last, only when the two-sets question is answered 1.
 */
#include "module/audit/selfemployment.h"

#include <array>

#include "framework/auditref.h"
#include "module/audit/accountsset.h"
#include "module/audit/auditmessages.h"
#include "module/audit/auditprimitives.h"
#include "module/audit/auditrun.h"
#include "module/audit/secondaccounts.h"
#include "module/audit/textcheck.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace audit_selfemployment {

using namespace auditgroup;

// Being consteval, both helpers need an index known at compile time, so a handle cannot be built
// from a run-time value by mistake.
consteval TFieldHandle Box(std::int32_t index) { return AmountField(SA103, index); }
consteval TFieldHandle Question(std::int32_t index) { return ChoiceField(SA103, index); }

constexpr TFieldHandle kName = TextField(SA103, fields::SA103::kBox3_1Text);
constexpr TFieldHandle kAddressFirstLine = TextField(SA103, fields::SA103::kBox3_3Text);
constexpr TFieldHandle kAddressSecondLine = TextField(SA103, fields::SA103::kBusinessAddressSecondLineText);

constexpr TFieldHandle kPeriodStart = Box(fields::SA103::kBox3_4);
constexpr TFieldHandle kPeriodEnd = Box(fields::SA103::kBox3_5);
constexpr TFieldHandle kCommenced = Box(fields::SA103::kBox3_7);
constexpr TFieldHandle kCeased = Box(fields::SA103::kBox3_8);
constexpr TFieldHandle kBasisStart = Box(fields::SA103::kBox3_74);
constexpr TFieldHandle kBasisEnd = Box(fields::SA103::kBox3_75);
constexpr TFieldHandle kSecondPeriodStart = Box(fields::SA103::kStartOfTheSecondAccountingPeriod);
constexpr TFieldHandle kSecondPeriodEnd = Box(fields::SA103::kEndOfTheSecondAccountingPeriod);

constexpr TFieldHandle kThreeLineTurnover = Box(fields::SA103::kBox3_24);
constexpr TFieldHandle kThreeLineProfit = Box(fields::SA103::kBox3_26);
constexpr TFieldHandle kProfitForTaxPurposes = Box(fields::SA103::kBox3_73);
constexpr TFieldHandle kProfitForThisAccount = Box(fields::SA103::kBox3_76);  // box 3.76
constexpr TFieldHandle kAdjustments = Box(fields::SA103::kBox3_77);
constexpr TFieldHandle kOverlapBroughtForward = Box(fields::SA103::kBox3_78);
constexpr TFieldHandle kOverlapReliefUsed = Box(fields::SA103::kBox3_79);
constexpr TFieldHandle kOverlapCarriedForward = Box(fields::SA103::kBox3_80);
constexpr TFieldHandle kAverageAdjustment = Box(fields::SA103::kBox3_81);
constexpr TFieldHandle kForeignTaxAdjustment = Box(fields::SA103::kBox3_82);
constexpr TFieldHandle kNetProfitForYear = Box(fields::SA103::kBox3_83);
constexpr TFieldHandle kAllowableLoss = Box(fields::SA103::kBox3_84);
constexpr TFieldHandle kLossOffset = Box(fields::SA103::kBox3_85);
constexpr TFieldHandle kLossCarriedBack = Box(fields::SA103::kBox3_86);
constexpr TFieldHandle kLossCarriedForward = Box(fields::SA103::kBox3_87);
constexpr TFieldHandle kLossesBroughtForwardUsed = Box(fields::SA103::kBox3_89);
constexpr TFieldHandle kProfitAfterLosses = Box(fields::SA103::kBox3_90);
constexpr TFieldHandle kOtherBusinessIncome = Box(fields::SA103::kBox3_91);
constexpr TFieldHandle kTaxableProfits = Box(fields::SA103::kBox3_92);

constexpr TFieldHandle kPeriodDetailsGiven = Question(fields::SA103::kBox3_9Choice);      // box 3.9
constexpr TFieldHandle kDetailsGivenLastYear = Question(fields::SA103::kBox3_10Choice);   // box 3.10
constexpr TFieldHandle kAccountingDateChanged = Question(fields::SA103::kBox3_12Choice);  // box 3.12
constexpr TFieldHandle kProvisional = Question(fields::SA103::kBox3_93Choice);            // box 3.93
constexpr TFieldHandle kTwoSets = Question(fields::SA103::kTwoSetsOfAccountsEndInChoice);

// The question, the amount and the two messages that CheckClass4 is given for this page.
constexpr TClass4Rule kClass4{Question(fields::SA103::kBox3_94Choice), Box(fields::SA103::kBox3_96), adClass4NICDueSelf,
                              adClass4NICSingleSetSelf};

// An accounting date from 31 March to 5 April 2003 is at the year end.
constexpr Amount kYearEndFrom = 37711 * kAmountScale;
// Both ends count as at the year end. Dates are held as scaled day numbers, so the bounds need the
// same kAmountScale to be comparable with a date field.
constexpr Amount kYearEndTo = 37716 * kAmountScale;

// Both rules carry a fourth message, for a text that is not given, because CheckNameAndAddress
// passes these two fields as required. The address rules below have three messages and no such
// entry.
constexpr std::array kNameAndDescription{
    TTextRule{kName, kNamePattern, {adSelfNameInvalid, adSelfNameToLongEC, adSelfNameToLong, adSelfProvideName}},
    TTextRule{TextField(SA103, fields::SA103::kBox3_2Text),
              kNamePattern,
              {adSelfDescriptionInvalid, adSelfDescriptionToLongEC, adSelfDescriptionToLong, adSelfProvideDescription}},
};

// The first three address lines share these messages. The fourth line and the postcode have their
// own messages for a text that is too long, so a change here does not reach those.
constexpr TTextMessages kAddressLine{adSelfAddressLineInvalid, adSelfAddressToLongEC, adSelfAddressToLong};
constexpr std::array kAddress{
    TTextRule{kAddressFirstLine, kNamePattern, kAddressLine},
    TTextRule{kAddressSecondLine, kNamePattern, kAddressLine},
    TTextRule{TextField(SA103, fields::SA103::kBusinessAddressThirdLineText), kNamePattern, kAddressLine},
    TTextRule{TextField(SA103, fields::SA103::kBusinessAddressFourthLineText),
              kNamePattern,
              {adSelfAddressLineInvalid, adSelfAddressToLong18EC, adSelfAddressToLong18}},
    TTextRule{TextField(SA103, fields::SA103::kBusinessPostcodeText),
              kNamePattern,
              {adSelfPostCodeInvalid, adSelfPostCodeToLongEC, adSelfPostCodeToLong}},
};

// The amounts of the second set of accounts.
constexpr std::int32_t kFirstSecondSetBox = fields::SA103::kCapitalAllowancesCars;
// CheckTwoSets counts over the index range between these two boxes, so it depends on the second
// set's amounts lying together in the field numbering.
constexpr std::int32_t kLastSecondSetBox = fields::SA103::kNetProfitOrLossAfterTax;

// One copy's first-set fields and its client-level messages.
class TCopy {
 public:
  // Keeps a reference to the run, so a TCopy must not outlive it. AuditCopy makes one on its stack
  // for the length of one copy's audit.
  TCopy(const TAuditRun& run, std::int16_t copy) : run_(run), copy_(copy) {}

  // Dates are read through this as well as money, which is why the checks test a date against 0 to
  // see whether it was given.
  Amount operator()(const TFieldHandle& field) const { return run_.amount(field, copy_); }
  std::uint8_t choice(const TFieldHandle& field) const { return run_.choice(field, copy_); }
  // A field that is not marked as overridden passes whatever it holds; only an overridden one is
  // compared with the expected figure.
  bool OverriddenOtherThan(const TFieldHandle& field, Amount expected) const {
    return run_.overridden(field, copy_) && run_.amount(field, copy_) != expected;
  }

  void Report(std::int32_t message) const { run_.AddAuditMessage(message, acWarning, copy_, 0); }
  void ReportOnField(std::int32_t message, const TFieldHandle& field) const {
    run_.AddFieldAuditMessage(message, field, acWarning, copy_);
  }
  // A guided-interview note on this copy's dates or overlap: listed
  // against the copy, so the list names it and the walk opens it.
  void Note(std::int32_t message) const { run_.AddAuditMessage(message, acNotice, copy_, 0); }

  const TAuditRun& Run() const { return run_; }
  std::int16_t Copy() const { return copy_; }

 private:
  const TAuditRun& run_;
  std::int16_t copy_;
};

// Two sets of accounts: not for internet filing, the later period first
// (so the second period ends before the first starts), and the second set
// filled in.
void CheckTwoSets(const TCopy& c) {
  if (c.choice(kTwoSets) != 1) return;
  // Reported as soon as two sets are chosen, whatever the accounts contain. It is placed on the
  // business name and not on the question itself.
  c.ReportOnField(adSelfMultiAccountsCannotFile, kName);
  const Amount firstStart = c(kPeriodStart);
  const Amount secondEnd = c(kSecondPeriodEnd);
  // The dates are compared only when both are given. A second period ending on the very day the
  // first starts is reported too, since the periods may not share a day, and the message goes on
  // both date fields so that either can be corrected.
  if (firstStart > 0 && secondEnd > 0 && secondEnd >= firstStart) {
    c.ReportOnField(adSelfMultiAccountsLatestFirst, kPeriodStart);
    c.ReportOnField(adSelfMultiAccountsLatestFirst, kSecondPeriodEnd);
  }
  // One non-zero amount anywhere in the range is enough to count the second set as filled in.
  if (c.Run().Page(SA103, c.Copy()).CountNonZero(kFirstSecondSetBox, kLastSecondSetBox) == 0) {
    c.ReportOnField(adSelfMultiAccountsProvideSecondSet, kSecondPeriodStart);
  }
}

// The name and description are required; the address lines are checked
// once the first two are given.
void CheckNameAndAddress(const TCopy& c) {
  for (const TTextRule& rule : kNameAndDescription) {
    CheckTextField(c.Run(), rule.Field, rule.Pattern, rule.MaxLength, true, rule.Messages, c.Copy());
  }
  const TAuditRun& run = c.Run();
  // One missing line gives a single message for the copy and ends the check, so the later address
  // lines and the postcode are not examined until both of the first two are present.
  if (IsEmptyText(run.text(kAddressFirstLine, c.Copy())) || IsEmptyText(run.text(kAddressSecondLine, c.Copy()))) {
    c.Report(adSelfCompleteAddress);
    return;
  }
  for (const TTextRule& rule : kAddress) CheckTextField(run, rule, c.Copy());
}

// A business that starts and ceases on the same day passes. A missing start date is 0 and so can
// never be later than the cessation.
void CheckCessation(const TCopy& c) {
  if (c(kCeased) > 0 && c(kCommenced) > c(kCeased)) c.Report(adSelfDateOfCessation);
}

// A start without an end is reported as well: the missing end reads as 0, which is below any start
// date given. Equal dates pass.
void CheckBasisPeriod(const TCopy& c) {
  if (c(kBasisStart) > 0 && c(kBasisStart) > c(kBasisEnd)) c.Report(adSelfBasisPeriodEnd);
}

// With one set of accounts not given last year, box 3.76 is box 3.26 when
// there is a three-line account, else box 3.73.
void CheckProfitForThisAccount(const TCopy& c) {
  // With two sets the comparison is left to CheckBothSetsResult in the second set's audit, which
  // adds the results of both together.
  if (c.choice(kTwoSets) != 0 || c.choice(kDetailsGivenLastYear) != 0) return;
  const Amount turnover = c(kThreeLineTurnover);
  const Amount threeLineProfit = c(kThreeLineProfit);
  const Amount profitForThisAccount = c(kProfitForThisAccount);
  if ((turnover > 0 || threeLineProfit > 0) && profitForThisAccount != threeLineProfit) {
    c.Report(adSelfProfitLossThisAccount1);
  } else if (turnover + threeLineProfit == 0 && profitForThisAccount != c(kProfitForTaxPurposes)) {
    c.Report(adSelfProfitLossThisAccount2);
  }
}

// Overlap profit and relief, the net profit or loss for the year, and
// losses (boxes 3.78 to 3.90).
void CheckOverlapAndLosses(const TCopy& c) {
  const Amount overlap = c(kOverlapBroughtForward);
  const Amount reliefUsed = c(kOverlapReliefUsed);
  if (overlap < reliefUsed) c.Report(adSelfOverlapReliefUsed);
  // A carried-forward figure is tested only when overridden, and only for being too low. With
  // 5,000 brought forward and 1,500 used, an entry of 3,000 is reported because at least 3,500
  // remains, while 3,500 or more passes.
  if (c.Run().overridden(kOverlapCarriedForward, c.Copy()) && c(kOverlapCarriedForward) < overlap - reliefUsed) {
    c.Report(adSelfOverlapProfitCF);
  }

  // The signed result decides which rules apply below. With 10,000 in box 3.76, adjustments of 500
  // and relief of 1,500 it is 9,000, and with an average adjustment of 200 and no foreign tax
  // adjustment the net profit must be 9,200.
  const Amount result = c(kProfitForThisAccount) + c(kAdjustments) - reliefUsed;
  const Amount average = c(kAverageAdjustment);
  const Amount foreign = c(kForeignTaxAdjustment);
  const Amount netProfit = c(kNetProfitForYear);
  if (result > 0) {
    if (netProfit != average + foreign + result) c.Report(adSelfNetProfitForYearPositive);
  } else if (average == 0 && foreign == 0 && netProfit != 0) {
    c.Report(adSelfNetProfitForYearNegative);
  } else if ((average > 0 || foreign > 0) && netProfit != average + foreign) {
    c.Report(adSelfNetProfitForYear);
  }

  // The allowable loss is entered as a positive figure, so a result of -4,000 calls for a loss of
  // 4,000, and a result of exactly 0 for no loss.
  const Amount loss = c(kAllowableLoss);
  if ((result < 0 && loss != -result) || (result == 0 && loss != 0)) c.Report(adSelfAllowableLossForYear);
  if (loss < c(kLossOffset)) c.Report(adSelfLossOffSetOtherIncome);
  if (loss < c(kLossCarriedBack)) c.Report(adSelfLossToCarryBack);
  // What may be carried forward is the loss less what is already set off or carried back. From a
  // loss of 4,000 with 1,000 set off and 500 carried back, at most 2,500 is left.
  if (c(kLossCarriedForward) > loss - (c(kLossOffset) + c(kLossCarriedBack))) c.Report(adSelfLossToCarryForward);
  if (netProfit < c(kLossesBroughtForwardUsed)) c.Report(adSelfLossesBroughtForward);
  if (c.OverriddenOtherThan(kProfitAfterLosses, netProfit - c(kLossesBroughtForwardUsed))) {
    c.Report(adSelfTaxableProfitAfterLossesBF);
  }
}

// Unless the figures are provisional or the period's details were given
// earlier, the dates are required and box 3.92 is the sum of 3.90 and 3.91.
void CheckProvisional(const TCopy& c) {
  // Either answer being non-zero skips both tests below, the dates and the sum.
  const bool detailsElsewhere = c.choice(kPeriodDetailsGiven) != 0 || c.choice(kProvisional) != 0;
  if (detailsElsewhere) return;
  // The dates are excused if the details were given last year, but the sum in box 3.92 is still
  // tested in that case.
  if (c.choice(kDetailsGivenLastYear) == 0 && (c(kPeriodStart) == 0 || c(kBasisStart) == 0)) {
    c.Report(adSelfProvisional1);
  }
  if (c(kTaxableProfits) != c(kProfitAfterLosses) + c(kOtherBusinessIncome)) c.Report(adSelfProvisional2);
}

bool AtYearEnd(Amount date) { return date > 0 && date >= kYearEndFrom && date <= kYearEndTo; }

// Notes on overlap profit and relief, for the accounting date.
void CheckOverlapNotes(const TCopy& c) {
  // Either period's end date is enough, so a copy with two sets counts as at the year end when
  // just one of its periods ends there.
  const bool atYearEnd = AtYearEnd(c(kPeriodEnd)) || AtYearEnd(c(kSecondPeriodEnd));
  const Amount overlap = c(kOverlapBroughtForward);
  const Amount reliefUsed = c(kOverlapReliefUsed);
  // Ceasing is treated like a change of accounting date, as both are occasions for claiming
  // overlap relief. Without either, relief used brings the first deduction note; with one of them
  // and no relief claimed, the last note appears unless the period ends at the year end.
  const bool dateChanged = c(kCeased) > 0 || c.choice(kAccountingDateChanged) == 1;
  if (overlap == 0 && !atYearEnd) c.Note(adGuidepostSE7_AccountingDate);
  if (reliefUsed > 0 && c(kCeased) == 0 && c.choice(kAccountingDateChanged) == 0) {
    c.Note(adGuidepostSE7_DeductOverlapRelief1);
  }
  if (overlap < reliefUsed) c.Note(adGuidepostSE7_DeductOverlapRelief2);
  if (reliefUsed == 0 && dateChanged && !atYearEnd) c.Note(adGuidepostSE7_ClaimingOverlapRelief);
}

void AuditCopy(TAuditRun& run, std::int16_t copy) {
  const TCopy c(run, copy);
  CheckTwoSets(c);
  CheckNameAndAddress(c);
  CheckAccountingPeriod(run, kFirstAccounts, copy);
  CheckCessation(c);
  CheckAllowancesAndTurnover(run, kFirstAccounts, copy);
  CheckFullAccountsTurnover(run, kFirstAccounts, copy);
  CheckSummaryAndFull(run, kFirstAccounts, copy);
  CheckIncomeAndAdjustments(run, kFirstAccounts, copy);
  CheckBasisPeriod(c);
  CheckProfitForThisAccount(c);
  CheckOverlapAndLosses(c);
  CheckProvisional(c);
  CheckClass4(run, kClass4, copy);
  CheckBalanceSheet(run, kFirstAccounts, copy);
  CheckAccountsNotes(run, kFirstAccounts, copy);
  CheckOverlapNotes(c);
  if (c.choice(kTwoSets) == 1) AuditSecondAccounts(run, copy);
}

}  // namespace audit_selfemployment
}  // namespace

// Copies are numbered from 0, and a return without this page gets no messages from here.
void AuditSelfEmployment(TAuditRun& run) {
  using namespace audit_selfemployment;
  for (std::int16_t copy = 0; copy < run.CopyCount(SA103); ++copy) AuditCopy(run, copy);
}
