#include "module/calc/taxdue.h"

#include <cstdint>
#include <vector>

#include "framework/amount.h"
#include "module/calc/bandrate.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa150taxdueonincome.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

// One band of the worksheet: the income allocated to it (a sum of
// SA150AllocatingIncome fields) goes into field Income, its tax at the
// band's rate, rounded to the penny, into the field after it.
struct TTaxBand {
  std::int32_t Income;
  std::vector<std::int32_t> Allocated;
  TBandRate Rate;
};

const TTaxBand kBands[] = {
    {0, {8, 29}, {&T2003TaxConstants::StartingRate}},         // non-savings income, starting rate
    {2, {10, 31, 36, 38}, {&T2003TaxConstants::BasicRate}},   // non-savings income, basic rate
    {4, {11, 32, 39}, {&T2003TaxConstants::HigherRate}},      // non-savings income, higher rate
    {6, {15}, {&T2003TaxConstants::StartingRate}},            // savings, starting rate
    {8, {17}, {&T2003TaxConstants::LowerRate}},               // savings, lower rate
    {10, {18}, {&T2003TaxConstants::HigherRate}},             // savings, higher rate
    {12, {22, 24}, kDividendOrdinaryBand},                     // dividends, ordinary rate
    {14, {25}, {&T2003TaxConstants::DividendUpperRate}},      // dividends, upper rate
};

constexpr std::int32_t kTotalTaxDue = SA150TaxDueOnIncome::kTaxDueOnIncome;

}  // namespace

void CalculateTaxDueOnIncome(TCalculation& calc) {
  TSingleGroup& allocated = *calc.Forms.SA150AllocatingIncome;
  TSingleGroup& td = *calc.Forms.SA150TaxDueOnIncome;
  for (const TTaxBand& band : kBands) {
    SetRewrittenNumber(td, band.Income, allocated.SumList(band.Allocated));
    SetRewrittenNumber(td, band.Income + 1, PennyProduct(td.GetNumber(band.Income), band.Rate.Of(calc.Constants)));
  }
  SetRewrittenNumber(td, kTotalTaxDue,
                     td.SumRangeStep(SA150TaxDueOnIncome::kTaxOnNonSavingsIncomeAt_1,
                                     SA150TaxDueOnIncome::kTaxOnDividendsAtTheUpper, 2));
}
