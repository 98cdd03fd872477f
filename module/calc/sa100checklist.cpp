/*
 * Brings the checklist, and the SA100 boxes that hang on it, into line with the answers given so
 * far. UpdateChecklist is the entry point: it sums up the family facts, decides between the
 * children's tax credit and the married couple's allowance, totals two worksheets into SA100 and
 * then opens or closes dependent boxes. The helpers share no state of their own; they pass results
 * on through the groups, so a helper that reads a choice or box has to run after the one that sets
 * it.
 */
#include "module/calc/sa100checklist.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsgiftaid.h"
#include "module/calc/fields/sa100wsgiftaidtable.h"
#include "module/calc/fields/sa100wsothertaxableincome.h"
#include "module/calc/fields/sa100wsothertaxableincometable.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_sa100checklist {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SAInfo.
constexpr std::int32_t kSpouseBorn = SAInfo::kYourSpousesDateOfBirth, kMarried = SAInfo::kDateOfMarriageIfAfter5,
                       kBorn = SAInfo::kDateOfBirth, kDied = SAInfo::kDateOfDeath,
                       kPreviousWifeBorn = SAInfo::kDateOfBirthOfAFormer;  // numbers
constexpr std::int32_t kStatusAtStart = SAInfo::kMaritalStatusOn6April2002Choice,
                       kStatusAtEnd = SAInfo::kMaritalStatusOn5April2003Choice, kGender = SAInfo::kGenderChoice,
                       kHasDied = SAInfo::kTheReturnIsForSomeoneWhoChoice;  // choices
constexpr std::int32_t kChildrenBornAfter1986 = SAInfo::kAChildBornAfter5AprilChoice;
constexpr std::uint8_t kStatusMarried = SAInfo::CodesOfMaritalStatusOn6April2002Choice::kMarried;
using SAInfo::CodesOfGenderChoice::kMale;

// SAChecklist choices.
constexpr std::int32_t kChooseAllowanceOrCredit = SAChecklist::kWhetherYouClaimTheMarriedCouplesChoice,
                       kChoiceDoesNotArise = SAChecklist::kTheChoiceBetweenTheMarriedCouplesChoice;
constexpr std::int32_t kClaimsChildrensCredit = SAChecklist::kTheChildrensTaxCreditAppliesChoice,
                       kClaimsMarriedAllowance = SAChecklist::kTheMarriedCouplesAllowanceAppliesChoice;
// SA109 choices: not resident, and the answers that keep the allowances.
constexpr std::int32_t kNotResident = SA109::kBox9_2Choice, kKeepsAllowances1 = SA109::kBox9_7Choice,
                       kKeepsAllowances2 = SA109::kBox9_9Choice;

// Worked out once per update and used by both claim decisions, so that they start from the same
// facts.
struct TFamily {
  bool children;
  bool married;
  bool oldBorn;  // the taxpayer, the spouse or a previous wife (of a man) born before 6 April 1935
  bool male;
};

TFamily FamilyOf(TSingleGroup& info) {
  // The limit itself does not count as old: someone born on 5 April 1935 qualifies, someone born
  // on 6 April 1935 does not.
  const Amount limit = DateAmount(1935, 4, 6);
  // Being married at either end of the year is enough, so a marriage that ended or began during it
  // still counts.
  const bool married =
      info.GetChoice(kStatusAtStart) == kStatusMarried || info.GetChoice(kStatusAtEnd) == kStatusMarried;
  const bool male = info.GetChoice(kGender) == kMale;
  const bool oldBorn = SetAndBefore(info.GetNumber(kBorn), limit) || SetAndBefore(info.GetNumber(kSpouseBorn), limit) ||
                       (male && SetAndBefore(info.GetNumber(kPreviousWifeBorn), limit));
  return {info.GetChoice(kChildrenBornAfter1986) == 1, married, oldBorn, male};
}

// A non-resident who keeps no allowance answers neither question.
bool NonResidentWithoutAllowances(TSingleGroup& sa109, bool allThree) {
  // With 1 here and just one of the two keeping answers at 1, the result is true when allThree is
  // set and false when it is not. The credit asks for all three answers, the allowance for either
  // keeping answer. Any other non-zero value means no allowances in both modes.
  const std::uint8_t notResident = sa109.GetChoice(kNotResident);
  if (notResident == 0) return false;
  const bool keeps1 = sa109.GetChoice(kKeepsAllowances1) == 1, keeps2 = sa109.GetChoice(kKeepsAllowances2) == 1;
  return allThree ? !(notResident == 1 && keeps1 && keeps2) : !(notResident == 1 && (keeps1 || keeps2));
}

void SetAllowanceOrCreditChoice(const TRet2003Forms& f, const TFamily& family) {
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& list = *f.SAChecklist;
  const bool arises = family.children && family.married && family.oldBorn;
  // The choice arises when all three facts hold together, and the line after records the exact
  // opposite, so the two marks cannot agree.
  MarkChoiceAvailable(list, kChooseAllowanceOrCredit, arises);
  list.SetChoice(kChoiceDoesNotArise, OneWhen(!arises));

  // The spouse's date is tested here as the choice itself tests it: each of
  // the three dates unset or on or after 6 April 1935.
  const Amount limit = DateAmount(1935, 4, 6);
  const bool noneOld = !SetAndBefore(info.GetNumber(kSpouseBorn), limit) &&
                       !SetAndBefore(info.GetNumber(kBorn), limit) &&
                       !SetAndBefore(info.GetNumber(kPreviousWifeBorn), limit);
  // A couple with children and one old enough birth date has to choose: 2 gives the credit, 1 does
  // not. Without a marriage, or with no old date, the children alone are enough.
  const bool credit = family.children && (!family.married || noneOld || list.GetChoice(kChooseAllowanceOrCredit) == 2);
  list.SetChoice(kClaimsChildrensCredit, OneWhen(credit && !NonResidentWithoutAllowances(*f.SA109, true)));
}

// Must follow SetAllowanceOrCreditChoice, which settles whether the choice read here is available.
bool ClaimsMarriedAllowance(const TRet2003Forms& f, const TFamily& family) {
  TSingleGroup& info = *f.SAInfo;
  const std::uint8_t children = info.GetChoice(kChildrenBornAfter1986);
  // A child answer of 1 goes on only when the allowance was chosen with 1; an unanswered question
  // goes on without a choice.
  if (children != 0 && !(children == 1 && f.SAChecklist->GetChoice(kChooseAllowanceOrCredit) == 1)) return false;
  const bool marriedInYear = info.GetNumber(kMarried) > DateAmount(2002, 4, 6);
  // A marriage date within the year stands in for the two status answers, so either route is
  // accepted, but for a man only.
  if (!family.male || !(family.married || marriedInYear)) return false;
  const Amount limit = DateAmount(1935, 4, 6);
  if (SetAndBefore(info.GetNumber(kBorn), limit)) return true;
  // Reached when the taxpayer's own date does not qualify; one old date, of the spouse or of a
  // previous wife, is then enough.
  if (!SetAndBefore(info.GetNumber(kSpouseBorn), limit) && !SetAndBefore(info.GetNumber(kPreviousWifeBorn), limit)) {
    return false;
  }
  return !NonResidentWithoutAllowances(*f.SA109, false);
}

// Other taxable income: the rows, the worksheet totals and SA100 boxes
// 13.1 to 13.6.
void TotalOtherTaxableIncome(const TRet2003Forms& f) {
  TExpandingGroup& table = *f.SA100WSOtherTaxableIncomeTable;
  TSingleGroup& sheet = *f.SA100WSOtherTaxableIncome;
  TSingleGroup& sa100 = *f.SA100;
  // Each row builds on itself in order. With 780 after tax and 220 of tax, the gross is 1,000;
  // losses of 1,300 brought forward are then used up to 1,000, and 300 is carried forward.
  for (std::int32_t r = 0; r < table.GetRowCount(); ++r) {
    TSingleGroup& row = *table.GetRow(r);
    row.SetNumber(
        SA100WSOtherTaxableIncomeTable::kGrossAmount,
        row.SumRange(SA100WSOtherTaxableIncomeTable::kAmountAfterTax, SA100WSOtherTaxableIncomeTable::kTaxTakenOff));
    row.SetNumber(SA100WSOtherTaxableIncomeTable::kLossesUsed,
                  MinCurrency(row.GetNumber(SA100WSOtherTaxableIncomeTable::kLossesBroughtForward),
                              row.GetNumber(SA100WSOtherTaxableIncomeTable::kGrossAmount)));
    row.SetNumber(SA100WSOtherTaxableIncomeTable::kLossesCarriedForward,
                  row.GetNumber(SA100WSOtherTaxableIncomeTable::kLossesBroughtForward) -
                      row.GetNumber(SA100WSOtherTaxableIncomeTable::kLossesUsed));
  }
  // Has to come after the loop, because it also totals the gross and loss columns that the loop
  // has just written.
  SetColumnTotals(sheet, table, SA100WSOtherTaxableIncomeTable::kAmountAfterTax,
                  SA100WSOtherTaxableIncomeTable::kLossesCarriedForward);
  // Tests the columns a user fills in and not the calculated ones.
  table.AddRowIfLastUsed({SA100WSOtherTaxableIncomeTable::kAmountAfterTax, SA100WSOtherTaxableIncomeTable::kTaxTakenOff,
                          SA100WSOtherTaxableIncomeTable::kLossesBroughtForward},
                         {SA100WSOtherTaxableIncomeTable::kSourceOfTheIncomeText}, {});
  SetCalculatedNumber(sa100, SA100::kBox13_1, false, sheet.GetNumber(SA100WSOtherTaxableIncome::kTotalAfterTax));
  SetCalculatedNumber(sa100, SA100::kBox13_2, false, sheet.GetNumber(SA100WSOtherTaxableIncome::kTotalTaxTakenOff));
  SetCalculatedNumber(sa100, SA100::kBox13_4, false,
                      sheet.GetNumber(SA100WSOtherTaxableIncome::kTotalLossesBroughtForward));
  sa100.SetNumber(SA100::kBox13_3, sa100.SumRange(SA100::kBox13_1, SA100::kBox13_2));
  const Amount income = sa100.GetNumber(SA100::kBox13_3), expenses = sa100.GetNumber(SA100::kBox13_4);
  Amount allowed = 0;
  // The step above adds a row once the last one is used, so two or more rows mean the worksheet
  // has entries. Its total is then used because losses are matched row by row: rows with income
  // 1,000 and no loss, and income 200 with loss 500, allow 200, where the plain minimum of the
  // totals would allow 500.
  if (table.GetRowCount() >= 2) {
    allowed = sheet.GetNumber(SA100WSOtherTaxableIncome::kTotalLossesUsed);
  } else if (income != 0 && expenses != 0) {
    allowed = MinCurrency(income, expenses);
  }
  sa100.SetNumber(SA100::kBox13_5, allowed);
  const bool both = expenses != 0 && allowed != 0;
  // With income of 500 and losses of 800 entered without a worksheet, 500 is allowed and 300 is
  // left for box 13.6.
  sa100.SetNumber(SA100::kBox13_6, both ? expenses - allowed : 0);
  sa100.SetChoice(SA100::kDidYouReceiveAnyOtherTaxableChoice,
                  YesWhen(!WorksheetIsEmpty(sheet, table) || AnyNonZero(sa100, SA100::kBox13_1, SA100::kBox13_6)));
}

void SetOtherIncomeIndicators(const TRet2003Forms& f) {
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& list = *f.SAChecklist;
  const bool income = sa100.GetNumber(SA100::kBox13_1) != 0 || sa100.GetNumber(SA100::kBox13_2) != 0 ||
                      !sa100.GetText(SA100::kDescriptionOfTheOtherIncomeText).empty();
  const bool losses = sa100.CountNonZeroList(
                          {SA100::kBox13_1, SA100::kBox13_2, SA100::kBox13_4, SA100::kBox13_5, SA100::kBox13_6}) != 0 ||
                      !sa100.GetText(SA100::kDescriptionOfTheLossesText).empty();
  // These marks are set but never cleared here, so an answer already on the checklist survives
  // when the boxes are empty.
  if (income) list.SetChoice(SAChecklist::kOtherTaxableIncomeChoice, 1);
  if (losses) list.SetChoice(SAChecklist::kLossesAgainstOtherTaxableIncomeChoice, 1);
  // Reads the checklist after the marks above, so figures on the return open this choice as well
  // as a ticked answer.
  MarkChoiceAvailable(sa100, SA100::kBox13_1AChoice,
                      list.GetChoice(SAChecklist::kOtherTaxableIncomeChoice) != 0 ||
                          list.GetChoice(SAChecklist::kLossesAgainstOtherTaxableIncomeChoice) != 0);
}

// The total passes from the table to the worksheet page, then to box 15A.1, and that box decides
// whether 15A.2 is available.
void TotalGiftAid(const TRet2003Forms& f) {
  TExpandingGroup& table = *f.SA100WSGiftAidTable;
  f.SA100WSGiftAid->SetNumber(SA100WSGiftAid::kTotalGiftAidPayments, table.SumColumn(SA100WSGiftAidTable::kAmountPaid));
  table.AddRowIfLastUsed({0}, {0}, {0});
  SetCalculatedNumber(*f.SA100, SA100::kBox15A_1, false,
                      f.SA100WSGiftAid->GetNumber(SA100WSGiftAid::kTotalGiftAidPayments));
  MarkNumberAvailable(*f.SA100, SA100::kBox15A_2, f.SA100->GetNumber(SA100::kBox15A_1) != 0);
}

}  // namespace calc_sa100checklist
}  // namespace

// The order carries meaning: the choice comes before the allowance that reads it, and the income
// totals come before the indicators that test their boxes.
void UpdateChecklist(TCalculation& calc) {
  using namespace calc_sa100checklist;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& info = *f.SAInfo;
  TSingleGroup& sa100 = *f.SA100;
  MarkNumberAvailable(info, kDied, info.GetChoice(kHasDied) != 0);
  f.SACalc->SetChoice(SACalc::kCalculationMarkClearedAtTheStartChoice, 0);

  const TFamily family = FamilyOf(info);
  SetAllowanceOrCreditChoice(f, family);
  f.SAChecklist->SetChoice(kClaimsMarriedAllowance, OneWhen(ClaimsMarriedAllowance(f, family)));

  TotalOtherTaxableIncome(f);
  SetOtherIncomeIndicators(f);
  sa100.SetChoice(SA100::kHaveYouAlreadyHadAny2002Choice, YesWhen(sa100.GetNumber(SA100::kBox20_1) != 0));
  // Depends on the answer set just before it, so the two lines must stay in this order.
  MarkNumberAvailable(sa100, SA100::kBox13_5, sa100.GetChoice(SA100::kHaveYouAlreadyHadAny2002Choice) != 0);
  TotalGiftAid(f);

  const bool underPAYE = f.SAChecklist->GetChoice(SAChecklist::kYourIncomeWasTaxedUnderPAYEChoice) != 0;
  MarkNumberAvailable(sa100, SA100::kBox18_1, underPAYE);
  MarkNumberAvailable(sa100, SA100::kBox18_2, underPAYE);
  const std::uint8_t repaymentTo = sa100.GetChoice(SA100::kBox19_1Choice);
  // Answers 0, 1 and 3 keep box 15.5 closed; 2 and anything from 4 up open it.
  MarkNumberAvailable(sa100, SA100::kBox15_5, !(repaymentTo < 2 || repaymentTo == 3));
}
