/*
 * Shares the deductions and allowances among the kinds of income, then lays what stays taxable
 * into the rate bands. Both stages work alike: a seed function writes the starting figures to a
 * sheet, then RunLines works through a constant table whose lines read those seeds, earlier
 * results or, with kBefore, the sheet passed second. The first stage's sheet is the second stage's
 * input, so the stages can't be swapped. They take the kinds in different orders: lump sums come
 * early for the deductions but after the dividends for the bands.
 */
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
    {IAD::kNonSavingsIncomeAboveTheStartingRateBand, Op::kLess, IAD::kEarningsProfitsPensionsAndOtherNon,
     IAD::kStartingRateBand},
    {IAD::kStartingRateBandAboveTheNon, Op::kLess, IAD::kStartingRateBand, IAD::kEarningsProfitsPensionsAndOtherNon},
    {IAD::kTotalDeductionsAndAllowances, Op::kBefore, DA::kTotalDeductionsAndAllowances},
    {IAD::kDeductionsAndAllowancesLeftAfterTheNonSavingsIncomeAboveTheStartingRateBand, Op::kLess,
     IAD::kTotalDeductionsAndAllowances, IAD::kNonSavingsIncomeAboveTheStartingRateBand},
    {IAD::kNonSavingsIncomeAboveTheStartingRateBandAfterDeductionsAndAllowances, Op::kLess,
     IAD::kNonSavingsIncomeAboveTheStartingRateBand, IAD::kTotalDeductionsAndAllowances},
    {IAD::kLumpSumsAndPolicyGainsAfter, Op::kLess, IAD::kLumpSumsAndLifeInsuranceAnd,
     IAD::kDeductionsAndAllowancesLeftAfterTheNonSavingsIncomeAboveTheStartingRateBand},
    {IAD::kDeductionsAndAllowancesLeftAfterTheLumpSumsAndPolicyGains, Op::kLess,
     IAD::kDeductionsAndAllowancesLeftAfterTheNonSavingsIncomeAboveTheStartingRateBand,
     IAD::kLumpSumsAndLifeInsuranceAnd},
    {IAD::kNonSavingsIncomeAfterDeductionsAnd, Op::kSum, IAD::kStartingRateBand,
     IAD::kNonSavingsIncomeAboveTheStartingRateBandAfterDeductionsAndAllowances},
    {IAD::kStartingRateBandAndDeductionsAnd, Op::kSum, IAD::kStartingRateBandAboveTheNon,
     IAD::kDeductionsAndAllowancesLeftAfterTheLumpSumsAndPolicyGains},
    {IAD::kNonSavingsIncomeTaxable, Op::kLess, IAD::kNonSavingsIncomeAfterDeductionsAnd,
     IAD::kStartingRateBandAndDeductionsAnd},
    {IAD::kNonSavingsIncomeLumpSumsAnd, Op::kSum, IAD::kEarningsProfitsPensionsAndOtherNon,
     IAD::kLumpSumsAndLifeInsuranceAnd},
    {IAD::kDeductionsAndAllowancesLeftForThe, Op::kLess, IAD::kTotalDeductionsAndAllowances,
     IAD::kNonSavingsIncomeLumpSumsAnd},
    {IAD::kSavingsIncomeAfterDeductionsAndAllowances, Op::kLess, IAD::kSavingsIncome,
     IAD::kDeductionsAndAllowancesLeftForThe},
    {IAD::kDeductionsAndAllowancesLeftAfterTheSavingsIncome, Op::kLess, IAD::kDeductionsAndAllowancesLeftForThe,
     IAD::kSavingsIncome},
    {IAD::kDividendsAfterDeductionsAndAllowances, Op::kLess, IAD::kDividends,
     IAD::kDeductionsAndAllowancesLeftAfterTheSavingsIncome},
    {IAD::kDeductionsAndAllowancesLeftAfterTheDividends, Op::kLess,
     IAD::kDeductionsAndAllowancesLeftAfterTheSavingsIncome, IAD::kDividends},
    {IAD::kLloydsInterestAndDividendsTrustIncomeAndPolicyGainsAfterDeductionsAndAllowances, Op::kLess,
     IAD::kLloydsInterestAndDividendsTrustIncomeAndPolicyGains, IAD::kDeductionsAndAllowancesLeftAfterTheDividends},
    {IAD::kDeductionsAndAllowancesLeftAfterTheLloydsTrustAndPolicyIncome, Op::kLess,
     IAD::kDeductionsAndAllowancesLeftAfterTheDividends, IAD::kLloydsInterestAndDividendsTrustIncomeAndPolicyGains},
    {IAD::kPolicyGainsWithTaxTreatedAsPaidAfterDeductionsAndAllowances, Op::kLess,
     IAD::kPolicyGainsWithTaxTreatedAsPaid, IAD::kDeductionsAndAllowancesLeftAfterTheLloydsTrustAndPolicyIncome},
    {IAD::kTotalIncomeAfterDeductionsAndAllowances, Op::kLess, IAD::kTotalIncome, IAD::kTotalDeductionsAndAllowances},
}};

// SA150AllocatingIncome after its seeds (the bands and their extensions):
// each kind of income, from the non-savings income to the policy gains with
// tax treated as paid, laid into what is left of the starting rate band,
// then of the extended basic rate band.
constexpr std::array<Line, 33> kBands = {{
    {AI::kNonSavingsIncomeWithTheLloyds, Op::kBefore, IAD::kNonSavingsIncomeTaxable,
     IAD::kLloydsInterestAndDividendsTrustIncomeAndPolicyGainsAfterDeductionsAndAllowances},
    {AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand, Op::kMin, AI::kStartingRateBand,
     AI::kNonSavingsIncomeWithTheLloyds},
    {AI::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheStartingRateBand, Op::kLess,
     AI::kNonSavingsIncomeWithTheLloyds, AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand},
    {AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand, Op::kMin, AI::kBasicRateBandExtended,
     AI::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheStartingRateBand},
    {AI::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheBasicRateLimit, Op::kLess,
     AI::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheStartingRateBand,
     AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand},
    {AI::kStartingRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome, Op::kLess, AI::kStartingRateBand,
     AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand},
    {AI::kBasicRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome, Op::kLess, AI::kBasicRateBandExtended,
     AI::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand},
    {AI::kSavingsIncomeTaxable, Op::kBefore, IAD::kSavingsIncomeAfterDeductionsAndAllowances},
    {AI::kSavingsIncomeInTheStartingRate, Op::kMin, AI::kSavingsIncomeTaxable,
     AI::kStartingRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome},
    {AI::kSavingsIncomeAboveTheStartingRate, Op::kLess, AI::kSavingsIncomeTaxable, AI::kSavingsIncomeInTheStartingRate},
    {AI::kSavingsIncomeInTheBasicRate, Op::kMin, AI::kSavingsIncomeAboveTheStartingRate,
     AI::kBasicRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome},
    {AI::kSavingsIncomeAboveTheBasicRate, Op::kLess, AI::kSavingsIncomeAboveTheStartingRate,
     AI::kSavingsIncomeInTheBasicRate},
    {AI::kStartingRateBandLeftAfterTheSavingsIncome, Op::kLess,
     AI::kStartingRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome, AI::kSavingsIncomeInTheStartingRate},
    {AI::kBasicRateBandLeftAfterTheSavingsIncome, Op::kLess,
     AI::kBasicRateBandLeftAfterTheNonSavingsAndLloydsTrustAndPolicyIncome, AI::kSavingsIncomeInTheBasicRate},
    {AI::kDividendsTaxable, Op::kBefore, IAD::kDividendsAfterDeductionsAndAllowances},
    {AI::kDividendsInTheStartingRateBand, Op::kMin, AI::kDividendsTaxable,
     AI::kStartingRateBandLeftAfterTheSavingsIncome},
    {AI::kDividendsAboveTheStartingRateBand, Op::kLess, AI::kDividendsTaxable, AI::kDividendsInTheStartingRateBand},
    {AI::kDividendsInTheBasicRateBand, Op::kMin, AI::kDividendsAboveTheStartingRateBand,
     AI::kBasicRateBandLeftAfterTheSavingsIncome},
    {AI::kDividendsAboveTheBasicRateLimit, Op::kLess, AI::kDividendsAboveTheStartingRateBand,
     AI::kDividendsInTheBasicRateBand},
    {AI::kStartingRateBandLeftAfterTheDividends, Op::kLess, AI::kStartingRateBandLeftAfterTheSavingsIncome,
     AI::kDividendsInTheStartingRateBand},
    {AI::kBasicRateBandLeftAfterTheDividends, Op::kLess, AI::kBasicRateBandLeftAfterTheSavingsIncome,
     AI::kDividendsInTheBasicRateBand},
    {AI::kLumpSumsAndPolicyGainsTaxable, Op::kBefore, IAD::kLumpSumsAndPolicyGainsAfter},
    {AI::kLumpSumsAndPolicyGainsInTheStartingRateBand, Op::kSignedMin, AI::kLumpSumsAndPolicyGainsTaxable,
     AI::kStartingRateBandLeftAfterTheDividends},
    {AI::kLumpSumsAndPolicyGainsAboveTheStartingRateBand, Op::kLess, AI::kLumpSumsAndPolicyGainsTaxable,
     AI::kLumpSumsAndPolicyGainsInTheStartingRateBand},
    {AI::kLumpSumsAndPolicyGainsInTheBasicRateBand, Op::kMin, AI::kLumpSumsAndPolicyGainsAboveTheStartingRateBand,
     AI::kBasicRateBandLeftAfterTheDividends},
    {AI::kLumpSumsAndPolicyGainsAboveTheBasicRateLimit, Op::kLess, AI::kLumpSumsAndPolicyGainsAboveTheStartingRateBand,
     AI::kLumpSumsAndPolicyGainsInTheBasicRateBand},
    {AI::kStartingRateBandLeftAfterTheLumpSumsAndPolicyGains, Op::kLess, AI::kStartingRateBandLeftAfterTheDividends,
     AI::kLumpSumsAndPolicyGainsInTheStartingRateBand},
    {AI::kBasicRateBandLeftAfterTheLumpSumsAndPolicyGains, Op::kLess, AI::kBasicRateBandLeftAfterTheDividends,
     AI::kLumpSumsAndPolicyGainsInTheBasicRateBand},
    {AI::kPolicyGainsWithTaxTreatedAsPaidTaxable, Op::kBefore,
     IAD::kPolicyGainsWithTaxTreatedAsPaidAfterDeductionsAndAllowances},
    {AI::kPolicyGainsWithTaxTreatedAsPaidInTheStartingRateBand, Op::kMin, AI::kPolicyGainsWithTaxTreatedAsPaidTaxable,
     AI::kStartingRateBandLeftAfterTheLumpSumsAndPolicyGains},
    {AI::kPolicyGainsWithTaxTreatedAsPaidAboveTheStartingRateBand, Op::kLess,
     AI::kPolicyGainsWithTaxTreatedAsPaidTaxable, AI::kPolicyGainsWithTaxTreatedAsPaidInTheStartingRateBand},
    {AI::kPolicyGainsWithTaxTreatedAsPaidInTheBasicRateBand, Op::kMin,
     AI::kPolicyGainsWithTaxTreatedAsPaidAboveTheStartingRateBand,
     AI::kBasicRateBandLeftAfterTheLumpSumsAndPolicyGains},
    {AI::kPolicyGainsWithTaxTreatedAsPaidAboveTheBasicRateLimit, Op::kLess,
     AI::kPolicyGainsWithTaxTreatedAsPaidAboveTheStartingRateBand,
     AI::kPolicyGainsWithTaxTreatedAsPaidInTheBasicRateBand},
}};

// Writes the eight figures that kAfterDeductions reads from its own sheet but has no line to set.
// They must be there before RunLines, as the very first line already splits the earnings at the
// starting rate band.
void AfterDeductionsSeeds(const TCalculation& calc, TSingleGroup& iad) {
  TSingleGroup& income = *calc.Forms.SA150Income;
  // The seven kinds of income, in the same order on both sheets.
  for (std::int32_t kind = 0; kind <= 6; ++kind) {
    // Adding the offset to the first field number of each sheet relies on both generated headers
    // numbering these seven fields consecutively and in step. A field inserted or moved on one
    // sheet alone would put income under the wrong kind without a compile error. kTotalIncome has
    // to arrive here too: the last line of kAfterDeductions takes the deductions from it, and no
    // line sets it.
    SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kEarningsProfitsPensionsAndOtherNon + kind,
                            income.GetNumber(SA150Income::kTotalOfEarningsProfitsPensionsAnd + kind));
  }
  // Needed even when the earnings don't fill the band, because kAfterDeductions starts from the
  // whole band and takes the unused part off together with the deductions. Earnings of 1,500, a
  // band of 2,000 and deductions of 1,000 give 2,000 - (500 + 1,000) = 500 taxable, the same as
  // 1,500 - 1,000. BandSeeds writes the band to the other sheet from the same constant; the two
  // must stay equal.
  SetRewrittenNonNegative(iad, SA150IncomeAfterDeductions::kStartingRateBand, calc.Constants.StartingRateBand);
}

// The basic rate band and its extension: corresponding deficiency relief,
// the pension payments (with those carried back, box 14.8, in the second
// pass) and the Gift Aid grossed up; then the starting rate band.
void BandSeeds(const TCalculation& calc, TSingleGroup& ai) {
  TSingleGroup& sa100 = *calc.Forms.SA100;
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kBasicRateBand, calc.Constants.BasicRateBand);
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kCorrespondingDeficiencyRelief, sa100.GetNumber(SA100::kBox12_9));
  // Boxes 14.9 and 14.11 count in both passes, so an amount in box 14.8 makes the extended band
  // wider in the second pass and can bring income from above the basic rate limit to below it.
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                          calc.SecondPass ? sa100.SumList({SA100::kBox14_9, SA100::kBox14_8, SA100::kBox14_11})
                                          : sa100.SumList({SA100::kBox14_9, SA100::kBox14_11}));
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPayments,
                          sa100.SumList({SA100::kBox15A_1, SA100::kBox15A_3}));
  // Reads the payments back from the sheet, so it must follow the statement that stores them.
  // Grossing up restores the basic rate tax to the net gift: at a rate of 22%, payments of 78
  // become 78 ÷ 0.78 = 100. Only this figure, not the net one, goes into the extended band.
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt,
                          GrossUpAtBasicRateToPenny(ai.GetNumber(SA150AllocatingIncome::kGiftAidPayments)));
  // Stays out of the sum below: the extensions widen the basic rate band alone.
  SetRewrittenNonNegative(ai, SA150AllocatingIncome::kStartingRateBand, calc.Constants.StartingRateBand);
  // Has to come last, as it sums four fields written above. A basic rate band of 30,000 with no
  // deficiency relief, pension payments of 1,000 and grossed-up Gift Aid of 100 gives 31,100.
  SetRewrittenNonNegative(
      ai, SA150AllocatingIncome::kBasicRateBandExtended,
      ai.SumList({SA150AllocatingIncome::kBasicRateBand, SA150AllocatingIncome::kCorrespondingDeficiencyRelief,
                  SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate,
                  SA150AllocatingIncome::kGiftAidPaymentsGrossedUpAt}));
}

}  // namespace calc_incomeallocation
}  // namespace

// Leaves its results on the two sheets. The income worksheet and the deductions sheet must already
// hold their final figures, since a later change to either reaches the bands only through another
// call.
void AllocateIncome(TCalculation& calc) {
  using namespace calc_incomeallocation;
  TSingleGroup& iad = *calc.Forms.SA150IncomeAfterDeductions;
  TSingleGroup& ai = *calc.Forms.SA150AllocatingIncome;
  AfterDeductionsSeeds(calc, iad);
  // Deductions go first to the non-savings income above the starting rate band, then to the lump
  // sums, then to the income inside the band. With earnings of 6,000, lump sums of 3,000, a band
  // of 2,000 and deductions of 5,000, the 4,000 above the band is used up, the lump sums take the
  // last 1,000 and keep 2,000, and the 2,000 inside the band stays taxable. Paired kLess lines
  // subtract both ways, for the income left and the deductions left; this rests on a shortfall
  // counting as zero.
  RunLines(iad, *calc.Forms.SA150DeductionsAllowances, kAfterDeductions);
  // Takes nothing from iad, but must precede the run below, which measures income against both
  // bands.
  BandSeeds(calc, ai);
  // Each kind is split into what fits the rest of a band and what passes on. With bands of 2,000
  // and 30,000 and taxable amounts of 25,000 non-savings, 4,000 savings and 5,000 dividends, the
  // first fills 2,000 and 23,000, savings take 4,000 of the 7,000 left, and dividends get 3,000 in
  // the basic rate band and 2,000 above its limit. Lump sums and then policy gains with tax
  // treated as paid come last, so they are the first to be pushed above the limit.
  RunLines(ai, iad, kBands);
}
