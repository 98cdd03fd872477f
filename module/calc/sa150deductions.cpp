/*
 * Works out the deductions and allowances set against total income, with the taper of the
 * age-related addition in between. The deductions sheet is filled first because its totals feed
 * the age allowance sheet, and the addition left on that sheet then goes back into the allowances.
 * Results pass between steps through the sheets themselves: one step writes a field and a later
 * one reads it back, so the order of the calls matters. The income sheet must already hold its
 * total and its trust boxes when the work starts.
 */
#include "module/calc/sa150deductions.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa103.h"
#include "module/calc/fields/sa103l.h"
#include "module/calc/fields/sa104.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa150ageallowance.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/incomeallocation.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_sa150deductions {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Day counts of 6 April 1928 and 6 April 1938: born before the first, a
// taxpayer was 75 by the end of the year; before the second, 65.
constexpr std::int64_t kAged75Before = 10324;
// The comparisons are strictly less than, so a birth on day 13975 counts as 65 and one on day
// 13976 does not.
constexpr std::int64_t kAged65Before = 13976;

constexpr std::int32_t kCapitalLossesAgainstIncome = SA108Page8::kBox8_13A;  // SA108Page8 number, box 8.13A
// Two dates of birth are in use: AgeAdditionGiven tests this one against the under-65 cut-off,
// while FillAgeAllowance picks the size of the addition from box 22.6.
constexpr std::int32_t kBirthInfo = SAInfo::kDateOfBirth;                    // SAInfo number: date of birth
constexpr std::int32_t kBirthReturn = SA100::kBox22_6;                       // SA100 number, box 22.6
constexpr std::int32_t kBlindAuthority = SA100::kBox16_2Text;                // SA100 text, box 16.2
// SA109 choices: box 9.2 (1 not resident) and box 9.7 (1 claims allowances).
constexpr std::int32_t kNotResident = SA109::kBox9_2Choice;
constexpr std::int32_t kClaimsAllowances = SA109::kBox9_7Choice;

// The whole day of a date held as an amount, the time of day dropped.
std::int64_t WholeDay(Amount date) { return date / kAmountScale; }

// The age-related addition for a date of birth (0 when none was entered):
// the 75-and-over addition before 6 April 1928, the 65-to-74 addition up to
// 5 April 1938 inclusive, else the under-65 entry.
Amount AgeAdditionForBirth(const T2003TaxConstants& constants, Amount born) {
  // Amounts are held scaled, so the date must be brought back to whole days before it can be
  // compared with the day counts above.
  const std::int64_t day = WholeDay(born);
  // An empty date is zero and would pass as earlier than both cut-offs, so it is tested for and
  // falls through to the last return. The older cut-off comes first because day 10000, for
  // example, is also below 13976 and would otherwise get the 65-to-74 addition.
  if (born != 0 && day < kAged75Before) return constants.AgeAdditionAged75;
  if (born != 0 && day < kAged65Before) return constants.AgeAdditionAged65;
  return constants.AgeAdditionUnder65;
}

Amount CapitalLossesAgainstIncome(const TRet2003Forms& f) {
  // With no copies of the page there is no copy 0 to read, so the loss counts as nothing.
  if (f.SA108Page8->GetCopyCount() == 0) return 0;
  return PageCopy(*f.SA108Page8, 0).GetNumber(kCapitalLossesAgainstIncome);
}

// The totals, the lower-of figure and the grossed-up figure are read back from da, so they must
// come after the entries they are made from.
void Deductions(const TCalculation& calc, TSingleGroup& da) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  // Self-employment pages are summed over their copies, while the Lloyd's page is a single group
  // and is read directly.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kLossesOfTheSelfEmployedAnd,
                     f.SA103->SumField(SA103::kBox3_85) + f.SA103L->GetNumber(SA103L::kBox3L_85));
  SetRewrittenNumber(
      da, 5,
      f.SA104->SumField(SA104::kBox4_15) + f.SA104->SumField(SA104::kBox4_57B) + f.SA104->SumField(SA104::kBox4_61));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kLandAndPropertyLossesSetAgainst,
                     f.SA105->SumList({SA105::kBox5_16, SA105::kBox5_44}));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kCapitalLossesSetAgainstIncome, CapitalLossesAgainstIncome(f));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kPostCessationExpensesAndOtherLosses,
                     sa100.GetNumber(SA100::kBox15_8));
  // This subtotal enters the total deductions as one item; the five losses behind it are not
  // listed there again.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTotalOfLossesAndPostCessation,
                     da.SumList({SA150DeductionsAllowances::kLossesOfTheSelfEmployedAnd,
                                 SA150DeductionsAllowances::kPartnershipLossesAndDeductions,
                                 SA150DeductionsAllowances::kLandAndPropertyLossesSetAgainst,
                                 SA150DeductionsAllowances::kCapitalLossesSetAgainstIncome,
                                 SA150DeductionsAllowances::kPostCessationExpensesAndOtherLosses}));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTrustLossesAndExpensesSetAgainst,
                     f.SA107->GetNumber(SA107::kBox7_31));
  // Read from the income sheet, which therefore has to be filled before this one.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTrustIncome,
                     f.SA150Income->SumRange(SA150Income::kBoxC1_16, SA150Income::kBoxC1_19));
  // Trust losses are relieved no further than the trust income: with income of 300 and losses of
  // 500 the deduction is 300, and the other 200 plays no part in the total deductions.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTrustDeductionTheLowerOfThe,
                     MinCurrency(da.GetNumber(SA150DeductionsAllowances::kTrustIncome),
                                 da.GetNumber(SA150DeductionsAllowances::kTrustLossesAndExpensesSetAgainst)));
  // Box 14.4 joins the sum in the second pass alone; the first pass takes boxes 14.5 and 14.10.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kPensionContributionsDeductedFromIncome,
                     calc.SecondPass ? sa100.SumList({SA100::kBox14_4, SA100::kBox14_5, SA100::kBox14_10})
                                     : sa100.SumList({SA100::kBox14_5, SA100::kBox14_10}));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kLoanInterest, sa100.GetNumber(SA100::kBox15_1));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kAnnuitiesAndAnnualPayments, sa100.GetNumber(SA100::kBox15_9));
  // The amount as entered stays in its own field, and this grossed-up figure is the one that
  // enters the total.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kAnnuitiesAndAnnualPaymentsGrossedUp,
                     GrossUpAtBasicRate(da.GetNumber(SA150DeductionsAllowances::kAnnuitiesAndAnnualPayments)));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kGiftsOfSharesAndPropertyTo,
                     sa100.SumRange(SA100::kBox15A_4, SA100::kBox15A_5));
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath,
                     sa100.GetNumber(SA100::kBox15_10));
  // The fields are listed one by one because the sheet also holds working figures, such as the
  // trust income and the annuities before grossing up, which must stay out of the total.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTotalDeductions,
                     da.SumList({SA150DeductionsAllowances::kTrustDeductionTheLowerOfThe,
                                 SA150DeductionsAllowances::kPensionContributionsDeductedFromIncome,
                                 SA150DeductionsAllowances::kLoanInterest,
                                 SA150DeductionsAllowances::kAnnuitiesAndAnnualPaymentsGrossedUp,
                                 SA150DeductionsAllowances::kGiftsOfSharesAndPropertyTo,
                                 SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath,
                                 SA150DeductionsAllowances::kTotalOfLossesAndPostCessation}));
}

// A non-resident has the personal allowances only by claiming them.
bool HasPersonalAllowances(TSingleGroup& residence) {
  // Choice 0 counts as resident. A value other than 0 or 1 gives no allowances, whatever box 9.7
  // holds.
  const std::uint8_t notResident = residence.GetChoice(kNotResident);
  return notResident == 0 || (notResident == 1 && residence.GetChoice(kClaimsAllowances) == 1);
}

// Must run after FillAgeAllowance, since the age-related addition is taken from aa.
void Allowances(const TCalculation& calc, TSingleGroup& da, TSingleGroup& aa) {
  const T2003TaxConstants& k = calc.Constants;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& sa100 = *f.SA100;
  SetRewrittenNumber(da, SA150DeductionsAllowances::kPersonalAllowance,
                     HasPersonalAllowances(*f.SA109) ? k.PersonalAllowance : 0);
  SetRewrittenNumber(da, SA150DeductionsAllowances::kAgeRelatedAdditionToThePersonal, AgeAdditionGiven(calc, aa));
  // Entitlement hangs on box 16.2 holding some text; what the text says is not examined.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kBlindPersonsAllowance,
                     sa100.GetText(kBlindAuthority).empty() ? 0 : k.BlindPersonsAllowance);
  SetRewrittenNumber(da, SA150DeductionsAllowances::kBlindPersonsSurplusAllowanceFromYour,
                     sa100.GetNumber(SA100::kBox16_31));
  // Summed as a range, so a field numbered between the first and last allowance would be counted
  // too.
  SetRewrittenNumber(da, SA150DeductionsAllowances::kTotalAllowances,
                     da.SumRange(SA150DeductionsAllowances::kPersonalAllowance,
                                 SA150DeductionsAllowances::kBlindPersonsSurplusAllowanceFromYour));
  SetRewrittenNumber(
      da, SA150DeductionsAllowances::kTotalDeductionsAndAllowances,
      da.SumList({SA150DeductionsAllowances::kTotalDeductions, SA150DeductionsAllowances::kTotalAllowances}));
}

}  // namespace calc_sa150deductions
}  // namespace

void FillAgeAllowance(const TCalculation& calc, TSingleGroup& aa, Amount totalIncome, Amount deductions) {
  using namespace calc_sa150deductions;
  const T2003TaxConstants& k = calc.Constants;
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kTotalIncome, totalIncome);
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kDeductionsOtherThanDeathBenefitPayments, deductions);
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kPensionPayments, sa100.SumList({SA100::kBox14_9, SA100::kBox14_11}));
  // The two Gift Aid boxes are added before grossing up, so rounding to the penny happens once, on
  // their sum.
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kGiftAidPayments,
                          GrossUpAtBasicRateToPenny(sa100.SumList({SA100::kBox15A_1, SA100::kBox15A_3})));
  SetRewrittenNonNegative(
      aa, SA150AgeAllowance::kTotalDeductionsForTheAgeRelated,
      aa.SumRange(SA150AgeAllowance::kDeductionsOtherThanDeathBenefitPayments, SA150AgeAllowance::kGiftAidPayments));
  // Made non-negative, so deductions larger than the income leave no negative net income to carry
  // into the taper.
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kNetIncomeForTheAgeRelated,
                          aa.GetNumber(SA150AgeAllowance::kTotalIncome) -
                              aa.GetNumber(SA150AgeAllowance::kTotalDeductionsForTheAgeRelated));
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kIncomeLimitForAgeRelatedAllowances, k.AgeAllowanceIncomeLimit);
  // Net income under the limit gives no excess here, and so no reduction below.
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kIncomeOverTheLimit,
                          aa.GetNumber(SA150AgeAllowance::kNetIncomeForTheAgeRelated) -
                              aa.GetNumber(SA150AgeAllowance::kIncomeLimitForAgeRelatedAllowances));
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kAgeRelatedAdditionByDateOf,
                          AgeAdditionForBirth(k, sa100.GetNumber(kBirthReturn)));
  // The taper is a multiplier: if it were 0.5, income of 300 over the limit would cut the addition
  // by 150.
  SetRewrittenNonNegative(
      aa, SA150AgeAllowance::kReductionHalfTheIncomeOverThe,
      RoundToPenny(MultiplyCurrency(aa.GetNumber(SA150AgeAllowance::kIncomeOverTheLimit), k.AgeAllowanceTaper)));
  // The result cannot go below zero, so a reduction larger than the addition does not eat into the
  // personal allowance, which is a separate field on the deductions sheet.
  SetRewrittenNonNegative(aa, SA150AgeAllowance::kAgeRelatedAdditionAfterTheReduction,
                          aa.GetNumber(SA150AgeAllowance::kAgeRelatedAdditionByDateOf) -
                              aa.GetNumber(SA150AgeAllowance::kReductionHalfTheIncomeOverThe));
}

Amount AgeAdditionGiven(const TCalculation& calc, TSingleGroup& aa) {
  using namespace calc_sa150deductions;
  // The personal allowance is set by the same test, so the two are given or withheld together.
  if (!HasPersonalAllowances(*calc.Forms.SA109)) return 0;
  // The sheet may carry the under-65 entry of the constants as its addition, so a taxpayer under
  // 65 is turned away here and not by the amount on the sheet.
  const bool under65 = WholeDay(calc.Forms.SAInfo->GetNumber(kBirthInfo)) >= kAged65Before;
  return under65 ? 0 : aa.GetNumber(SA150AgeAllowance::kAgeRelatedAdditionAfterTheReduction);
}

void CalculateSA150Deductions(TCalculation& calc) {
  using namespace calc_sa150deductions;
  TSingleGroup& da = *calc.Forms.SA150DeductionsAllowances;
  TSingleGroup& aa = *calc.Forms.SA150AgeAllowance;
  Deductions(calc, da);
  // The age allowance sheet wants the deductions without the death benefit payments, so these are
  // taken back out: of total deductions of 1,000 that include 50 for them, 950 is passed on.
  FillAgeAllowance(calc, aa, calc.Forms.SA150Income->GetNumber(SA150Income::kTotalIncome),
                   da.GetNumber(SA150DeductionsAllowances::kTotalDeductions) -
                       da.GetNumber(SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath));
  Allowances(calc, da, aa);
  // Comes last, when the deductions and the allowances both stand on the sheet.
  AllocateIncome(calc);
}
