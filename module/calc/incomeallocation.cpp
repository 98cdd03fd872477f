#include "module/calc/incomeallocation.h"

#include <array>
#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150incomeafterdeductions.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/calc/worksheetlines.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_incomeallocation {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

using worksheet::Line;
using worksheet::Op;
using worksheet::RunLines;

namespace IAD = SA150IncomeAfterDeductions;
namespace DA = SA150DeductionsAllowances;
namespace AI = SA150AllocatingIncome;

// SA150IncomeAfterDeductions after its seeds (the seven kinds of income and
// the starting rate band): each kind of income less what the kinds before it
// left of the deductions and allowances, and what is left of the starting
// rate band.
constexpr std::array<Line, 20> kAfterDeductions = {{
    {IAD::kNonSavingsIncomeAboveTheStarting_8, Op::kLess, IAD::kEarningsProfitsPensionsAndOtherNon,
     IAD::kStartingRateBand},
    {IAD::kStartingRateBandAboveTheNon, Op::kLess, IAD::kStartingRateBand, IAD::kEarningsProfitsPensionsAndOtherNon},
    {IAD::kTotalDeductionsAndAllowances, Op::kBefore, DA::kTotalDeductionsAndAllowances},
    {IAD::kDeductionsAndAllowancesLeftAfterThe_11, Op::kLess, IAD::kTotalDeductionsAndAllowances,
     IAD::kNonSavingsIncomeAboveTheStarting_8},
    {IAD::kNonSavingsIncomeAboveTheStarting_12, Op::kLess, IAD::kNonSavingsIncomeAboveTheStarting_8,
     IAD::kTotalDeductionsAndAllowances},
    {IAD::kLumpSumsAndPolicyGainsAfter, Op::kLess, IAD::kLumpSumsAndLifeInsuranceAnd,
     IAD::kDeductionsAndAllowancesLeftAfterThe_11},
    {IAD::kDeductionsAndAllowancesLeftAfterThe_14, Op::kLess, IAD::kDeductionsAndAllowancesLeftAfterThe_11,
     IAD::kLumpSumsAndLifeInsuranceAnd},
    {IAD::kNonSavingsIncomeAfterDeductionsAnd, Op::kSum, IAD::kStartingRateBand,
     IAD::kNonSavingsIncomeAboveTheStarting_12},
    {IAD::kStartingRateBandAndDeductionsAnd, Op::kSum, IAD::kStartingRateBandAboveTheNon,
     IAD::kDeductionsAndAllowancesLeftAfterThe_14},
    {IAD::kNonSavingsIncomeTaxable, Op::kLess, IAD::kNonSavingsIncomeAfterDeductionsAnd,
     IAD::kStartingRateBandAndDeductionsAnd},
    {IAD::kNonSavingsIncomeLumpSumsAnd, Op::kSum, IAD::kEarningsProfitsPensionsAndOtherNon,
     IAD::kLumpSumsAndLifeInsuranceAnd},
    {IAD::kDeductionsAndAllowancesLeftForThe, Op::kLess, IAD::kTotalDeductionsAndAllowances,
     IAD::kNonSavingsIncomeLumpSumsAnd},
    {IAD::kSavingsIncomeAfterDeductionsAndAllowances, Op::kLess, IAD::kSavingsIncome,
     IAD::kDeductionsAndAllowancesLeftForThe},
    {IAD::kDeductionsAndAllowancesLeftAfterThe_21, Op::kLess, IAD::kDeductionsAndAllowancesLeftForThe,
     IAD::kSavingsIncome},
    {IAD::kDividendsAfterDeductionsAndAllowances, Op::kLess, IAD::kDividends,
     IAD::kDeductionsAndAllowancesLeftAfterThe_21},
    {IAD::kDeductionsAndAllowancesLeftAfterThe_23, Op::kLess, IAD::kDeductionsAndAllowancesLeftAfterThe_21,
     IAD::kDividends},
    {IAD::kLloydsInterestAndDividendsTrustIncome_24, Op::kLess, IAD::kLloydsInterestAndDividendsTrustIncome_4,
     IAD::kDeductionsAndAllowancesLeftAfterThe_23},
    {IAD::kDeductionsAndAllowancesLeftAfterThe_25, Op::kLess, IAD::kDeductionsAndAllowancesLeftAfterThe_23,
     IAD::kLloydsInterestAndDividendsTrustIncome_4},
    {IAD::kPolicyGainsWithTaxTreatedAs_26, Op::kLess, IAD::kPolicyGainsWithTaxTreatedAs_5,
     IAD::kDeductionsAndAllowancesLeftAfterThe_25},
    {IAD::kTotalIncomeAfterDeductionsAndAllowances, Op::kLess, IAD::kTotalIncome, IAD::kTotalDeductionsAndAllowances},
}};

// SA150AllocatingIncome after its seeds (the bands and their extensions):
// each kind of income, from the non-savings income to the policy gains with
// tax treated as paid, laid into what is left of the starting rate band,
// then of the extended basic rate band.
constexpr std::array<Line, 33> kBands = {{
    {AI::kNonSavingsIncomeWithTheLloyds, Op::kBefore, IAD::kNonSavingsIncomeTaxable,
     IAD::kLloydsInterestAndDividendsTrustIncome_24},
    {AI::kNonSavingsAndLloydsTrustAnd_8, Op::kMin, AI::kStartingRateBand, AI::kNonSavingsIncomeWithTheLloyds},
    {AI::kNonSavingsAndLloydsTrustAnd_9, Op::kLess, AI::kNonSavingsIncomeWithTheLloyds,
     AI::kNonSavingsAndLloydsTrustAnd_8},
    {AI::kNonSavingsAndLloydsTrustAnd_10, Op::kMin, AI::kBasicRateBandExtended, AI::kNonSavingsAndLloydsTrustAnd_9},
    {AI::kNonSavingsAndLloydsTrustAnd_11, Op::kLess, AI::kNonSavingsAndLloydsTrustAnd_9,
     AI::kNonSavingsAndLloydsTrustAnd_10},
    {AI::kStartingRateBandLeftAfterThe_12, Op::kLess, AI::kStartingRateBand, AI::kNonSavingsAndLloydsTrustAnd_8},
    {AI::kBasicRateBandLeftAfterThe_13, Op::kLess, AI::kBasicRateBandExtended, AI::kNonSavingsAndLloydsTrustAnd_10},
    {AI::kSavingsIncomeTaxable, Op::kBefore, IAD::kSavingsIncomeAfterDeductionsAndAllowances},
    {AI::kSavingsIncomeInTheStartingRate, Op::kMin, AI::kSavingsIncomeTaxable, AI::kStartingRateBandLeftAfterThe_12},
    {AI::kSavingsIncomeAboveTheStartingRate, Op::kLess, AI::kSavingsIncomeTaxable, AI::kSavingsIncomeInTheStartingRate},
    {AI::kSavingsIncomeInTheBasicRate, Op::kMin, AI::kSavingsIncomeAboveTheStartingRate,
     AI::kBasicRateBandLeftAfterThe_13},
    {AI::kSavingsIncomeAboveTheBasicRate, Op::kLess, AI::kSavingsIncomeAboveTheStartingRate,
     AI::kSavingsIncomeInTheBasicRate},
    {AI::kStartingRateBandLeftAfterThe_19, Op::kLess, AI::kStartingRateBandLeftAfterThe_12,
     AI::kSavingsIncomeInTheStartingRate},
    {AI::kBasicRateBandLeftAfterThe_20, Op::kLess, AI::kBasicRateBandLeftAfterThe_13, AI::kSavingsIncomeInTheBasicRate},
    {AI::kDividendsTaxable, Op::kBefore, IAD::kDividendsAfterDeductionsAndAllowances},
    {AI::kDividendsInTheStartingRateBand, Op::kMin, AI::kDividendsTaxable, AI::kStartingRateBandLeftAfterThe_19},
    {AI::kDividendsAboveTheStartingRateBand, Op::kLess, AI::kDividendsTaxable, AI::kDividendsInTheStartingRateBand},
    {AI::kDividendsInTheBasicRateBand, Op::kMin, AI::kDividendsAboveTheStartingRateBand,
     AI::kBasicRateBandLeftAfterThe_20},
    {AI::kDividendsAboveTheBasicRateLimit, Op::kLess, AI::kDividendsAboveTheStartingRateBand,
     AI::kDividendsInTheBasicRateBand},
    {AI::kStartingRateBandLeftAfterThe_26, Op::kLess, AI::kStartingRateBandLeftAfterThe_19,
     AI::kDividendsInTheStartingRateBand},
    {AI::kBasicRateBandLeftAfterThe_27, Op::kLess, AI::kBasicRateBandLeftAfterThe_20, AI::kDividendsInTheBasicRateBand},
    {AI::kLumpSumsAndPolicyGainsTaxable, Op::kBefore, IAD::kLumpSumsAndPolicyGainsAfter},
    {AI::kLumpSumsAndPolicyGainsIn_29, Op::kSignedMin, AI::kLumpSumsAndPolicyGainsTaxable,
     AI::kStartingRateBandLeftAfterThe_26},
    {AI::kLumpSumsAndPolicyGainsAbove_30, Op::kLess, AI::kLumpSumsAndPolicyGainsTaxable,
     AI::kLumpSumsAndPolicyGainsIn_29},
    {AI::kLumpSumsAndPolicyGainsIn_31, Op::kMin, AI::kLumpSumsAndPolicyGainsAbove_30,
     AI::kBasicRateBandLeftAfterThe_27},
    {AI::kLumpSumsAndPolicyGainsAbove_32, Op::kLess, AI::kLumpSumsAndPolicyGainsAbove_30,
     AI::kLumpSumsAndPolicyGainsIn_31},
    {AI::kStartingRateBandLeftAfterThe_33, Op::kLess, AI::kStartingRateBandLeftAfterThe_26,
     AI::kLumpSumsAndPolicyGainsIn_29},
    {AI::kBasicRateBandLeftAfterThe_34, Op::kLess, AI::kBasicRateBandLeftAfterThe_27, AI::kLumpSumsAndPolicyGainsIn_31},
    {AI::kPolicyGainsWithTaxTreatedAs_35, Op::kBefore, IAD::kPolicyGainsWithTaxTreatedAs_26},
    {AI::kPolicyGainsWithTaxTreatedAs_36, Op::kMin, AI::kPolicyGainsWithTaxTreatedAs_35,
     AI::kStartingRateBandLeftAfterThe_33},
    {AI::kPolicyGainsWithTaxTreatedAs_37, Op::kLess, AI::kPolicyGainsWithTaxTreatedAs_35,
     AI::kPolicyGainsWithTaxTreatedAs_36},
    {AI::kPolicyGainsWithTaxTreatedAs_38, Op::kMin, AI::kPolicyGainsWithTaxTreatedAs_37,
     AI::kBasicRateBandLeftAfterThe_34},
    {AI::kPolicyGainsWithTaxTreatedAs_39, Op::kLess, AI::kPolicyGainsWithTaxTreatedAs_37,
     AI::kPolicyGainsWithTaxTreatedAs_38},
}};

void AfterDeductionsSeeds(const TCalculation& calc, TSingleGroup& iad) {
  TSingleGroup& income = *calc.Forms.SA150Income;
  // The seven kinds of income, in the same order on both sheets.
  for (std::int32_t kind = 0; kind <= 6; ++kind) {
    SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kEarningsProfitsPensionsAndOtherNon + kind,
                            income.GetNumber(SA150Income::kTotalOfEarningsProfitsPensionsAnd + kind));
  }
  SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kStartingRateBand, calc.Constants.StartingRateBand);
}

// The basic rate band and its extension: corresponding deficiency relief,
// the pension payments (with those carried back, box 14.8, in the second
// pass) and the Gift Aid grossed up; then the starting rate band.
void BandSeeds(const TCalculation& calc, TSingleGroup& ai) {
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kBasicRateBand, calc.Constants.BasicRateBand);
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kCorrespondingDeficiencyRelief, sa100.GetNumber(SA100::kBox12_9));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                          calc.SecondPass ? sa100.SumList({SA100::kBox14_9, SA100::kBox14_8, SA100::kBox14_11})
                                          : sa100.SumList({SA100::kBox14_9, SA100::kBox14_11}));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPayments,
                          sa100.SumList({SA100::kBox15A_1, SA100::kBox15A_3}));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt,
                          GrossUpAtBasicRateToPenny(ai.GetNumber(SA150AllocatingIncome::kGiftAidPayments)));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kStartingRateBand, calc.Constants.StartingRateBand);
  SetRewrittenNonNegative(
      ai, SA150AllocatingIncome::kBasicRateBandExtended,
      ai.SumList({SA150AllocatingIncome::kBasicRateBand, SA150AllocatingIncome::kCorrespondingDeficiencyRelief,
                  SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                  SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
}

}  // namespace calc_incomeallocation
}  // namespace

void AllocateIncome(TCalculation& calc) {
  using namespace calc_incomeallocation;
  TSingleGroup& iad = *calc.Forms.SA150IncomeAfterDeductions;
  TSingleGroup& ai = *calc.Forms.SA150AllocatingIncome;
  AfterDeductionsSeeds(calc, iad);
  RunLines(iad, *calc.Forms.SA150DeductionsAllowances, kAfterDeductions);
  BandSeeds(calc, ai);
  RunLines(ai, iad, kBands);
}
