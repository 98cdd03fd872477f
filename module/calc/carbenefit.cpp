/*
 * Works out the taxable benefit of each company car and of the fuel provided for it. For each car
 * the days of its unavailable periods are counted first, then the price, the percentage, the full
 * year's benefit, the reduction for unavailable days and the fuel charge follow. The steps pass
 * their results through the fields of the sheet: a later step reads back what an earlier one
 * stored, so their order matters. The tables of percentages and charges are plain functions of the
 * key letter, the CO2 figure and the engine band.
 */
#include "module/calc/carbenefit.h"

#include <algorithm>
#include <cstdint>

#include "framework/amount.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/copyaccess.h"
#include "module/calc/fields/ir203.h"
#include "module/calc/fields/ir203caravailability.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"

namespace {
namespace calc_carbenefit {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// IR203 choices.
constexpr std::int32_t kAvailableAllYear = IR203::kTheCarWasAvailableForTheChoice;  // 1 Yes, 2 No
constexpr std::int32_t kCarKind = IR203::kKindOfCarChoice;  // 1 CO2 figure, 2 no figure since 1998, 3 before 1998
constexpr std::int32_t kFuelLetter = IR203::kKeyLetterOfTheFuelTypeChoice;  // the key letter's character code
constexpr std::int32_t kFuelBenefit =
    IR203::kFuelWasProvidedForPrivateMotoringChoice;  // 1 fuel provided for private use
constexpr std::uint8_t kAnswerNo = 2;

enum class TFuelGroup { kOther, kPetrol, kDiesel, kElectric };
// kNone stands for a missing engine size and makes the band tables give 0.
enum class TEngineBand { kNone, kLow, kMiddle, kTop };

// A percentage is held as whole units, 15% as 15 and not 0.15; CalculateCar divides by 100 once,
// when it needs the fraction.
constexpr Amount Percent(std::int32_t units) { return WholeAmount(units); }
constexpr Amount Pounds(std::int32_t units) { return WholeAmount(units); }

// Decimals are dropped, not rounded: 1400.9 becomes 1400 and stays in the low band.
std::int32_t WholeUnits(Amount value) { return static_cast<std::int32_t>(value / kAmountScale); }

// Sorts the key letters for the percentages only. L counts with petrol here, while FuelScaleCharge
// puts it with D, so the two groupings cannot be merged.
TFuelGroup FuelGroupOf(char letter) {
  switch (letter) {
    case 'B':
    case 'C':
    case 'H':
    case 'L':
    case 'P': return TFuelGroup::kPetrol;
    case 'D': return TFuelGroup::kDiesel;
    case 'E': return TFuelGroup::kElectric;
    default: return TFuelGroup::kOther;
  }
}

// Upper limits belong to the lower band: 1400 is still low and 1401 is middle, as long as the cap
// from the year's constants is not below it.
TEngineBand BandOf(std::int32_t cc, std::int32_t cap) {
  if (cc < 1) return TEngineBand::kNone;
  if (cc <= 1400) return TEngineBand::kLow;
  return cc <= cap ? TEngineBand::kMiddle : TEngineBand::kTop;
}

Amount ByBand(TEngineBand band, Amount low, Amount middle, Amount top) {
  switch (band) {
    case TEngineBand::kLow: return low;
    case TEngineBand::kMiddle: return middle;
    case TEngineBand::kTop: return top;
    case TEngineBand::kNone: break;
  }
  return 0;
}

Amount CO2Percentage(TFuelGroup group, std::int32_t co2) {
  switch (group) {
    // Each full 5 g adds one point, since the integer division drops the rest, and the clamp sets
    // the floor and the ceiling. For 187 g petrol gives 97 / 5 = 19 and diesel 112 / 5 = 22; at
    // 165 g petrol is at its floor of 15, and from 265 g it stays at 35.
    case TFuelGroup::kPetrol: return Percent(std::clamp((co2 - 90) / 5, 15, 35));
    case TFuelGroup::kDiesel: return Percent(std::clamp((co2 - 75) / 5, 18, 35));
    case TFuelGroup::kElectric: return Percent(15);
    case TFuelGroup::kOther: break;
  }
  return 0;
}

Amount EngineSizePercentage(TFuelGroup group, TEngineBand band) {
  if (group == TFuelGroup::kPetrol) return ByBand(band, Percent(15), Percent(25), Percent(35));
  if (group == TFuelGroup::kDiesel) return ByBand(band, Percent(18), Percent(28), Percent(35));
  // Electric cars and letters outside the groups get 15 whatever the band.
  return Percent(15);
}

// The reduction of step 3 for cars that run on gas (letters B and H).
Amount GasReduction(char letter, std::int32_t co2) {
  // Both ends of a range belong to it: 105 g gives 3 points, 106 g gives 2, and 145 g gives none.
  if (letter != 'B' && letter != 'H') return 0;
  if (co2 >= 46 && co2 <= 65) return Percent(5);
  if (co2 >= 66 && co2 <= 85) return Percent(4);
  if (co2 >= 86 && co2 <= 105) return Percent(3);
  if (co2 >= 106 && co2 <= 125) return Percent(2);
  if (co2 >= 126 && co2 <= 144) return Percent(1);
  return 0;
}

// Points by letter alone, which FillPercentages adds to the gas reduction. A car with letter H and
// 120 g has 2 here and 2 there, so its floor of 15 falls to 11.
Amount AlternativeFuelAdjustment(char letter) {
  switch (letter) {
    case 'B':
    case 'C': return Percent(1);
    case 'E': return Percent(6);
    case 'H': return Percent(2);
    default: return 0;
  }
}

void FillPercentages(TSingleGroup& g, char letter, std::int32_t co2, TEngineBand band) {
  const std::uint8_t kind = g.GetChoice(kCarKind);
  const TFuelGroup group = FuelGroupOf(letter);
  // The three basic percentages are all written on each run, with 0 in those that do not match the
  // kind of car, so a changed kind leaves no figure behind in them.
  SetRewrittenNumber(g, IR203::kBasicPercentageFromTheCO2Figure,
                     letter != 0 && kind == 1 ? CO2Percentage(group, co2) : 0);
  SetRewrittenNumber(g, IR203::kBasicPercentageOfACarRegistered,
                     band != TEngineBand::kNone && kind == 2 ? EngineSizePercentage(group, band) : 0);
  const Amount beforeRegistration = ByBand(band, Percent(15), Percent(22), Percent(32));
  SetRewrittenNumber(g, IR203::kAppropriatePercentageOfACarFirst,
                     band != TEngineBand::kNone && kind == 3 ? beforeRegistration : 0);
  if (kind == 1 || kind == 2) {
    SetRewrittenNumber(g, IR203::kAdjustmentForTheTypeOfFuel, AlternativeFuelAdjustment(letter));
    SetRewrittenNumber(g, IR203::kReductionForAGasCarWith, GasReduction(letter, co2));
    // The sum goes by field range, so both adjustments must be stored before it is taken.
    SetRewrittenNumber(g, IR203::kTotalOfTheAdjustments,
                       g.SumRange(IR203::kAdjustmentForTheTypeOfFuel, IR203::kReductionForAGasCarWith));
    // Kind 1 starts from field 11 and kind 2 from field 12. The adjustments are held as positive
    // points, hence the subtraction.
    SetRewrittenNumber(g, IR203::kPercentageAfterTheAdjustments,
                       g.GetNumber(kind == 1 ? 11 : 12) - g.GetNumber(IR203::kTotalOfTheAdjustments));
    SetRewrittenNumber(g, IR203::kAppropriatePercentage, g.GetNumber(IR203::kPercentageAfterTheAdjustments));
  } else {
    SetRewrittenNumber(g, IR203::kReductionForAGasCarWith, 0);
    SetRewrittenNumber(g, IR203::kPercentageAfterTheAdjustments, 0);
    // A car of kind 3 takes its band percentage unadjusted; with no kind chosen the appropriate
    // percentage is 0, and so is the benefit built on it.
    if (kind == 3) {
      SetRewrittenNumber(g, IR203::kAppropriatePercentage, g.GetNumber(IR203::kAppropriatePercentageOfACarFirst));
    } else {
      SetRewrittenNumber(g, IR203::kAppropriatePercentageOfACarFirst, 0);
      SetRewrittenNumber(g, IR203::kAppropriatePercentage, 0);
    }
  }
}

// The days of the year the car was not available: the days outside its
// first and last dates plus the days of its listed periods (field 30),
// within 0 and the days of the year. Dates outside the year, or no span
// between them, give 0.
Amount UnavailableDays(TSingleGroup& g, const T2003TaxConstants& constants) {
  if (g.GetChoice(kAvailableAllYear) != kAnswerNo) return 0;
  const Amount periodStart = static_cast<Amount>(constants.PeriodStart) * kAmountScale;
  const Amount periodEnd = static_cast<Amount>(constants.PeriodEnd) * kAmountScale;
  const Amount first = g.GetNumber(IR203::kDateTheCarWasFirstAvailable);
  const Amount last = g.GetNumber(IR203::kDateTheCarWasLastAvailable);
  // A date of 0 means not given and passes this test; the start or the end of the year then takes
  // its place.
  if ((first != 0 && first < periodStart) || (last != 0 && last > periodEnd)) return 0;
  const Amount from = first == 0 ? periodStart : first;
  const Amount to = last == 0 ? periodEnd : last;
  if (from >= to) return 0;
  const Amount year = WholeAmount(constants.DaysInYear);
  // Both end dates count as available, hence the added day. In a year of 365 days, a car first
  // available 100 days after the start and kept to the end has a span of 265, so 100 days lie
  // outside; 10 listed days make it 110.
  const Amount outside = year - (to - from + WholeAmount(1));
  return TruncateToPounds(
      std::clamp(outside + g.GetNumber(IR203::kDaysOfTheUnavailablePeriodsListed), Amount{0}, year));
}

// The fuel scale charge by key letter and engine band; false for a letter
// without a charge, which leaves the box as it is.
bool FuelScaleCharge(char letter, TEngineBand band, Amount& charge) {
  switch (letter) {
    case 'B':
    case 'C':
    case 'H':
    case 'P': charge = ByBand(band, Pounds(2240), Pounds(2850), Pounds(4200)); return true;
    case 'D':
    case 'L': charge = ByBand(band, Pounds(2850), Pounds(2850), Pounds(4200)); return true;
    default: return false;
  }
}

// The divisor is the first argument of DivideCurrency. With 73 days of 365 the share is 0.2, so a
// value of 3,000 gives 600.00; 0 days give 0.
Amount ShareOfYear(Amount value, Amount days, const T2003TaxConstants& constants) {
  return RoundToPenny(MultiplyCurrency(value, DivideCurrency(WholeAmount(constants.DaysInYear), days)));
}

void FillFuel(TSingleGroup& g, char letter, TEngineBand band, const T2003TaxConstants& constants) {
  const std::uint8_t fuel = g.GetChoice(kFuelBenefit);
  // An unanswered fuel question clears all three boxes, so charges from an earlier answer do not
  // remain.
  if (fuel == 0) {
    for (std::int32_t field :
         {IR203::kFuelScaleCharge, IR203::kReductionOfTheFuelChargeFor, IR203::kCarFuelBenefitCharge}) {
      SetRewrittenNumber(g, field, 0);
    }
    return;
  }
  if (fuel != 1) return;
  Amount charge = 0;
  if (FuelScaleCharge(letter, band, charge)) SetRewrittenNumber(g, IR203::kFuelScaleCharge, charge);
  // The charge is read back from its box, not taken from the local variable, because a letter
  // without a scale charge leaves the box's own figure in force.
  SetRewrittenNumber(
      g, IR203::kReductionOfTheFuelChargeFor,
      ShareOfYear(g.GetNumber(IR203::kFuelScaleCharge), g.GetNumber(IR203::kDaysTheCarWasUnavailable), constants));
  SetRewrittenNumber(g, IR203::kCarFuelBenefitCharge,
                     g.GetNumber(IR203::kFuelScaleCharge) - g.GetNumber(IR203::kReductionOfTheFuelChargeFor));
}

void CalculateCar(TSingleGroup& g, TExpandingGroup& periods, const T2003TaxConstants& constants) {
  // Must come before UnavailableDays, which adds this stored count to the days outside the car's
  // dates.
  SetCalculatedNumber(g, IR203::kDaysOfTheUnavailablePeriodsListed, false,
                      WholeAmount(CountCarUnavailableDays(periods)));
  const std::int32_t co2 = WholeUnits(g.GetNumber(IR203::kOfficialCO2EmissionsFigure));
  const TEngineBand band = BandOf(WholeUnits(g.GetNumber(IR203::kEngineSize)), constants.EngineSizeCap);
  // The choice holds the letter's character code; 0 means no letter, and FillPercentages then
  // gives no CO2 percentage.
  const char letter = static_cast<char>(g.GetChoice(kFuelLetter));

  SetRewrittenNumber(g, IR203::kAListPriceOfCarAnd,
                     g.SumRange(IR203::kListPriceOfTheCar, IR203::kPriceOfTheStandardAccessories));
  SetRewrittenNumber(g, IR203::kAB, g.SumRange(IR203::kAListPriceOfCarAnd, IR203::kBPriceOfAccessoriesAddedLater));
  SetRewrittenNumber(g, IR203::kPriceOfTheCarForThe,
                     g.GetNumber(IR203::kAB) - g.GetNumber(IR203::kCapitalContributionsByTheEmployee));
  // Stores the appropriate percentage that the fraction below is made from.
  FillPercentages(g, letter, co2, band);
  // The percentage as a fraction to four decimals, then the full year's benefit.
  const Amount fraction = DivideCurrency(WholeAmount(100), g.GetNumber(IR203::kAppropriatePercentage));
  // A price of 12,000 at 19% gives 12,000 x 0.19 = 2,280.00.
  SetRewrittenNumber(g, IR203::kCarBenefitForTheFullYear,
                     RoundToPenny(MultiplyCurrency(g.GetNumber(IR203::kPriceOfTheCarForThe), fraction)));
  SetRewrittenNumber(g, IR203::kDaysTheCarWasUnavailable, UnavailableDays(g, constants));
  SetRewrittenNumber(g, IR203::kReductionForTheDaysTheCar,
                     ShareOfYear(g.GetNumber(IR203::kCarBenefitForTheFullYear),
                                 g.GetNumber(IR203::kDaysTheCarWasUnavailable), constants));
  SetRewrittenNumber(g, IR203::kCarBenefitAfterTheReduction,
                     g.GetNumber(IR203::kCarBenefitForTheFullYear) - g.GetNumber(IR203::kReductionForTheDaysTheCar));
  SetRewrittenNumber(
      g, IR203::kCarBenefitCharge,
      g.GetNumber(IR203::kCarBenefitAfterTheReduction) - g.GetNumber(IR203::kPaymentsForPrivateUseOfThe));
  // Runs after the unavailable days are stored, since the fuel charge is reduced by the same days.
  FillFuel(g, letter, band, constants);
}

}  // namespace calc_carbenefit
}  // namespace

std::int32_t CountCarUnavailableDays(TExpandingGroup& periods) {
  using namespace calc_carbenefit;
  for (std::int32_t r = 0; r < periods.GetRowCount(); ++r) {
    TSingleGroup& row = *periods.GetRow(r);
    const Amount first = row.GetNumber(IR203CarAvailability::kFirstDayUnavailable);
    const Amount last = row.GetNumber(IR203CarAvailability::kLastDayUnavailable);
    // Day counts 5 to 9 make 5 days. A row lacking either date is not written and keeps the days
    // it holds, which the sum below still takes in.
    if (first > 0 && last > 0)
      SetRewrittenNumber(row, IR203CarAvailability::kDaysUnavailable, last - first + WholeAmount(1));
  }
  return static_cast<std::int32_t>(periods.SumColumn(IR203CarAvailability::kDaysUnavailable) / kAmountScale);
}

void CalculateCarBenefit(TCalculation& calc) {
  using namespace calc_carbenefit;
  TMultiSingle& cars = *calc.Forms.IR203;
  // The copy number ties a car to its table of periods, so both are fetched with the same index.
  for (std::int32_t i = 0; i < cars.GetCopyCount(); ++i) {
    CalculateCar(PageCopy(cars, i), TableCopy(*calc.Forms.IR203CarAvailability, i), calc.Constants);
  }
}
