/*
 * Holds the ordered list of calculation steps and the loop that runs a chosen stretch of it. Each
 * entry pairs a slot number with a function that takes the shared TCalculation, so a step hands
 * its results to later ones only through that object. List order is therefore execution order, and
 * a check at build time ties it to the slot numbers. A caller takes the list from CalculationSteps
 * and passes it to RunSteps with the first and last slot wanted.
 */
#include "module/calc/steptable.h"

#include <array>

#include "module/calc/additionalinfobox.h"
#include "module/calc/capitalgainslosses.h"
#include "module/calc/capitalgainspages.h"
#include "module/calc/capitalgainssummary.h"
#include "module/calc/capitalgainstax.h"
#include "module/calc/carbenefit.h"
#include "module/calc/class4.h"
#include "module/calc/employmentpages.h"
#include "module/calc/employmentsheets.h"
#include "module/calc/foreignindicators.h"
#include "module/calc/foreignpages.h"
#include "module/calc/foreignrelief.h"
#include "module/calc/landproperty.h"
#include "module/calc/lloyds.h"
#include "module/calc/marriedallowance.h"
#include "module/calc/nonresidence.h"
#include "module/calc/otheradjustments.h"
#include "module/calc/partnership.h"
#include "module/calc/paymentsdue.h"
#include "module/calc/reliefadjustments.h"
#include "module/calc/reliefcompletion.h"
#include "module/calc/reliefsheets.h"
#include "module/calc/sa100checklist.h"
#include "module/calc/sa100indicators.h"
#include "module/calc/sa100personal.h"
#include "module/calc/sa100totals.h"
#include "module/calc/sa150deductions.h"
#include "module/calc/sa150income.h"
#include "module/calc/selfemployment.h"
#include "module/calc/shareschemes.h"
#include "module/calc/stepslots.h"
#include "module/calc/studentloan.h"
#include "module/calc/summary.h"
#include "module/calc/taxatsource.h"
#include "module/calc/taxdue.h"
#include "module/calc/topslicing.h"
#include "module/calc/trustspage.h"

namespace {
namespace calc_steptable {

// The element type and the length are deduced from the entries, so a new step needs no count
// changed. Position matters because steps read what earlier ones wrote: CalculateStudentLoan fills
// the SA150StudentLoan sheet that FillSummary later copies, so it has to stand above it. Moving a
// line also means changing its slot number, or the check below stops the build.
constexpr std::array kSteps{
    TCalculationStep{kStepUpdatePersonalInformation, UpdatePersonalInformation},
    TCalculationStep{kStepUpdateChecklist, UpdateChecklist},
    TCalculationStep{kStepMileageAllowanceIR124, MileageAllowanceStep},
    TCalculationStep{kStepCarBenefit, CalculateCarBenefit},
    TCalculationStep{kStepLumpSumsIR204, LumpSumsStep},
    TCalculationStep{kStepEmploymentWorksheet, EmploymentWorksheetStep},
    TCalculationStep{kStepEmployment, CalculateEmployment},
    TCalculationStep{kStepLumpSumsIR204M, MinistersLumpSumsStep},
    TCalculationStep{kStepMileageAllowanceIR124M, MinistersMileageAllowanceStep},
    TCalculationStep{kStepMinistersWorksheet, MinistersWorksheetStep},
    TCalculationStep{kStepMinisters, CalculateMinisters},
    TCalculationStep{kStepParliamentMember, ParliamentMemberStep},
    TCalculationStep{kStepWelshAssemblyMember, WelshAssemblyMemberStep},
    TCalculationStep{kStepNIAssemblyMember, NIAssemblyMemberStep},
    TCalculationStep{kStepScottishParliamentMember, ScottishParliamentMemberStep},
    TCalculationStep{kStepShareSchemes, CalculateShareSchemes},
    TCalculationStep{kStepSelfEmployment, CalculateSelfEmployment},
    TCalculationStep{kStepLloyds, CalculateLloyds},
    TCalculationStep{kStepPartnership, CalculatePartnership},
    TCalculationStep{kStepLandAndProperty, CalculateLandAndProperty},
    TCalculationStep{kStepForeign, CalculateForeign},
    TCalculationStep{kStepTrusts, CalculateTrusts},
    TCalculationStep{kStepCapitalGainsPages, CalculateCapitalGainsPages},
    TCalculationStep{kStepCapitalGainsPage1, CalculateCapitalGainsPage1},
    TCalculationStep{kStepCapitalGainsLosses, CalculateCapitalGainsLosses},
    TCalculationStep{kStepCapitalGainsSummary, CalculateCapitalGainsSummary},
    TCalculationStep{kStepNonResidence, CalculateNonResidence},
    TCalculationStep{kStepSA100Totals, CalculateSA100Totals},
    TCalculationStep{kStepSA150Income, CalculateSA150Income},
    TCalculationStep{kStepSA150Deductions, CalculateSA150Deductions},
    TCalculationStep{kStepTaxDueOnIncome, CalculateTaxDueOnIncome},
    TCalculationStep{kStepTaxPaidAtSource, CalculateTaxPaidAtSource},
    TCalculationStep{kStepTopSlicingRelief, CalculateTopSlicingRelief},
    TCalculationStep{kStepAnnuitiesPayments, CalculateAnnuitiesPayments},
    TCalculationStep{kStepQualifyingDistributions, CalculateQualifyingDistributions},
    TCalculationStep{kStepGrantOfOption, CalculateGrantOfOption},
    TCalculationStep{kStepCapitalGainsTax, CalculateCapitalGainsTax},
    TCalculationStep{kStepNotionalTax, CalculateNotionalTax},
    TCalculationStep{kStepClass4NIC, CalculateClass4NIC},
    TCalculationStep{kStepMarriedAllowanceAndChildrensTaxCredit, CalculateMarriedAllowanceAndChildrensTaxCredit},
    TCalculationStep{kStepReliefAdjustments, CalculateReliefAdjustments},
    TCalculationStep{kStepForeignTaxCreditRelief, ComputeForeignTaxCreditRelief},
    TCalculationStep{kStepCompleteReliefAdjustments, CompleteReliefAdjustments},
    TCalculationStep{kStepStudentLoan, CalculateStudentLoan},
    TCalculationStep{kStepOtherAdjustments, CalculateOtherAdjustments},
    TCalculationStep{kStepPaymentsDue, CalculatePaymentsDue},
    TCalculationStep{kStepPaymentsOnAccount, CalculatePaymentsOnAccount},
    TCalculationStep{kStepSA100Indicators, UpdateSA100Indicators},
    TCalculationStep{kStepForeignIndicators, SetForeignIndicators},
    TCalculationStep{kStepFillSummary, FillSummary},
    TCalculationStep{kStepAdditionalInformation, BuildAdditionalInformation},
};

// Compares each slot with the one before it, starting at index 1 so that the first entry has a
// neighbour to look back at. Neighbouring pairs are enough: if each slot is above the last, the
// whole list is rising and holds no duplicate.
constexpr bool InSlotOrder() {
  for (std::size_t i = 1; i < kSteps.size(); ++i) {
    // Equal slots fail as well as falling ones: 3, 5, 5 is refused at the third entry, just as 3,
    // 5, 4 is.
    if (kSteps[i].Slot <= kSteps[i - 1].Slot) return false;
  }
  return true;
}
// The list and the function are both constexpr, so a misplaced or doubled slot is a build error
// and costs nothing at run time.
static_assert(InSlotOrder(), "each step in its own slot, in the order of the slots");

}  // namespace calc_steptable
}  // namespace

// The span is a view of the constant array, not a copy. The array lives as long as the program, so
// callers may keep the span.
std::span<const TCalculationStep> CalculationSteps() { return calc_steptable::kSteps; }

// Both bounds are inclusive, and slots in the range that have no step are simply passed over. If
// first is greater than last, nothing runs. The loop goes through the whole list without relying
// on its being sorted, so a caller may hand in a list of its own, which then runs in the order
// given.
void RunSteps(std::span<const TCalculationStep> steps, std::int32_t first, std::int32_t last,
              TCalculation& calculation) {
  for (const TCalculationStep& step : steps) {
    // With slots 10, 20 and 30 and the bounds 10 to 20, the first two steps run and the third is
    // skipped.
    if (step.Slot >= first && step.Slot <= last) step.Run(calculation);
  }
}
