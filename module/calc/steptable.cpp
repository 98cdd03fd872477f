#include "module/calc/steptable.h"

#include <array>

#include "module/calc/foreignindicators.h"
#include "module/calc/foreignpages.h"
#include "module/calc/nonresidence.h"
#include "module/calc/stepslots.h"
#include "module/calc/trustspage.h"

namespace {

constexpr std::array kSteps{
    TCalculationStep{kStepForeign, CalculateForeign},
    TCalculationStep{kStepTrusts, CalculateTrusts},
    TCalculationStep{kStepNonResidence, CalculateNonResidence},
    TCalculationStep{kStepForeignIndicators, SetForeignIndicators},
};

constexpr bool InSlotOrder() {
  for (std::size_t i = 1; i < kSteps.size(); ++i) {
    if (kSteps[i].Slot <= kSteps[i - 1].Slot) return false;
  }
  return true;
}
static_assert(InSlotOrder(), "each step in its own slot, in the order of the slots");

}  // namespace

std::span<const TCalculationStep> CalculationSteps() { return kSteps; }

void RunSteps(std::span<const TCalculationStep> steps, std::int32_t first, std::int32_t last,
              TCalculation& calculation) {
  for (const TCalculationStep& step : steps) {
    if (step.Slot >= first && step.Slot <= last) step.Run(calculation);
  }
}
