#include "module/calc/trustspage.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

namespace {

// A line of the page: income received in field First, tax paid in
// First + 1, the taxable amount in First + 2, and its rate of tax.
struct TrustLine {
  std::int32_t First;
  double T2003TaxConstants::*Rate;
};

constexpr std::array<TrustLine, 10> kLines = {{
    {0, &T2003TaxConstants::TrustRateApplicable},
    {3, &T2003TaxConstants::TrustBasicRate},
    {6, &T2003TaxConstants::TrustLowerRate},
    {9, &T2003TaxConstants::TrustDividendRate},
    {12, &T2003TaxConstants::TrustBasicRate},
    {15, &T2003TaxConstants::TrustLowerRate},
    {18, &T2003TaxConstants::TrustDividendRate},
    {21, &T2003TaxConstants::TrustBasicRate},
    {24, &T2003TaxConstants::TrustLowerRate},
    {27, &T2003TaxConstants::TrustDividendRate},
}};

constexpr std::int32_t kTaxPaid = 1;
constexpr std::int32_t kTaxable = 2;
constexpr std::int32_t kLastBox = SA107::kBox7_31;  // box 7.31
constexpr std::int32_t kChecklistTrusts = SAChecklist::kTrustsPagesChoice;

// The net part of a gross figure, 1 − rate, as an amount to four decimals
// (0.6600 for 34%).
Amount NetFactor(double rate) { return static_cast<Amount>(std::llround((1.0 - rate) * kAmountScale)); }

}  // namespace

void CalculateTrusts(TCalculation& calc) {
  TSingleGroup& page = *calc.Forms.SA107;
  for (const TrustLine& line : kLines) {
    const Amount income = page.GetNumber(line.First);
    // Four decimals kept: the taxable amount is not rounded to pence.
    page.SetNumber(line.First + kTaxable, DivideCurrency(NetFactor(calc.Constants.*line.Rate), income));
    // A taxable amount the user typed over is the one the tax paid follows.
    page.SetNumber(line.First + kTaxPaid, page.GetNumber(line.First + kTaxable) - income);
  }
  const bool anyEntry = page.CountNonZero(SA107::kBox7_1, kLastBox) > 0;
  calc.Forms.SAChecklist->SetChoice(kChecklistTrusts, anyEntry ? 1 : 0);
}
