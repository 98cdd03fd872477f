#include "module/calc/trustspage.h"

#include <cmath>
#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sa107.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/calc/trustlines.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_trustspage {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

constexpr std::int32_t kLastBox = SA107::kBox7_31;  // box 7.31
constexpr std::int32_t kChecklistTrusts = SAChecklist::kTrustsPagesChoice;

// The net part of a gross figure, 1 − rate, as an amount to four decimals
// (0.6600 for 34%).
Amount NetFactor(double rate) { return static_cast<Amount>(std::llround((1.0 - rate) * kAmountScale)); }

}  // namespace calc_trustspage
}  // namespace

void CalculateTrusts(TCalculation& calc) {
  using namespace calc_trustspage;
  TSingleGroup& page = *calc.Forms.SA107;
  for (const TTrustLine& line : kTrustLines) {
    const Amount income = page.GetNumber(line.Income);
    // Four decimals kept: the taxable amount is not rounded to pence.
    page.SetNumber(line.Taxable, DivideCurrency(NetFactor(calc.Constants.*line.Rate), income));
    // A taxable amount the user typed over is the one the tax paid follows.
    page.SetNumber(line.TaxPaid, page.GetNumber(line.Taxable) - income);
  }
  const bool anyEntry = page.CountNonZero(SA107::kBox7_1, kLastBox) > 0;
  calc.Forms.SAChecklist->SetChoice(kChecklistTrusts, anyEntry ? 1 : 0);
}
