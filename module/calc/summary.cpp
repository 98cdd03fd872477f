#include "module/calc/summary.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/fields/sa150otheradjustments.h"
#include "module/calc/fields/sa150paymentsdue.h"
#include "module/calc/fields/sa150paymentsonaccount.h"
#include "module/calc/fields/sa150reliefadjustments.h"
#include "module/calc/fields/sa150studentloan.h"
#include "module/calc/fields/sa150taxpaidatsource.h"
#include "module/calc/fields/sacalc.h"
#include "module/calc/fields/sasummary.h"
#include "module/calc/returnforms.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace {

using TSheet = TSingleGroup* TRet2003Forms::*;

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

// Count summary fields from Target take the sheet's fields from Source.
struct TCopyRun {
  std::int32_t Target;
  TSheet Sheet;
  std::int32_t Source, Count = 1;
};

constexpr TCopyRun kCopies[] = {
    {0, kI, 32}, {1, kDA, 21}, {2, kIAD, 27}, {3, kTD, 0, 17},
    {20, kRA, 18}, {22, kRA, 45}, {23, kRA, 47},
    {25, kOA, 2}, {26, kTPS, 13}, {27, kCG, 23}, {28, kOA, 8},
    // The income lines, I[0] to I[31], in the summary's order.
    {31, kI, 0}, {32, kI, 1}, {37, kI, 2}, {43, kI, 3}, {49, kI, 4}, {53, kI, 5}, {55, kI, 6}, {57, kI, 7},
    {58, kI, 8}, {61, kI, 9}, {67, kI, 10}, {68, kI, 11}, {69, kI, 12}, {70, kI, 13}, {72, kI, 14},
    {73, kI, 15}, {75, kI, 16}, {76, kI, 17}, {77, kI, 18}, {81, kI, 19}, {88, kI, 20}, {91, kI, 21},
    {98, kI, 22}, {101, kI, 23}, {102, kI, 24}, {103, kI, 25}, {110, kI, 26, 6}, {109, kI, 32},
    // Deductions and allowances.
    {117, kDA, 4}, {118, kDA, 6}, {119, kDA, 9}, {120, kDA, 11}, {121, kDA, 14}, {122, kDA, 13},
    {123, kDA, 2}, {124, kDA, 16, 4}, {128, kDA, 21}, {129, kIAD, 27},
    // Income allocated to the bands, by kind of income.
    {131, kI, 32}, {132, kDA, 21}, {134, kAI, 5}, {135, kAI, 6}, {139, kAI, 7}, {140, kAI, 8},
    {141, kAI, 10}, {142, kAI, 11}, {143, kI, 28}, {145, kAI, 14}, {146, kAI, 15}, {147, kAI, 17},
    {148, kAI, 18}, {149, kI, 29}, {151, kAI, 21}, {152, kAI, 22}, {153, kAI, 24}, {154, kAI, 25},
    {155, kI, 27}, {157, kAI, 28}, {158, kAI, 29}, {159, kAI, 31}, {160, kAI, 32}, {161, kI, 31},
    {163, kAI, 35}, {164, kAI, 36}, {165, kAI, 38}, {166, kAI, 39},
    // Tax due, reliefs and adjustments.
    {167, kTD, 0, 17}, {185, kRA, 4, 7}, {192, kRA, 2}, {193, kRA, 3}, {194, kRA, 11, 4}, {198, kRA, 1},
    {199, kRA, 15, 3}, {202, kRA, 19}, {205, kRA, 45}, {206, kRA, 47}, {207, kRA, 48}, {208, kOA, 0, 3},
    {211, kTPS, 2, 6}, {217, kTPS, 9}, {218, kTPS, 10}, {219, kTPS, 8}, {221, kTPS, 13}, {222, kOA, 4},
    {223, kOA, 6}, {225, kCG, 12}, {226, kCG, 13}, {227, kCG, 14}, {228, kCG, 16, 4}, {232, kCG, 23},
    {233, kOA, 8}, {235, kPD, 3, 4}, {239, kPD, 9}, {276, kRA, 49}, {277, kRA, 50},
};

// The Student Loan lines, shown when the taxpayer is liable to repay.
constexpr TCopyRun kStudentLoanCopies[] = {
    {244, kSL, 0},  {246, kSL, 1},  {249, kSL, 2},  {251, kSL, 4, 3}, {255, kSL, 7},  {257, kSL, 8},
    {259, kSL, 9},  {260, kSL, 10}, {261, kSL, 11}, {263, kSL, 12},   {265, kSL, 13, 3}, {268, kSL, 18},
    {270, kSL, 22}, {272, kSL, 37}, {273, kSL, 26, 3},
};
constexpr std::int32_t kFirstStudentLoanLine = 244, kLastStudentLoanLine = 275;

// SA100 choices: 48 liable to repay a Student Loan, 50 box 18.6 (claiming
// to reduce the payments on account).
constexpr std::int32_t kLiableToRepay = SA100::kAreYouLiableToMakeStudentChoice,
                       kReducingPayments = SA100::kBox18_6Choice;

template <std::size_t N>
void Copy(const TRet2003Forms& f, TSingleGroup& s, const TCopyRun (&runs)[N]) {
  for (const TCopyRun& run : runs) {
    TSingleGroup& sheet = *(f.*run.Sheet);
    for (std::int32_t i = 0; i < run.Count; ++i) s.SetNumber(run.Target + i, sheet.GetNumber(run.Source + i));
  }
}

void Combined(const TRet2003Forms& f, TSingleGroup& s) {
  TSingleGroup& i = *f.SA150Income;
  TSingleGroup& ai = *f.SA150AllocatingIncome;
  TSingleGroup& iad = *f.SA150IncomeAfterDeductions;
  TSingleGroup& tps = *f.SA150TaxPaidAtSource;
  s.SetNumber(SASummary::kBasicRateBandExtendedLessThe, ai.GetNumber(SA150AllocatingIncome::kBasicRateBandExtended) -
                                                            ai.GetNumber(SA150AllocatingIncome::kBasicRateBand));
  s.SetNumber(SASummary::kTotalIncomeLessDeductionsAndAllowances,
              i.GetNumber(SA150Income::kTotalIncome) -
                  f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
  s.SetNumber(SASummary::kStartingRateBandAndBasicRate,
              ai.SumRange(SA150AllocatingIncome::kStartingRateBand, SA150AllocatingIncome::kBasicRateBandExtended));
  s.SetNumber(SASummary::kNonSavingsIncomeWithTheLloyds_137,
              i.GetNumber(SA150Income::kTotalOfEarningsProfitsPensionsAnd) +
                  i.GetNumber(SA150Income::kTotalOfLloydsInterestAndDividends));
  s.SetNumber(SASummary::kNonSavingsAndLloydsTrustAnd_138,
              NonNegativeCurrency(iad.GetNumber(SA150IncomeAfterDeductions::kEarningsProfitsPensionsAndOtherNon) +
                                  iad.GetNumber(SA150IncomeAfterDeductions::kLloydsInterestAndDividendsTrustIncome_4) -
                                  ai.GetNumber(SA150AllocatingIncome::kNonSavingsIncomeWithTheLloyds)));
  s.SetNumber(SASummary::kSavingsIncomeSetAgainstDeductionsAnd,
              iad.GetNumber(SA150IncomeAfterDeductions::kSavingsIncome) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kSavingsIncomeAfterDeductionsAndAllowances));
  s.SetNumber(SASummary::kDividendsSetAgainstDeductionsAndAllowances,
              iad.GetNumber(SA150IncomeAfterDeductions::kDividends) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kDividendsAfterDeductionsAndAllowances));
  s.SetNumber(SASummary::kLumpSumsAndPolicyGainsSet,
              iad.GetNumber(SA150IncomeAfterDeductions::kLumpSumsAndLifeInsuranceAnd) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kLumpSumsAndPolicyGainsAfter));
  s.SetNumber(SASummary::kPolicyGainsWithTaxTreatedAs_162,
              iad.GetNumber(SA150IncomeAfterDeductions::kPolicyGainsWithTaxTreatedAs_5) -
                  iad.GetNumber(SA150IncomeAfterDeductions::kPolicyGainsWithTaxTreatedAs_26));
  s.SetNumber(SASummary::kTaxDeductedFromOtherIncome,
              tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromOtherIncome_11,
                           SA150TaxPaidAtSource::kTaxDeductedFromOtherIncome_12));
  s.SetNumber(SASummary::kTaxDeductedFromEmploymentsAndMinisters,
              tps.SumRange(SA150TaxPaidAtSource::kTaxDeductedFromEmployments,
                           SA150TaxPaidAtSource::kTaxDeductedFromMinistersPay));
  s.SetNumber(SASummary::kTaxDueForEarlierYears,
              f.SA150PaymentsDue->SumRange(SA150PaymentsDue::kTaxDueForEarlierYears_1,
                                           SA150PaymentsDue::kTaxDueForEarlierYears_2));
}

// Summary lines 21 and 204 show the same figure from the reliefs sheet:
// fields 23 less 19 added to 25 when 19 falls short of 23, else 25.
void Reliefs(const TRet2003Forms& f, TSingleGroup& s) {
  TSingleGroup& ra = *f.SA150ReliefAdjustments;
  const Amount restricted = ra.GetNumber(SA150ReliefAdjustments::kReliefAtTheBasicRateOn);
  const Amount value = ra.GetNumber(SA150ReliefAdjustments::kTaxAfterTheReliefs) <
                               ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid)
                           ? NonNegativeCurrency(ra.GetNumber(SA150ReliefAdjustments::kBasicRateTaxOnGiftAid) -
                                                 ra.GetNumber(SA150ReliefAdjustments::kTaxAfterTheReliefs) + restricted)
                           : restricted;
  s.SetNumber(SASummary::kTaxChargedOnGiftAidAnd_21, value);
  s.SetNumber(SASummary::kTaxChargedOnGiftAidAnd_204, value);
}

void TotalAndPayments(const TRet2003Forms& f, TSingleGroup& s) {
  TSingleGroup& sa100 = *f.SA100;
  // The other adjustments sheet holds the repayment the payments use: the
  // user's box 18.2A where typed over, else the worked figure.
  TSingleGroup& oa = *f.SA150OtherAdjustments;
  s.SetNumber(SASummary::kUnpaidTaxInThe200203,
              oa.GetNumber(SA150OtherAdjustments::kUnpaidTaxForEarlierYearsIn) +
                  oa.GetNumber(SA150OtherAdjustments::kStudentLoanRepayment));
  const Amount balance = f.SA150PaymentsDue->GetNumber(SA150PaymentsDue::kBalancePayable);
  TSingleGroup& poa = *f.SA150PaymentsOnAccount;
  // A claim to reduce the payments on account shows the user's box 18.7.
  const bool reduced = sa100.GetChoice(kReducingPayments) == 1;
  const Amount first =
      reduced ? sa100.GetNumber(SA100::kBox18_7) : poa.GetNumber(SA150PaymentsOnAccount::kFirstPaymentOnAccountFor2003);
  const Amount withBalance =
      reduced ? first + balance : poa.GetNumber(SA150PaymentsOnAccount::kBalancePayableBy31January2004);
  s.SetNumber(SASummary::kBalancePayableBy31January2004_29, withBalance);
  s.SetNumber(SASummary::kFirstPaymentOnAccountFor2003_30, first);
  s.SetNumber(SASummary::kFirstPaymentOnAccountFor2003_242, first);
  s.SetNumber(SASummary::kBalancePayableBy31January2004_243, withBalance);
  s.SetNumber(SASummary::kBalanceOfTaxToPay, balance >= 0 ? balance : 0);
  s.SetNumber(SASummary::kTaxOverpaid, balance >= 0 ? 0 : -balance);
}

void StudentLoan(const TRet2003Forms& f, const T2003TaxConstants& k, TSingleGroup& s) {
  if (f.SA100->GetChoice(kLiableToRepay) == 0) {
    for (std::int32_t field = kFirstStudentLoanLine; field <= kLastStudentLoanLine; ++field) s.SetNumber(field, 0);
    return;
  }
  Copy(f, s, kStudentLoanCopies);
  TSingleGroup& sl = *f.SA150StudentLoan;
  s.SetNumber(SASummary::kBusinessProfits,
              sl.SumRange(SA150StudentLoan::kSelfEmploymentProfits, SA150StudentLoan::kPartnershipProfits));
  s.SetNumber(SASummary::kBusinessAndPropertyDeductionsAndBox,
              sl.SumRange(SA150StudentLoan::kBusinessDeductions, SA150StudentLoan::kDeductions));
  s.SetNumber(SASummary::kStudentLoanRepaymentThreshold, k.StudentLoanThreshold);
}

}  // namespace

void FillSummary(TCalculation& calc) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& s = *f.SASummary;
  s.SetText(SASummary::kYourNameText, f.SACalc->GetText(SACalc::kYourFullNameAsTheReturnText));
  Copy(f, s, kCopies);
  Combined(f, s);
  Reliefs(f, s);
  TotalAndPayments(f, s);
  StudentLoan(f, calc.Constants, s);
}
