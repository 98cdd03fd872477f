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

// A line of the page: the income received, the tax paid on it, the taxable
// amount, and its rate of tax.
struct TrustLine {
  std::int32_t Income, TaxPaid, Taxable;
  double T2003TaxConstants::*Rate;
};

constexpr std::array<TrustLine, 10> kLines = {{
    {SA107::kBox7_1, SA107::kBox7_2, SA107::kBox7_3, &T2003TaxConstants::TrustRateApplicable},
    {SA107::kBox7_4, SA107::kBox7_5, SA107::kBox7_6, &T2003TaxConstants::TrustBasicRate},
    {SA107::kBox7_7, SA107::kBox7_8, SA107::kBox7_9, &T2003TaxConstants::TrustLowerRate},
    {SA107::kBox7_10, SA107::kBox7_11, SA107::kBox7_12, &T2003TaxConstants::TrustDividendRate},
    {SA107::kBox7_13, SA107::kBox7_14, SA107::kBox7_15, &T2003TaxConstants::TrustBasicRate},
    {SA107::kBox7_16, SA107::kBox7_17, SA107::kBox7_18, &T2003TaxConstants::TrustLowerRate},
    {SA107::kBox7_19, SA107::kBox7_20, SA107::kBox7_21, &T2003TaxConstants::TrustDividendRate},
    {SA107::kBox7_22, SA107::kBox7_23, SA107::kBox7_24, &T2003TaxConstants::TrustBasicRate},
    {SA107::kBox7_25, SA107::kBox7_26, SA107::kBox7_27, &T2003TaxConstants::TrustLowerRate},
    {SA107::kBox7_28, SA107::kBox7_29, SA107::kBox7_30, &T2003TaxConstants::TrustDividendRate},
}};

constexpr std::int32_t kLastBox = SA107::kBox7_31;  // box 7.31
constexpr std::int32_t kChecklistTrusts = SAChecklist::kTrustsPagesChoice;

// The net part of a gross figure, 1 − rate, as an amount to four decimals
// (0.6600 for 34%).
Amount NetFactor(double rate) { return static_cast<Amount>(std::llround((1.0 - rate) * kAmountScale)); }

}  // namespace

void CalculateTrusts(TCalculation& calc) {
  TSingleGroup& page = *calc.Forms.SA107;
  for (const TrustLine& line : kLines) {
    const Amount income = page.GetNumber(line.Income);
    // Four decimals kept: the taxable amount is not rounded to pence.
    page.SetNumber(line.Taxable, DivideCurrency(NetFactor(calc.Constants.*line.Rate), income));
    // A taxable amount the user typed over is the one the tax paid follows.
    page.SetNumber(line.TaxPaid, page.GetNumber(line.Taxable) - income);
  }
  const bool anyEntry = page.CountNonZero(SA107::kBox7_1, kLastBox) > 0;
  calc.Forms.SAChecklist->SetChoice(kChecklistTrusts, anyEntry ? 1 : 0);
}
