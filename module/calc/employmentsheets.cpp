/*
 * Works out the calculated boxes of the mileage, lump sums and benefits sheets. Each step takes
 * its form from the calculation and goes through the copies one at a time; no figure passes from
 * one copy to the next. In the mileage and lump sums sheets a result is written into the copy and
 * then read back from it by later lines, so the order of the writes is part of the calculation.
 * The two benefits steps only total fields that are already on the sheet.
 */
#include "module/calc/employmentsheets.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/ir124.h"
#include "module/calc/fields/ir204.h"
#include "module/calc/fields/sa101mws.h"
#include "module/calc/fields/sa101ws.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"

namespace {
namespace calc_employmentsheets {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Business miles up to this limit are paid at the first rate.
constexpr Amount kFirstMilesLimit = WholeAmount(10000);

// The approved mileage rates per mile that the year's record holds under no
// name of their own (its 40% higher rate and 20% lower rate of tax have the
// same figures): a car's first 10,000 miles, and a bicycle's.
constexpr Amount kCarFirstMilesRate = kAmountScale * 40 / 100;
// The scale is multiplied before it is divided, because 20 / 100 by itself is 0 in integer
// arithmetic.
constexpr Amount kCycleRate = kAmountScale * 20 / 100;

// The rate of the first 10,000 miles by the sheet's choice 0; false for a
// choice that names no rate, which leaves the amount as it is.
bool FirstMilesRate(std::uint8_t choice, const T2003TaxConstants& constants, Amount& rate) {
  switch (choice) {
    case 0: rate = kCarFirstMilesRate; return true;
    case 1: rate = constants.MileageRate25; return true;
    case 2: rate = constants.MileageRate24; return true;
    case 3: rate = kCycleRate; return true;
    default: return false;
  }
}

// The rate of the miles above the limit by the sheet's choice 1.
bool NextMilesRate(std::uint8_t choice, const T2003TaxConstants& constants, Amount& rate) {
  // The numbering runs one lower than in FirstMilesRate, since the car's first rate is not offered
  // here: the bicycle rate is choice 2 here but choice 3 there. The two choices can't be passed to
  // each other's function.
  switch (choice) {
    case 0: rate = constants.MileageRate25; return true;
    case 1: rate = constants.MileageRate24; return true;
    case 2: rate = kCycleRate; return true;
    default: return false;
  }
}

// Splits the miles at the limit, prices each part at its own rate and compares the total with the
// allowances received. For 12,000 miles with choice 0 for the first part and choice 2 for the
// rest, 10,000 at 0.40 gives 4,000 and 2,000 at 0.20 gives 400, so 4,400 is approved.
void CalculateMileageSheet(TSingleGroup& g, const T2003TaxConstants& constants) {
  const Amount miles = g.GetNumber(IR124::kTotalBusinessMiles);
  SetRewrittenNumber(g, IR124::kBusinessMilesUpTo10000, MinCurrency(kFirstMilesLimit, miles));
  Amount rate = 0;
  if (FirstMilesRate(g.GetChoice(IR124::kRateForTheFirst10000Choice), constants, rate)) {
    SetRewrittenNumber(g, IR124::kApprovedAmountForTheFirst10,
                       RoundToPenny(MultiplyCurrency(g.GetNumber(IR124::kBusinessMilesUpTo10000), rate)));
  }
  // Exactly 10,000 miles still leaves 0 here; the excess starts with the first mile beyond the
  // limit.
  SetRewrittenNumber(g, IR124::kBusinessMilesAbove10000,
                     miles > kFirstMilesLimit ? miles - g.GetNumber(IR124::kBusinessMilesUpTo10000) : 0);
  // When the second choice names no rate, the variable still holds the first part's rate, so the
  // amount may be written only inside this test.
  if (NextMilesRate(g.GetChoice(IR124::kRateForTheMilesAbove10Choice), constants, rate)) {
    SetRewrittenNumber(g, IR124::kApprovedAmountForTheMilesAbove,
                       RoundToPenny(MultiplyCurrency(g.GetNumber(IR124::kBusinessMilesAbove10000), rate)));
  }
  // Adds whatever the two amount fields hold, including one left as it was because its choice
  // named no rate.
  SetRewrittenNumber(g, IR124::kTotalApprovedMileagePayments,
                     g.SumList({IR124::kApprovedAmountForTheFirst10, IR124::kApprovedAmountForTheMilesAbove}));
  const Amount difference =
      g.GetNumber(IR124::kMileageAllowancesReceived) - g.GetNumber(IR124::kTotalApprovedMileagePayments);
  // Only the size of the difference is kept. Against 4,400 approved, receipts of 5,000 and of
  // 3,800 both give 600, so a reader must compare the two totals to learn which is larger.
  SetRewrittenNumber(g, IR124::kDifferenceBetweenTheAllowancesReceivedAnd, difference < 0 ? -difference : difference);
}

// Lump sums boxes A to R are fields 0 to 17 in letter order.
void CalculateLumpSumSheet(TSingleGroup& g) {
  // The floor applies to the whole subtraction: A 50,000 less B 5,000 and C 40,000 gives 5,000,
  // while a C of 48,000 gives 0 rather than -3,000.
  SetRewrittenNumber(g, IR204::kDALessBAndC,
                     NonNegativeCurrency(g.GetNumber(IR204::kALumpSumsAndCompensationPayments) -
                                         g.GetNumber(IR204::kBLumpSumsTaxableAsEarnings) -
                                         g.GetNumber(IR204::kCLumpSumsAndCompensationOn)));
  SetRewrittenNumber(
      g, IR204::kPNLessO,
      NonNegativeCurrency(g.GetNumber(IR204::kNLumpSumToReduceFor) - g.GetNumber(IR204::kOPartOfNNotReduced)));
  // The foreign service reduction: the share of the foreign service months
  // (field 17) in the whole service (field 16).
  const Amount foreignShare =
      RoundToPenny(MultiplyCurrency(g.GetNumber(IR204::kPNLessO), g.GetNumber(IR204::kRMonthsOfForeignService)));
  // Uses P as just written above, so P has to be settled before the reduction is worked out.
  SetRewrittenNumber(g, IR204::kReductionForForeignServicePIn,
                     DivideCurrency(g.GetNumber(IR204::kQMonthsOfServiceInAll), foreignShare));
  // H has to be filled before the next line, whose range from E to H takes it in; otherwise I, and
  // L after it, would rest on the previous H.
  SetRewrittenNumber(g, IR204::kHReductionForForeignService, g.GetNumber(IR204::kReductionForForeignServicePIn));
  SetRewrittenNumber(g, IR204::kITotalOfEToH, g.SumRange(IR204::kEReduction, IR204::kHReductionForForeignService));
  SetRewrittenNumber(g, IR204::kKCLessJ,
                     NonNegativeCurrency(g.GetNumber(IR204::kCLumpSumsAndCompensationOn) -
                                         g.GetNumber(IR204::kJLumpSumsOnRetirementOr)));
  SetRewrittenNumber(g, IR204::kLDLessI,
                     NonNegativeCurrency(g.GetNumber(IR204::kDALessBAndC) - g.GetNumber(IR204::kITotalOfEToH)));
  // Listed field by field because G lies between F and H and must stay out of M, although it
  // counts in I.
  SetRewrittenNumber(g, IR204::kMTotalOfEFAnd,
                     g.SumList({IR204::kEReduction, IR204::kFFurtherReduction, IR204::kHReductionForForeignService}));
}

}  // namespace calc_employmentsheets
}  // namespace

void CalculateMileageAllowance(TMultiSingle& sheets, const T2003TaxConstants& constants) {
  using namespace calc_employmentsheets;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) CalculateMileageSheet(PageCopy(sheets, i), constants);
}

// Takes the form as a parameter so that the variants of the lump sums sheet share one calculation;
// they must therefore keep the IR204 field numbering.
void CalculateLumpSums(TMultiSingle& sheets) {
  using namespace calc_employmentsheets;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) CalculateLumpSumSheet(PageCopy(sheets, i));
}

void MileageAllowanceStep(TCalculation& calc) { CalculateMileageAllowance(*calc.Forms.IR124, calc.Constants); }
void LumpSumsStep(TCalculation& calc) { CalculateLumpSums(*calc.Forms.IR204); }
void MinistersLumpSumsStep(TCalculation& calc) { CalculateLumpSums(*calc.Forms.IR204M); }
// Uses the same routine and the same constants as MileageAllowanceStep, so a change to a rate or
// to the limit reaches both forms.
void MinistersMileageAllowanceStep(TCalculation& calc) {
  using namespace calc_employmentsheets;
  CalculateMileageAllowance(*calc.Forms.IR124M, calc.Constants);
}

void EmploymentWorksheetStep(TCalculation& calc) {
  using namespace calc_employmentsheets;
  TMultiSingle& sheets = *calc.Forms.SA101WS;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) {
    TSingleGroup& g = PageCopy(sheets, i);
    // The benefits are named one by one, so a further benefit field counts only once it is added
    // to this list. The expenses below are summed as a range, which takes in each field numbered
    // between its two ends.
    SetRewrittenNumber(
        g, SA101WS::kTotalOfTheBenefits,
        g.SumList({SA101WS::kRelocationExpenses, SA101WS::kServicesSupplied, SA101WS::kAssetsPlacedAtYourDisposal,
                   SA101WS::kSubscriptionsAndProfessionalFees, SA101WS::kTaxPaidForYouByYour, SA101WS::kNurseryPlaces,
                   SA101WS::kEducationalAssistance, SA101WS::kAllOtherBenefits}));
    SetRewrittenNumber(g, SA101WS::kTotalOfTheExpensesPayments,
                       g.SumRange(SA101WS::kExpensesPaymentsTravelAndSubsistence, SA101WS::kExpensesPaymentsOther));
  }
}

void MinistersWorksheetStep(TCalculation& calc) {
  using namespace calc_employmentsheets;
  TMultiSingle& sheets = *calc.Forms.SA101MWS;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) {
    TSingleGroup& g = PageCopy(sheets, i);
    // Both totals here are ranges, so they depend on the item fields keeping consecutive numbers
    // and on no unrelated field falling between the ends.
    SetRewrittenNumber(g, SA101MWS::kTotalOfTheBenefits,
                       g.SumRange(SA101MWS::kOtherBenefitItem1, SA101MWS::kOtherBenefitItem9));
    SetRewrittenNumber(g, SA101MWS::kTotalOfHeatingLightingCleaningAnd,
                       g.SumRange(SA101MWS::kHeatingAndLighting, SA101MWS::kGardening));
  }
}
