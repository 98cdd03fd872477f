#include "module/calc/capitalgainstax.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa106page3.h"
#include "module/calc/fields/sa108page8.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150capitalgains.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_capitalgainstax {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SA108Page8 numbers of the summary's first copy.
constexpr std::int32_t kTaxableGains = SA108Page8::kBox8_8;         // box 8.8
constexpr std::int32_t kAdditionalLiability = SA108Page8::kBox8_9;  // box 8.9
// SA106Page3 number: foreign tax credit relief on gains, box 6.10.
constexpr std::int32_t kForeignReliefOnGains = SA106Page3::kBox6_10;

// Number field Field of the summary's first copy. The capital gains page
// steps make that copy before this step runs; a client without one (the
// page steps not run) has no gains.
Amount SummaryNumber(TMultiSingle& summary, std::int32_t field) {
  if (summary.GetCopyCount() == 0) return 0;
  return PageCopy(summary, 0).GetNumber(field);
}

// Each line is written, then read back, so a figure the user typed over
// flows on into the lines after it. As on the other tax worksheets, a line
// of 0 is left unmarked.
Amount Set(TSingleGroup& cg, std::int32_t field, Amount value) {
  SetCalculatedNumber(cg, field, false, value);
  return cg.GetNumber(field);
}
// A line that is never below 0: its formula's value, or 0.
Amount Put(TSingleGroup& cg, std::int32_t field, Amount value) { return Set(cg, field, NonNegativeCurrency(value)); }

// Fields 0 to 11: the income, and what it leaves of the starting rate band
// (10) and of the basic rate band (11). The bands are used by the income
// less the life policy gains above their slices (4); the starting rate band
// by the whole income (9).
void BandsLeft(const TCalculation& calc, TSingleGroup& cg) {
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& ts = *f.SA150TopSlicing;
  const Amount income = Put(cg, SA150CapitalGains::kTotalIncome, f.SA150Income->GetNumber(SA150Income::kTotalIncome));
  const Amount gainsBeyondSlices =
      Put(cg, SA150CapitalGains::kLifePolicyGainsBeyondTheirSlices,
          ts.GetNumber(SA150TopSlicing::kTotalOfTheGains) - ts.GetNumber(SA150TopSlicing::kTotalOfTheSlices));
  const Amount incomeForBands = Put(cg, SA150CapitalGains::kIncomeLessTheGainsBeyondTheir, income - gainsBeyondSlices);
  const Amount allowances =
      Put(cg, SA150CapitalGains::kDeductionsAndAllowances,
          f.SA150DeductionsAllowances->GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
  const Amount taxable = Put(cg, SA150CapitalGains::kTaxableIncomeUsedForTheBands, incomeForBands - allowances);
  const Amount startingBand = Set(cg, SA150CapitalGains::kStartingRateBand, calc.Constants.StartingRateBand);
  const Amount basicBand = Put(cg, SA150CapitalGains::kBasicRateBandExtended,
                               f.SA150AllocatingIncome->GetNumber(SA150AllocatingIncome::kBasicRateBandExtended));
  const Amount bands = Put(cg, SA150CapitalGains::kStartingAndBasicRateBands, startingBand + basicBand);
  const Amount bandsLeft = Put(cg, SA150CapitalGains::kBandsLeftAfterTheIncome, bands - taxable);
  const Amount taxableWhole = Put(cg, SA150CapitalGains::kTotalIncomeLessDeductionsAndAllowances, income - allowances);
  const Amount startingLeft = Put(cg, SA150CapitalGains::kStartingRateBandLeft, startingBand - taxableWhole);
  Put(cg, SA150CapitalGains::kBasicRateBandLeft, bandsLeft - startingLeft);
}

// Fields 12 to 23: the gains through the three rates to the tax due.
void TaxOnGains(const TCalculation& calc, TSingleGroup& cg) {
  const TRet2003Forms& f = calc.Forms;
  const T2003TaxConstants& k = calc.Constants;
  const Amount gains = Put(cg, SA150CapitalGains::kTaxableGains, SummaryNumber(*f.SA108Page8, kTaxableGains));
  const Amount atStarting = Put(cg, SA150CapitalGains::kGainsTaxedAt10,
                                MinCurrency(gains, cg.GetNumber(SA150CapitalGains::kStartingRateBandLeft)));
  Put(cg, SA150CapitalGains::kTaxOnGainsAt10, PennyProduct(atStarting, k.StartingRate));
  const Amount above = Put(cg, SA150CapitalGains::kGainsAboveTheStartingRateBand, gains - atStarting);
  const Amount atLower = Set(cg, SA150CapitalGains::kGainsTaxedAt20,
                             MinCurrency(above, cg.GetNumber(SA150CapitalGains::kBasicRateBandLeft)));
  Put(cg, SA150CapitalGains::kTaxOnGainsAt20, PennyProduct(atLower, k.LowerRate));
  const Amount atHigher = Put(cg, SA150CapitalGains::kGainsTaxedAt40, above - atLower);
  Put(cg, SA150CapitalGains::kTaxOnGainsAt40, PennyProduct(atHigher, k.HigherRate));
  const Amount tax = Put(cg, SA150CapitalGains::kTaxOnGains,
                         cg.SumList({SA150CapitalGains::kTaxOnGainsAt10, SA150CapitalGains::kTaxOnGainsAt20,
                                     SA150CapitalGains::kTaxOnGainsAt40}));
  const Amount additional =
      Put(cg, SA150CapitalGains::kAdditionalLiability, SummaryNumber(*f.SA108Page8, kAdditionalLiability));
  const Amount relief =
      Put(cg, SA150CapitalGains::kForeignTaxCreditReliefOnGains, f.SA106Page3->GetNumber(kForeignReliefOnGains));
  Put(cg, SA150CapitalGains::kCapitalGainsTaxDue, tax + additional - relief);
}

}  // namespace calc_capitalgainstax
}  // namespace

void CalculateCapitalGainsTax(TCalculation& calc) {
  using namespace calc_capitalgainstax;
  TSingleGroup& cg = *calc.Forms.SA150CapitalGains;
  BandsLeft(calc, cg);
  TaxOnGains(calc, cg);
}
