#include "module/calc/capitalgainstaper.h"

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/capitalgainsfields.h"
#include "module/datamodel/singlegroup.h"

namespace {
namespace calc_capitalgainstaper {

constexpr std::int32_t kFullRate = 100;

// Whole years of holding, in days.
constexpr std::int64_t kOneYear = 365, kTwoYears = 730, kThreeYears = 1095, kFourYears = 1460;

struct THolding {
  std::int64_t Days = 0;  // days held that count
  bool Early = false;     // acquired on or before 16 March 1998: the bonus year
};

THolding HoldingOf(TSingleGroup& disposal) {
  const std::int64_t acquired = DayOfDate(disposal.GetNumber(disposal::kAcquired));
  const std::int64_t disposed = DayOfDate(disposal.GetNumber(disposal::kDisposed));
  THolding holding;
  if (acquired > cgdates::k16March1998) {
    // Acquired before 1 March 2000, the asset counts one day less.
    const std::int64_t dayLess = acquired < cgdates::k1March2000 ? 1 : 0;
    if (disposed > cgdates::k5April2002) holding.Days = disposed - acquired - dayLess;
  } else {
    holding.Early = acquired != 0;
  }
  return holding;
}

// The rate of a gain on an asset not used in a business.
std::int32_t NonBusinessRate(const THolding& holding) {
  if (holding.Days >= kThreeYears && holding.Days < kFourYears) return 95;
  if (holding.Early) return 85;
  if (holding.Days >= kFourYears) return 90;
  return kFullRate;
}

std::int32_t BusinessRate(const THolding& holding) {
  if (holding.Days >= kTwoYears || holding.Early) return 25;
  if (holding.Days >= kOneYear) return 50;
  return kFullRate;
}

}  // namespace calc_capitalgainstaper
}  // namespace

std::int32_t CalculateTaperRate(TSingleGroup& disposal) {
  using namespace calc_capitalgainstaper;
  using namespace disposal;
  // The rate of the non-business part only holds for an asset in mixed
  // use; any other disposal clears what an earlier run left there.
  Amount nonBusinessRate = 0;
  if (disposal.GetChoice(kType) == kSettlorsGain) {
    const Amount own = disposal.GetNumber(kSettlorTaper);
    disposal.SetNumber(kTaper, own != 0 ? own : WholeAmount(kFullRate));
  } else {
    const THolding holding = HoldingOf(disposal);
    const Amount businessUse = TruncateToPounds(disposal.GetNumber(kBusinessUse));
    if (businessUse <= 0 || businessUse > WholeAmount(kFullRate)) {
      disposal.SetNumber(kTaper, WholeAmount(NonBusinessRate(holding)));
    } else {
      disposal.SetNumber(kTaper, WholeAmount(BusinessRate(holding)));
      nonBusinessRate = WholeAmount(NonBusinessRate(holding));
    }
  }
  disposal.SetNumber(kNonBusinessTaper, nonBusinessRate);
  return static_cast<std::int32_t>(disposal.GetNumber(kTaper) / kAmountScale);
}

void ClearTaperRates(TSingleGroup& disposal) {
  disposal.SetNumber(disposal::kTaper, 0);
  disposal.SetNumber(disposal::kNonBusinessTaper, 0);
}
