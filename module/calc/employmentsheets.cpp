#include "module/calc/employmentsheets.h"

#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/sa101mws.h"
#include "module/calc/fields/sa101ws.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"

// The groups' fields by name: SA100::kBox18_3 is SA100 box 18.3.
using namespace fields;

namespace {

// Business miles up to this limit are paid at the first rate.
constexpr Amount kFirstMilesLimit = WholeAmount(10000);


// The rate of the first 10,000 miles by the sheet's choice 0; false for a
// choice that names no rate, which leaves the amount as it is.
bool FirstMilesRate(std::uint8_t choice, const T2003TaxConstants& constants, Amount& rate) {
  switch (choice) {
    case 0: rate = constants.HigherRate; return true;
    case 1: rate = constants.MileageRate25; return true;
    case 2: rate = constants.MileageRate24; return true;
    case 3: rate = constants.LowerRate; return true;
    default: return false;
  }
}

// The rate of the miles above the limit by the sheet's choice 1.
bool NextMilesRate(std::uint8_t choice, const T2003TaxConstants& constants, Amount& rate) {
  switch (choice) {
    case 0: rate = constants.MileageRate25; return true;
    case 1: rate = constants.MileageRate24; return true;
    case 2: rate = constants.LowerRate; return true;
    default: return false;
  }
}

void CalculateMileageSheet(TSingleGroup& g, const T2003TaxConstants& constants) {
  const Amount miles = g.GetNumber(0);
  SetRewrittenNumber(g, 1, MinCurrency(kFirstMilesLimit, miles));
  Amount rate = 0;
  if (FirstMilesRate(g.GetChoice(0), constants, rate)) {
    SetRewrittenNumber(g, 3, RoundToPenny(MultiplyCurrency(g.GetNumber(1), rate)));
  }
  SetRewrittenNumber(g, 4, miles > kFirstMilesLimit ? miles - g.GetNumber(1) : 0);
  if (NextMilesRate(g.GetChoice(1), constants, rate)) {
    SetRewrittenNumber(g, 6, RoundToPenny(MultiplyCurrency(g.GetNumber(4), rate)));
  }
  SetRewrittenNumber(g, 7, g.SumList({3, 6}));
  const Amount difference = g.GetNumber(8) - g.GetNumber(7);
  SetRewrittenNumber(g, 9, difference < 0 ? -difference : difference);
}

// Lump sums boxes A to R are fields 0 to 17 in letter order.
void CalculateLumpSumSheet(TSingleGroup& g) {
  SetRewrittenNumber(g, 3, NonNegativeCurrency(g.GetNumber(0) - g.GetNumber(1) - g.GetNumber(2)));
  SetRewrittenNumber(g, 15, NonNegativeCurrency(g.GetNumber(13) - g.GetNumber(14)));
  // The foreign service reduction: the share of the foreign service months
  // (field 17) in the whole service (field 16).
  const Amount foreignShare = RoundToPenny(MultiplyCurrency(g.GetNumber(15), g.GetNumber(17)));
  SetRewrittenNumber(g, 18, DivideCurrency(g.GetNumber(16), foreignShare));
  SetRewrittenNumber(g, 7, g.GetNumber(18));
  SetRewrittenNumber(g, 8, g.SumRange(4, 7));
  SetRewrittenNumber(g, 10, NonNegativeCurrency(g.GetNumber(2) - g.GetNumber(9)));
  SetRewrittenNumber(g, 11, NonNegativeCurrency(g.GetNumber(3) - g.GetNumber(8)));
  SetRewrittenNumber(g, 12, g.SumList({4, 5, 7}));
}

}  // namespace

void CalculateMileageAllowance(TMultiSingle& sheets, const T2003TaxConstants& constants) {
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) CalculateMileageSheet(PageCopy(sheets, i), constants);
}

void CalculateLumpSums(TMultiSingle& sheets) {
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) CalculateLumpSumSheet(PageCopy(sheets, i));
}

void MileageAllowanceStep(TCalculation& calc) { CalculateMileageAllowance(*calc.Forms.IR124, calc.Constants); }
void LumpSumsStep(TCalculation& calc) { CalculateLumpSums(*calc.Forms.IR204); }
void MinistersLumpSumsStep(TCalculation& calc) { CalculateLumpSums(*calc.Forms.IR204M); }
void MinistersMileageAllowanceStep(TCalculation& calc) {
  CalculateMileageAllowance(*calc.Forms.IR124M, calc.Constants);
}

void EmploymentWorksheetStep(TCalculation& calc) {
  TMultiSingle& sheets = *calc.Forms.SA101WS;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) {
    TSingleGroup& g = PageCopy(sheets, i);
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
  TMultiSingle& sheets = *calc.Forms.SA101MWS;
  for (std::int32_t i = 0; i < sheets.GetCopyCount(); ++i) {
    TSingleGroup& g = PageCopy(sheets, i);
    SetRewrittenNumber(g, SA101MWS::kTotalOfTheBenefits,
                       g.SumRange(SA101MWS::kOtherBenefitItem1, SA101MWS::kOtherBenefitItem9));
    SetRewrittenNumber(g, SA101MWS::kTotalOfHeatingLightingCleaningAnd,
                       g.SumRange(SA101MWS::kHeatingAndLighting, SA101MWS::kGardening));
  }
}
