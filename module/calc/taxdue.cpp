#include "module/calc/taxdue.h"

#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "module/calc/bandrate.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_taxdue {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// One band of the worksheet: the income allocated to it (a sum of
// SA150AllocatingIncome fields) goes into SA150TaxDueOnIncome field Income,
// its tax at the band's rate, rounded to the penny, into the field after it.
struct TTaxBand {
  std::int32_t Income;
  std::vector<std::int32_t> Allocated;
  TBandRate Rate;
};

const TTaxBand kBands[] = {
    {SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheStartingRate,
     {SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheStartingRateBand,
      SA150AllocatingIncome::kLumpSumsAndPolicyGainsInTheStartingRateBand},
     {&T2003TaxConstants::StartingRate}},  // non-savings income, starting rate
    {SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheBasicRate,
     {SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeInTheBasicRateBand,
      SA150AllocatingIncome::kLumpSumsAndPolicyGainsInTheBasicRateBand,
      SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidInTheStartingRateBand,
      SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidInTheBasicRateBand},
     {&T2003TaxConstants::BasicRate}},  // non-savings income, basic rate
    {SA150TaxDueOnIncome::kNonSavingsIncomeTaxedAtTheHigherRate,
     {SA150AllocatingIncome::kNonSavingsAndLloydsTrustAndPolicyIncomeAboveTheBasicRateLimit,
      SA150AllocatingIncome::kLumpSumsAndPolicyGainsAboveTheBasicRateLimit,
      SA150AllocatingIncome::kPolicyGainsWithTaxTreatedAsPaidAboveTheBasicRateLimit},
     {&T2003TaxConstants::HigherRate}},  // non-savings income, higher rate
    {SA150TaxDueOnIncome::kSavingsIncomeTaxedAtTheStarting,
     {SA150AllocatingIncome::kSavingsIncomeInTheStartingRate},
     {&T2003TaxConstants::StartingRate}},  // savings, starting rate
    {SA150TaxDueOnIncome::kSavingsIncomeTaxedAtTheLower,
     {SA150AllocatingIncome::kSavingsIncomeInTheBasicRate},
     {&T2003TaxConstants::LowerRate}},  // savings, lower rate
    {SA150TaxDueOnIncome::kSavingsIncomeTaxedAtTheHigher,
     {SA150AllocatingIncome::kSavingsIncomeAboveTheBasicRate},
     {&T2003TaxConstants::HigherRate}},  // savings, higher rate
    {SA150TaxDueOnIncome::kDividendsTaxedAtTheOrdinaryRate,
     {SA150AllocatingIncome::kDividendsInTheStartingRateBand, SA150AllocatingIncome::kDividendsInTheBasicRateBand},
     kDividendOrdinaryBand},  // dividends, ordinary rate
    {SA150TaxDueOnIncome::kDividendsTaxedAtTheUpperRate,
     {SA150AllocatingIncome::kDividendsAboveTheBasicRateLimit},
     {&T2003TaxConstants::DividendUpperRate}},  // dividends, upper rate
};

constexpr std::int32_t kTotalTaxDue = SA150TaxDueOnIncome::kTaxDueOnIncome;

}  // namespace calc_taxdue
}  // namespace

void CalculateTaxDueOnIncome(TCalculation& calc) {
  using namespace calc_taxdue;
  TSingleGroup& allocated = *calc.Forms.SA150AllocatingIncome;
  TSingleGroup& td = *calc.Forms.SA150TaxDueOnIncome;
  for (const TTaxBand& band : kBands) {
    SetRewrittenNumber(td, band.Income, allocated.SumList(band.Allocated));
    SetRewrittenNumber(td, band.Income + 1, PennyProduct(td.GetNumber(band.Income), band.Rate.Of(calc.Constants)));
  }
  SetRewrittenNumber(td, kTotalTaxDue,
                     td.SumRangeStep(SA150TaxDueOnIncome::kTaxOnNonSavingsIncomeAtTheStartingRate,
                                     SA150TaxDueOnIncome::kTaxOnDividendsAtTheUpper, 2));
}
