/*
 * Fills the SASummary sheet from the sheets that the earlier calculation steps have completed.
 * Most lines are plain copies driven by tables of field runs, and the rest are sums, differences
 * or choices between two figures, worked out by the helpers that follow the tables. The helpers
 * read the calculation sheets and write the summary but do not read the summary back, so they do
 * not depend on one another's results. What they do need is that the income, deduction, tax,
 * relief, payment and Student Loan sheets are finished first. The Student Loan lines are set to 0
 * when the return does not say that the taxpayer is liable to repay.
 */
#include "module/calc/summary.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150capitalgains.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/fields/sa150paymentsdue.h"
#include "module/calc/fields/sa150paymentsonaccount.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150studentloan.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/fields/sa150taxpaidatsource.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/fields/sasummary.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_summary {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using TSheet = TSingleGroup* TRet2003Forms::*;

// These short names are pointers to members of TRet2003Forms, not to sheets. That lets the copy
// tables below be compile-time constants, with the actual sheet looked up only when Copy is given
// a forms object.
constexpr TSheet kI = &TRet2003Forms::SA150Income;
constexpr TSheet kDA = &TRet2003Forms::SA150DeductionsAllowances;
constexpr TSheet kIAD = &TRet2003Forms::SA150IncomeAfterDeductions;
constexpr TSheet kAI = &TRet2003Forms::SA150AllocatingIncome;
constexpr TSheet kTD = &TRet2003Forms::SA150TaxDueOnIncome;
constexpr TSheet kRA = &TRet2003Forms::SA150ReliefAdjustments;
constexpr TSheet kOA = &TRet2003Forms::SA150OtherAdjustments;
constexpr TSheet kTPS = &TRet2003Forms::SA150TaxPaidAtSource;
constexpr TSheet kCG = &TRet2003Forms::SA150CapitalGains;
constexpr TSheet kPD = &TRet2003Forms::SA150PaymentsDue;
constexpr TSheet kSL = &TRet2003Forms::SA150StudentLoan;

// Count summary fields from Target take the sheet's fields from Source: a
// run names the first field on each side, the rest follow it in order.
struct TCopyRun {
  // The first summary field to be written. The run goes on to Target + Count - 1, and none of
  // those fields should be the target of another entry, or the later write would win.
  std::int32_t Target;
  TSheet Sheet;
  // With the default Count of 1 an entry copies a single field, so only real runs spell out a
  // length. A longer run is right only while both sheets keep those fields in the same order
  // without gaps, so adding a field inside one of them means splitting the run here.
  std::int32_t Source, Count = 1;
};

// One source may feed several lines, because the summary repeats figures in its sections. The
// total income, for example, goes to the opening calculation, to the income section and to the
// section on bands, and the 17 tax due lines are copied twice. A change to such a source needs no
// work here, but a new section that repeats it needs its own entry. Lines that join several fields
// are left to the functions below.
constexpr TCopyRun kCopies[] = {
    {SASummary::kYourTaxCalculationTotalIncome, kI, SA150Income::kTotalIncome},
    {SASummary::kDeductionsAndAllowances, kDA, SA150DeductionsAllowances::kTotalDeductionsAndAllowances},
    {SASummary::kIncomeAfterDeductionsAndAllowances, kIAD,
     SA150IncomeAfterDeductions::kTotalIncomeAfterDeductionsAndAllowances},
    {SASummary::kTaxDueNonSavingsIncomeTaxedAtTheStartingRate, kTD,
     SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheStartingRate, 17},
    {SASummary::kReliefsGivenAsAReductionOf, kRA, SA150ReliefAdjustments::kReliefsGivenAsAReductionOf},
    {SASummary::kTaxDueTaxCreditsThatCannotBeRepaid, kRA, SA150ReliefAdjustments::kTaxThatCannotBeRepaid},
    {SASummary::kTaxDueClass4NationalInsuranceContributions, kRA,
     SA150ReliefAdjustments::kClass4NationalInsuranceContributions},
    {SASummary::kTaxDueIncomeTaxClass4ContributionsAnd, kOA, SA150OtherAdjustments::kTaxClass4ContributionsAndStudent},
    {SASummary::kTaxDueTotalTaxPaidAtSource, kTPS, SA150TaxPaidAtSource::kTotalTaxPaidAtSource},
    {SASummary::kTaxDueCapitalGainsTaxDue, kCG, SA150CapitalGains::kCapitalGainsTaxDue},
    {SASummary::kTotalTaxClass4NICAnd, kOA, SA150OtherAdjustments::kTotalTaxClass4NICAnd},
    // The income lines, I[0] to I[31], in the summary's order.
    {SASummary::kEmploymentIncomeEachEmploymentsPayAnd, kI, SA150Income::kEmploymentIncomeEachEmploymentsPayAnd},
    {SASummary::kEmploymentIncomeFromLumpSumsAnd, kI, SA150Income::kEmploymentIncomeFromLumpSumsAnd},
    {SASummary::kIncomeShareSchemes, kI, SA150Income::kShareSchemes},
    {SASummary::kSelfEmploymentProfits, kI, SA150Income::kSelfEmploymentProfits},
    {SASummary::kLloydsProfitsOtherThanTheInterest, kI, SA150Income::kLloydsProfitsOtherThanTheInterest},
    {SASummary::kLloydsProfitsUpToTheInterest, kI, SA150Income::kLloydsProfitsUpToTheInterest},
    {SASummary::kPartnershipProfits, kI, SA150Income::kPartnershipProfits},
    {SASummary::kPartnershipSavingsIncome, kI, SA150Income::kPartnershipSavingsIncome},
    {SASummary::kPartnershipDividends, kI, SA150Income::kPartnershipDividends},
    {SASummary::kLandAndPropertyProfits, kI, SA150Income::kLandAndPropertyProfits},
    {SASummary::kForeignIncome_67, kI, SA150Income::kForeignIncome_10},
    {SASummary::kForeignLifePolicyGainsLessThe, kI, SA150Income::kForeignLifePolicyGainsLessThe},
    {SASummary::kForeignIncome_69, kI, SA150Income::kForeignIncome_12},
    {SASummary::kForeignIncome_70, kI, SA150Income::kForeignIncome_13},
    {SASummary::kTaxTreatedAsPaidOnForeign, kI, SA150Income::kTaxTreatedAsPaidOnForeign},
    {SASummary::kTrustIncome_73, kI, SA150Income::kBoxC1_16},
    {SASummary::kTrustIncomeTaxedAtTheLower, kI, SA150Income::kBoxC1_17},
    {SASummary::kTrustDividendIncome, kI, SA150Income::kBoxC1_18},
    {SASummary::kTrustIncome_77, kI, SA150Income::kBoxC1_19},
    {SASummary::kInterest, kI, SA150Income::kInterest},
    {SASummary::kDividends, kI, SA150Income::kDividends},
    {SASummary::kIncomePensionsAndBenefits, kI, SA150Income::kPensionsAndBenefits},
    {SASummary::kGainsOnLifeInsurancePolicies_98, kI, SA150Income::kGainsOnLifeInsurancePolicies_22},
    {SASummary::kGainsOnLifeInsurancePolicies_101, kI, SA150Income::kGainsOnLifeInsurancePolicies_23},
    {SASummary::kGainsOnLifeInsurancePoliciesWith, kI, SA150Income::kGainsOnLifeInsurancePoliciesWith},
    {SASummary::kOtherIncome, kI, SA150Income::kOtherIncome},
    {SASummary::kTotalOfEarningsProfitsPensionsAnd, kI, SA150Income::kTotalOfEarningsProfitsPensionsAnd, 6},
    {SASummary::kIncomeTotalIncome, kI, SA150Income::kTotalIncome},
    // Deductions and allowances.
    {SASummary::kPensionContributionsDeductedFromIncome, kDA,
     SA150DeductionsAllowances::kPensionContributionsDeductedFromIncome},
    {SASummary::kLoanInterest, kDA, SA150DeductionsAllowances::kLoanInterest},
    {SASummary::kAnnuitiesAndAnnualPaymentsGrossedUp, kDA,
     SA150DeductionsAllowances::kAnnuitiesAndAnnualPaymentsGrossedUp},
    {SASummary::kGiftsOfSharesAndPropertyTo, kDA, SA150DeductionsAllowances::kGiftsOfSharesAndPropertyTo},
    {SASummary::kTotalOfLossesAndPostCessation, kDA, SA150DeductionsAllowances::kTotalOfLossesAndPostCessation},
    {SASummary::kTradeUnionOrFriendlySocietyDeath, kDA, SA150DeductionsAllowances::kTradeUnionOrFriendlySocietyDeath},
    {SASummary::kTrustDeductionTheLowerOfThe, kDA, SA150DeductionsAllowances::kTrustDeductionTheLowerOfThe},
    {SASummary::kPersonalAllowance, kDA, SA150DeductionsAllowances::kPersonalAllowance, 4},
    {SASummary::kDeductionsAndAllowancesTotalDeductionsAndAllowances, kDA,
     SA150DeductionsAllowances::kTotalDeductionsAndAllowances},
    {SASummary::kTotalIncomeAfterDeductionsAndAllowances, kIAD,
     SA150IncomeAfterDeductions::kTotalIncomeAfterDeductionsAndAllowances},
    // Income allocated to the bands, by kind of income.
    {SASummary::kIncomeAllocatedToTheBandsTotalIncome, kI, SA150Income::kTotalIncome},
    {SASummary::kIncomeAllocatedToTheBandsTotalDeductionsAndAllowances, kDA,
     SA150DeductionsAllowances::kTotalDeductionsAndAllowances},
    {SASummary::kStartingRateBand, kAI, SA150AllocatingIncome::kStartingRateBand},
    {SASummary::kBasicRateBandExtended, kAI, SA150AllocatingIncome::kBasicRateBandExtended},
    {SASummary::kIncomeAllocatedToTheBandsNonSavingsIncomeWithTheLloydsTrustAndPolicyIncomeTaxable, kAI,
     SA150AllocatingIncome::kNonSavingsIncomeWithTheLloyds},
    {SASummary::kIncomeAllocatedToTheBandsNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand, kAI,
     SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand},
    {SASummary::kIncomeAllocatedToTheBandsNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand, kAI,
     SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand},
    {SASummary::kIncomeAllocatedToTheBandsNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheBasicRateLimit, kAI,
     SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheBasicRateLimit},
    {SASummary::kIncomeAllocatedToTheBandsTotalOfSavingsIncome, kI, SA150Income::kTotalOfSavingsIncome},
    {SASummary::kSavingsIncomeTaxable, kAI, SA150AllocatingIncome::kSavingsIncomeTaxable},
    {SASummary::kSavingsIncomeInTheStartingRate, kAI, SA150AllocatingIncome::kSavingsIncomeInTheStartingRate},
    {SASummary::kSavingsIncomeInTheBasicRate, kAI, SA150AllocatingIncome::kSavingsIncomeInTheBasicRate},
    {SASummary::kSavingsIncomeAboveTheBasicRate, kAI, SA150AllocatingIncome::kSavingsIncomeAboveTheBasicRate},
    {SASummary::kIncomeAllocatedToTheBandsTotalOfDividends, kI, SA150Income::kTotalOfDividends},
    {SASummary::kDividendsTaxable, kAI, SA150AllocatingIncome::kDividendsTaxable},
    {SASummary::kDividendsInTheStartingRateBand, kAI, SA150AllocatingIncome::kDividendsInTheStartingRateBand},
    {SASummary::kDividendsInTheBasicRateBand, kAI, SA150AllocatingIncome::kDividendsInTheBasicRateBand},
    {SASummary::kDividendsAboveTheBasicRateLimit, kAI, SA150AllocatingIncome::kDividendsAboveTheBasicRateLimit},
    {SASummary::kIncomeAllocatedToTheBandsTotalOfLumpSumsAndLife, kI, SA150Income::kTotalOfLumpSumsAndLife},
    {SASummary::kLumpSumsAndPolicyGainsTaxable, kAI, SA150AllocatingIncome::kLumpSumsAndPolicyGainsTaxable},
    {SASummary::kIncomeAllocatedToTheBandsLumpSumsAndPolicyGainsInTheStartingRateBand, kAI,
     SA150AllocatingIncome::kLumpSumsAndPolicyGainsInTheStartingRateBand},
    {SASummary::kIncomeAllocatedToTheBandsLumpSumsAndPolicyGainsInTheBasicRateBand, kAI,
     SA150AllocatingIncome::kLumpSumsAndPolicyGainsInTheBasicRateBand},
    {SASummary::kLumpSumsAndPolicyGainsAbove, kAI,
     SA150AllocatingIncome::kLumpSumsAndPolicyGainsAboveTheBasicRateLimit},
    {SASummary::kIncomeAllocatedToTheBandsTotalOfPolicyGainsWithTax, kI, SA150Income::kTotalOfPolicyGainsWithTax},
    {SASummary::kIncomeAllocatedToTheBandsPolicyGainsWithTaxTreatedAsPaidTaxable, kAI,
     SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidTaxable},
    {SASummary::kIncomeAllocatedToTheBandsPolicyGainsWithTaxTreatedAsPaidInTheStartingRateBand, kAI,
     SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidInTheStartingRateBand},
    {SASummary::kIncomeAllocatedToTheBandsPolicyGainsWithTaxTreatedAsPaidInTheBasicRateBand, kAI,
     SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidInTheBasicRateBand},
    {SASummary::kIncomeAllocatedToTheBandsPolicyGainsWithTaxTreatedAsPaidAboveTheBasicRateLimit, kAI,
     SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidAboveTheBasicRateLimit},
    // Tax due, reliefs and adjustments.
    {SASummary::kTaxDueOnIncomeByRateNonSavingsIncomeTaxedAtTheStartingRate, kTD,
     SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheStartingRate, 17},
    {SASummary::kMarriedCouplesAllowance, kRA, SA150ReliefAdjustments::kMarriedCouplesAllowance, 7},
    {SASummary::kVentureCapitalTrustAndEnterpriseInvestment, kRA,
     SA150ReliefAdjustments::kVentureCapitalTrustAndEnterpriseInvestment},
    {SASummary::kReliefOnTheSubscriptionsAt20, kRA, SA150ReliefAdjustments::kReliefOnTheSubscriptionsAt20},
    {SASummary::kIncomeOfBoxC436Given, kRA, SA150ReliefAdjustments::kIncomeOfBoxC436Given, 4},
    {SASummary::kTopSlicingRelief, kRA, SA150ReliefAdjustments::kTopSlicingRelief},
    {SASummary::kReliefClaimedInBox1511, kRA, SA150ReliefAdjustments::kReliefClaimedInBox1511, 3},
    {SASummary::kTaxDueAfterTheReliefs, kRA, SA150ReliefAdjustments::kTaxAfterTheReliefs},
    {SASummary::kReliefsAndAdjustmentsTaxCreditsThatCannotBeRepaid, kRA,
     SA150ReliefAdjustments::kTaxThatCannotBeRepaid},
    {SASummary::kReliefsAndAdjustmentsClass4NationalInsuranceContributions, kRA,
     SA150ReliefAdjustments::kClass4NationalInsuranceContributions},
    {SASummary::kIncomeTaxAndClass4Contributions, kRA, SA150ReliefAdjustments::kIncomeTaxAndClass4Contributions},
    {SASummary::kUnpaidTaxForEarlierYearsIn, kOA, SA150OtherAdjustments::kUnpaidTaxForEarlierYearsIn, 3},
    {SASummary::kTaxDeductedFromSelfEmployment, kTPS, SA150TaxPaidAtSource::kTaxDeductedFromSelfEmployment, 6},
    {SASummary::kTaxDeductedFromInterest, kTPS, SA150TaxPaidAtSource::kTaxDeductedFromInterest},
    {SASummary::kTaxDeductedFromPensionsAndBenefits, kTPS, SA150TaxPaidAtSource::kTaxDeductedFromPensionsAndBenefits},
    {SASummary::kNonResidenceRelief, kTPS, SA150TaxPaidAtSource::kNonResidenceRelief},
    {SASummary::kTaxPaidAtSourceTotalTaxPaidAtSource, kTPS, SA150TaxPaidAtSource::kTotalTaxPaidAtSource},
    {SASummary::k200203TaxToBeCollected, kOA, SA150OtherAdjustments::k200203TaxInALater},
    {SASummary::kTaxPaidAtSourceIncomeTaxClass4ContributionsAnd, kOA,
     SA150OtherAdjustments::kTotalIncomeTaxClass4Contributions},
    {SASummary::kTaxableGains, kCG, SA150CapitalGains::kTaxableGains},
    {SASummary::kGainsTaxedAt10, kCG, SA150CapitalGains::kGainsTaxedAt10},
    {SASummary::kCapitalGainsTaxAt10, kCG, SA150CapitalGains::kTaxOnGainsAt10},
    {SASummary::kGainsTaxedAt20, kCG, SA150CapitalGains::kGainsTaxedAt20, 4},
    {SASummary::kCapitalGainsTaxCapitalGainsTaxDue, kCG, SA150CapitalGains::kCapitalGainsTaxDue},
    {SASummary::kTotalTaxDueWithTheCapital, kOA, SA150OtherAdjustments::kTotalTaxClass4NICAnd},
    {SASummary::kTotalTaxDue, kPD, SA150PaymentsDue::kTotalTaxDue, 4},
    {SASummary::kTaxToBeCollectedThroughThe, kPD, SA150PaymentsDue::kTaxToBeCollectedThroughThe},
    {SASummary::kCommunityInvestment, kRA, SA150ReliefAdjustments::kCommunityInvestment},
    {SASummary::kReliefOnCommunityInvestmentAt5, kRA, SA150ReliefAdjustments::kReliefOnCommunityInvestmentAt5},
};

// The Student Loan lines, shown when the taxpayer is liable to repay.
constexpr TCopyRun kStudentLoanCopies[] = {
    {SASummary::kEmploymentIncomeTheTeachersSchemePay, kSL, SA150StudentLoan::kEmploymentIncomeTheTeachersSchemePay},
    {SASummary::kMinistersOfReligion, kSL, SA150StudentLoan::kMinistersOfReligion},
    {SASummary::kStudentLoanShareSchemes, kSL, SA150StudentLoan::kShareSchemes},
    {SASummary::kPartnershipSavingsIncomeAndDividends, kSL, SA150StudentLoan::kPartnershipSavingsIncomeAndDividends, 3},
    {SASummary::kForeignIncomeAndGains, kSL, SA150StudentLoan::kForeignIncomeAndGains},
    {SASummary::kStudentLoanTrustIncome, kSL, SA150StudentLoan::kTrustIncome},
    {SASummary::kInterestAndDividends, kSL, SA150StudentLoan::kInterestAndDividends},
    {SASummary::kPensionIncome, kSL, SA150StudentLoan::kPensionIncome},
    {SASummary::kStudentLoanPensionsAndBenefits, kSL, SA150StudentLoan::kPensionsAndBenefits},
    {SASummary::kGainsOnLifePoliciesAndOther, kSL, SA150StudentLoan::kGainsOnLifePoliciesAndOther},
    {SASummary::kOtherIncomeLessItsLosses, kSL, SA150StudentLoan::kOtherIncomeLessItsLosses, 3},
    {SASummary::kIncomeForStudentLoanPurposes, kSL, SA150StudentLoan::kIncomeForStudentLoanPurposes},
    {SASummary::kPensionContributions, kSL, SA150StudentLoan::kPensionContributions},
    {SASummary::kIncomeAboveTheStudentLoanThreshold, kSL, SA150StudentLoan::kIncomeAboveTheStudentLoanThreshold},
    {SASummary::kStudentLoanRepaymentDue, kSL, SA150StudentLoan::kStudentLoanRepaymentDue, 3},
};
// The Student Loan lines worked out from the sheet's figures rather than copied.
constexpr std::int32_t kStudentLoanWorkedLines[] = {SASummary::kBusinessProfits,
                                                    SASummary::kBusinessAndPropertyDeductionsAndBox,
                                                    SASummary::kStudentLoanRepaymentThreshold};

// SA100 choices: liable to repay a Student Loan, and box 18.6 (claiming to
// reduce the payments on account).
constexpr std::int32_t kLiableToRepay = SA100::kAreYouLiableToMakeStudentChoice,
                       kReducingPayments = SA100::kBox18_6Choice;

// The array length N is deduced from the argument, so the same code serves kCopies and
// kStudentLoanCopies, and neither table needs an end marker or a separate count.
template <std::size_t N>
void Copy(const TRet2003Forms& f, TSingleGroup& s, const TCopyRun (&runs)[N]) {
  for (const TCopyRun& run : runs) {
    // Applies the member pointer to this forms object and follows the sheet pointer it finds
    // there, so each sheet named in a table must exist before the summary is filled.
    TSingleGroup& sheet = *(f.*run.Sheet);
    // The same offset moves both sides. A run with Count 4 copies Source to Target, Source + 1 to
    // Target + 1, and so on up to offset 3.
    for (std::int32_t i = 0; i < run.Count; ++i) s.SetNumber(run.Target + i, sheet.GetNumber(run.Source + i));
  }
}

// Handles the summary lines that join two or more fields by adding or subtracting and so cannot be
// entries in kCopies. Each result is written directly from the calculation sheets, so the order of
// the statements does not matter.
void Combined(const TRet2003Forms& f, TSingleGroup& s) {
  TSingleGroup& i = *f.SA150Income;
  TSingleGroup& ai = *f.SA150AllocatingIncome;
  TSingleGroup& iad = *f.SA150IncomeAfterDeductions;
  TSingleGroup& tps = *f.SA150TaxPaidAtSource;
  // Shows only the extension of the band. If the basic rate band is 30,000, say, and the extended
  // one 31,000, the line is 1,000, and with no extension it is 0.
  s.SetNumber(SASummary::kBasicRateBandExtendedLessThe, ai.GetNumber(SA150AllocatingIncome::kBasicRateBandExtended) -
                                                            ai.GetNumber(SA150AllocatingIncome::kBasicRateBand));
  // Not held at 0, so deductions greater than the income show as a negative figure here. The
  // income after deductions is a separate line, copied from its own sheet through kCopies.
  s.SetNumber(SASummary::kTotalIncomeLessDeductionsAndAllowances,
              i.GetNumber(SA150Income::kTotalIncome) -
                  f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
  s.SetNumber(SASummary::kStartingRateBandAndBasicRate,
              ai.SumRange(SA150AllocatingIncome::kStartingRateBand, SA150AllocatingIncome::kBasicRateBandExtended));
  // The summary treats these two totals as one kind of income, so they are added here. The taxable
  // figure and the band figures for the same group are already joined on the allocation sheet and
  // are copied as they stand.
  s.SetNumber(SASummary::kIncomeAllocatedToTheBandsNonSavingsIncomeWithTheLloydsTrustAndPolicyIncome,
              i.GetNumber(SA150Income::kTotalOfEarningsProfitsPensionsAnd) +
                  i.GetNumber(SA150Income::kTotalOfLloydsInterestAndDividends));
  // Finds how much of the deductions this income used up: the income before deductions less what
  // stayed taxable. With 18,000 and 2,000 before deductions and 15,400 taxable, the line is 4,600.
  // The two sides come from different sheets, and this is the one difference in this function that
  // is held at 0 if the taxable figure is the larger.
  s.SetNumber(
      SASummary::kIncomeAllocatedToTheBandsNonSavingsAndLloydsTrustAndPolicyIncomeSetAgainstDeductionsAndAllowances,
      NonNegativeCurrency(
          iad.GetNumber(SA150IncomeAfterDeductions::kEarningsProfitsPensionsAndOtherNon) +
          iad.GetNumber(SA150IncomeAfterDeductions::kLloydsInterestAndDividendsTrustIncomeAndPolicyGains) -
          ai.GetNumber(SA150AllocatingIncome::kNonSavingsIncomeWithTheLloyds)));
  // Here and for the next three kinds of income, both figures come from the income after
  // deductions sheet, before and after the set-off. Savings income of 1,000 that leaves 400
  // afterwards gives 600. There is no floor, so the line is negative if the second figure exceeds
  // the first.
  s.SetNumber(SASummary::kSavingsIncomeSetAgainstDeductionsAnd,
              iad.GetNumber(SA150IncomeAfterDeductions::kSavingsIncome) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kSavingsIncomeAfterDeductionsAndAllowances));
  s.SetNumber(SASummary::kDividendsSetAgainstDeductionsAndAllowances,
              iad.GetNumber(SA150IncomeAfterDeductions::kDividends) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kDividendsAfterDeductionsAndAllowances));
  s.SetNumber(SASummary::kLumpSumsAndPolicyGainsSet,
              iad.GetNumber(SA150IncomeAfterDeductions::kLumpSumsAndLifeInsuranceAnd) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kLumpSumsAndPolicyGainsAfter));
  s.SetNumber(
      SASummary::kIncomeAllocatedToTheBandsPolicyGainsWithTaxTreatedAsPaidSetAgainstDeductionsAndAllowances,
      iad.GetNumber(SA150IncomeAfterDeductions::kPolicyGainsWithTaxTreatedAsPaid) -
          iad.GetNumber(SA150IncomeAfterDeductions::kPolicyGainsWithTaxTreatedAsPaidAfterDeductionsAndAllowances));
  // The source sheet keeps this tax in two fields and the summary shows one line. SumRange goes by
  // field position, so the two must stay next to each other on the source sheet.
  s.SetNumber(SASummary::kTaxDeductedFromOtherIncome,
              tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromOtherIncome_11,
                           SA150TaxPaidAtSource::kTaxDeductedFromOtherIncome_12));
  s.SetNumber(SASummary::kTaxDeductedFromEmploymentsAndMinisters,
              tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromEmployments,
                           SA150TaxPaidAtSource::kTaxDeductedFromMinistersPay));
  // Two fields of the payments sheet make up this one line. Both are added with their signs, so an
  // amount held as a negative would reduce the line.
  s.SetNumber(SASummary::kTaxDueForEarlierYears,
              f.SA150PaymentsDue->SumRange(SA150PaymentsDue::kTaxDueForEarlierYears_1,
                                           SA150PaymentsDue::kTaxDueForEarlierYears_2));
}

// Summary lines 21 and 204 show the same figure from the reliefs sheet:
// fields 23 less 19 added to 25 when 19 falls short of 23, else 25.
void Reliefs(const TRet2003Forms& f, TSingleGroup& s) {
  // Both lines are worked out from one value so that the opening calculation and the reliefs
  // section cannot disagree.
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  // The starting amount in either case. The comparison below only decides whether a shortfall is
  // put on top of it.
  const Amount restricted = ra.GetNumber(SA150ReliefAdjustments::kReliefAtTheBasicRateOn);
  // With 100 of tax after the reliefs, 150 of tax on Gift Aid and 20 here, the tax falls 50 short
  // and the value is 70. With 150 or more of tax there is no shortfall and the value stays at 20.
  // The strict comparison makes no difference when the two are equal, as the shortfall would then
  // be 0. The floor matters only if the last amount is negative and outweighs the shortfall.
  const Amount value = ra.GetNumber(SA150ReliefAdjustments::kTaxAfterTheReliefs) <
                               ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid)
                           ? NonNegativeCurrency(ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid) -
                                                 ra.GetNumber(SA150ReliefAdjustments::kTaxAfterTheReliefs) + restricted)
                           : restricted;
  s.SetNumber(SASummary::kTaxDueTaxChargedOnGiftAidAnd, value);
  s.SetNumber(SASummary::kReliefsAndAdjustmentsTaxChargedOnGiftAidAnd, value);
}

void TotalAndPayments(const TRet2003Forms& f, TSingleGroup& s) {
  TSingleGroup& sa100 = *f.SA100;
  // The other adjustments sheet holds the repayment the payments use: the
  // user's box 18.2A where typed over, else the worked figure.
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  // One summary line stands for two fields of the adjustments sheet. With 300 unpaid from earlier
  // years and a repayment of 450, it shows 750.
  s.SetNumber(SASummary::kUnpaidTaxInThe200203, oa.GetNumber(SA150OtherAdjustments::kUnpaidTaxForEarlierYearsIn) +
                                                    oa.GetNumber(SA150OtherAdjustments::kStudentLoanRepayment));
  // The sign carries the meaning: above 0 is tax still to pay, below 0 is tax overpaid. It is used
  // with its sign for the January figure and is split into two unsigned lines at the end.
  const Amount balance = f.SA150PaymentsDue->GetNumber(SA150PaymentsDue::kBalancePayable);
  TSingleGroup& poa = *f.SA150PaymentsOnAccount;
  // A claim to reduce the payments on account shows the user's box 18.7.
  const bool reduced = sa100.GetChoice(kReducingPayments) == 1;
  // The claim replaces the calculated payment altogether, even when box 18.7 is 0, so an empty box
  // with the claim made shows a first payment of 0.
  const Amount first =
      reduced ? sa100.GetNumber(SA100::kBox18_7) : poa.GetNumber(SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003);
  // Under a claim, the sheet's own January total still rests on the calculated payment, so it is
  // rebuilt from the user's figure. With 500 in box 18.7 and a balance of 1,200 it becomes 1,700,
  // and with a balance of minus 200 it becomes 300. Without a claim the sheet's total is taken as
  // it is.
  const Amount withBalance =
      reduced ? first + balance : poa.GetNumber(SA150PaymentsOnAccount::kBalancePayableBy31January2004);
  // The opening calculation and the payments section each show the pair, so the same two values
  // are written to both places. Changing one place alone would make the summary contradict itself.
  s.SetNumber(SASummary::kTaxDueBalancePayableBy31January2004, withBalance);
  s.SetNumber(SASummary::kTaxDueFirstPaymentOnAccountFor2003, first);
  s.SetNumber(SASummary::kPaymentsFirstPaymentOnAccountFor2003, first);
  s.SetNumber(SASummary::kPaymentsBalancePayableBy31January2004, withBalance);
  // At most one of these two lines is above 0. A balance of 150 shows 150 to pay and 0 overpaid,
  // minus 150 shows 0 to pay and 150 overpaid, and a balance of exactly 0 leaves both at 0.
  s.SetNumber(SASummary::kBalanceOfTaxToPay, balance >= 0 ? balance : 0);
  s.SetNumber(SASummary::kTaxOverpaid, balance >= 0 ? 0 : -balance);
}

// Takes the tax constants as well as the forms because the threshold line is read from them. In
// both branches the same set of summary lines is written, so filling the summary again after the
// answer has changed leaves no old figures.
void StudentLoan(const TRet2003Forms& f, const T2003TaxConstants& k, TSingleGroup& s) {
  // The figures cannot decide this, because CalculateStudentLoan fills its sheet whatever the
  // answer. Without this test a taxpayer with no liability would still see the worked figures.
  if (f.SA100->GetChoice(kLiableToRepay) == 0) {
    // Clearing goes through the same table as copying, so a line added to it is both shown and
    // cleared without further work.
    for (const TCopyRun& run : kStudentLoanCopies) {
      for (std::int32_t i = 0; i < run.Count; ++i) s.SetNumber(run.Target + i, 0);
    }
    // These lines are not in the copy table, so they need a list of their own. A worked line added
    // at the end of this function must also be added to that list, or it will keep its old figure
    // when the answer changes.
    for (std::int32_t field : kStudentLoanWorkedLines) s.SetNumber(field, 0);
    return;
  }
  Copy(f, s, kStudentLoanCopies);
  TSingleGroup& sl = *f.SA150StudentLoan;
  // The sum takes in all fields between the two named ones as well as those two. A field moved
  // into or out of that stretch of the sheet changes this line without any change here.
  s.SetNumber(SASummary::kBusinessProfits,
              sl.SumRange(SA150StudentLoan::kSelfEmploymentProfits, SA150StudentLoan::kPartnershipProfits));
  // This sum stops at kDeductions, so the pension contributions, which the table copies to a line
  // of their own, are not meant to be part of it. On the sheet they belong to the total deductions
  // too.
  s.SetNumber(SASummary::kBusinessAndPropertyDeductionsAndBox,
              sl.SumRange(SA150StudentLoan::kBusinessDeductions, SA150StudentLoan::kDeductions));
  // Comes from the constants because the sheet shows only the income above the threshold. It is
  // the same constant that the repayment calculation subtracts, so the summary line and the charge
  // agree.
  s.SetNumber(SASummary::kStudentLoanRepaymentThreshold, k.StudentLoanThreshold);
}

}  // namespace calc_summary
}  // namespace

// Must run after the steps whose sheets it reads, and its place near the end of the step list sees
// to that. It works nothing out for those sheets: run too early, it would show whatever they held
// at that moment.
void FillSummary(TCalculation& calc) {
  using namespace calc_summary;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& s = *f.SASummary;
  // The name is the one text line written here. It is taken ready made from the SACalc sheet,
  // which therefore has to be filled in beforehand.
  s.SetText(SASummary::kYourNameText, f.SACalc->GetText(SACalc::kYourFullNameAsTheReturnText));
  Copy(f, s, kCopies);
  Combined(f, s);
  Reliefs(f, s);
  TotalAndPayments(f, s);
  // Gets the constants separately, since the other helpers need only the forms.
  StudentLoan(f, calc.Constants, s);
}
