/*
 * Works out the relief in the fields of SA150TopSlicing, which are both working memory and result:
 * a step stores its figure there and later steps read it back. When a source page holds a policy
 * gain, the gains table is rebuilt, the income above the basic rate limit is found with the whole
 * gains and again with the slices, and the relief comes from the difference between the two.
 * Otherwise the worksheet fields are set to 0 and the table is emptied. A negative figure is
 * stored as 0, so the order of additions and subtractions matters.
 */
#include "module/calc/topslicing.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/gainstable.h"
#include "module/calc/fields/sa100.h"
#include "module/calc/fields/sa100wsgainsannuitiestable.h"
#include "module/calc/fields/sa100wsgainsinsurancetable.h"
#include "module/calc/fields/sa100wsgainslifeinsurancetable.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa106page2.h"
#include "module/calc/fields/sa106wslifeinsurancetable.h"
#include "module/calc/fields/sa150allocatingincome.h"
#include "module/calc/fields/sa150deductionsallowances.h"
#include "module/calc/fields/sa150income.h"
#include "module/calc/fields/sa150topslicing.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_topslicing {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// GainsTable columns.
constexpr std::int32_t kGain = GainsTable::kGain, kYears = GainsTable::kNumberOfYears,
                       kSlice = GainsTable::kGainOverTheYears;

// Where a source holds a policy's years and its gain.
struct TPolicyFields {
  std::int32_t Years, Gain;
};

// SA100 boxes 12.1/12.2, 12.3/12.5, 12.6/12.8 and SA106 page 2's 6.6/6.8.
constexpr TPolicyFields kAnnuities{SA100::kBox12_1, SA100::kBox12_2}, kInsurance{SA100::kBox12_3, SA100::kBox12_5},
    kLifeInsurance{SA100::kBox12_6, SA100::kBox12_8}, kForeign{SA106Page2::kBox6_6, SA106Page2::kBox6_8};

// DivideCurrency takes the divisor first: a gain of 10,000 over 5 years gives a slice of 2,000.
// The years must not be 0 here, which AddPolicy makes sure of before it calls.
void AddGainsTableRow(TExpandingGroup& gains, TSingleGroup& source, TPolicyFields fields) {
  TSingleGroup& row = *gains.GetRow(gains.AddRow());
  const Amount gain = source.GetNumber(fields.Gain);
  const Amount years = source.GetNumber(fields.Years);
  SetCalculatedNumber(row, kGain, false, gain);
  SetCalculatedNumber(row, kYears, false, years);
  SetCalculatedNumber(row, kSlice, false, DivideCurrency(years, gain));
}

// A policy counts only with both its years and its gain above 0.
void AddPolicy(TExpandingGroup& gains, TSingleGroup& source, TPolicyFields fields) {
  if (source.GetNumber(fields.Years) > 0 && source.GetNumber(fields.Gain) > 0) AddGainsTableRow(gains, source, fields);
}

// The rows of a gains worksheet that lists more than one policy, while the
// page it totals into holds a gain (and no negative years).
void AddWorksheetPolicies(TExpandingGroup& gains, TExpandingGroup& worksheet, TSingleGroup& page,
                          TPolicyFields pageFields, TPolicyFields rowFields) {
  // A worksheet with a single filled row adds nothing here, as its policy is taken from the page's
  // own boxes.
  if (worksheet.CountChangedRows() <= 1) return;
  // Years of 0 on the page are let through: AddPolicy then passes over the page's total, and the
  // worksheet's rows stand for it with their own years.
  if (page.GetNumber(pageFields.Years) < 0 || page.GetNumber(pageFields.Gain) <= 0) return;
  // Each row goes through AddPolicy again, so a row without years or without a gain leaves no line
  // in the gains table.
  for (std::int32_t i = 0; i < worksheet.GetRowCount(); ++i) AddPolicy(gains, *worksheet.GetRow(i), rowFields);
}

void RebuildGainsTable(const TRet2003Forms& f) {
  TExpandingGroup& gains = *f.GainsTable;
  TSingleGroup& sa100 = *f.SA100;
  TSingleGroup& foreign = *f.SA106Page2;
  // The table keeps its rows between runs, so without this a recalculation would add the same
  // policies a second time.
  gains.SetRowCount(0);
  AddPolicy(gains, sa100, kAnnuities);
  AddPolicy(gains, sa100, kInsurance);
  AddPolicy(gains, sa100, kLifeInsurance);
  AddPolicy(gains, foreign, kForeign);
  AddWorksheetPolicies(gains, *f.SA100WSGainsAnnuitiesTable, sa100, kAnnuities,
                       {SA100WSGainsAnnuitiesTable::kNumberOfYears, SA100WSGainsAnnuitiesTable::kAmountOfGain});
  AddWorksheetPolicies(gains, *f.SA100WSGainsInsuranceTable, sa100, kInsurance,
                       {SA100WSGainsInsuranceTable::kNumberOfYears, SA100WSGainsInsuranceTable::kAmountOfGain});
  AddWorksheetPolicies(gains, *f.SA100WSGainsLifeInsuranceTable, sa100, kLifeInsurance,
                       {SA100WSGainsLifeInsuranceTable::kNumberOfYears, SA100WSGainsLifeInsuranceTable::kAmountOfGain});
  AddWorksheetPolicies(gains, *f.SA106WSLifeInsuranceTable, foreign, kForeign,
                       {SA106WSLifeInsuranceTable::kNumberOfYears, SA106WSLifeInsuranceTable::kAmountOfGain});
}

// Looks at the page's gains and not at the years. A gain entered without years therefore still
// leads to Calculate, though AddPolicy gives it no row.
bool HasPolicyGain(const TRet2003Forms& f) {
  return f.SA106Page2->GetNumber(kForeign.Gain) > 0 || f.SA100->GetNumber(kAnnuities.Gain) > 0 ||
         f.SA100->GetNumber(kInsurance.Gain) > 0 || f.SA100->GetNumber(kLifeInsurance.Gain) > 0;
}

// Holds references into the calculation and no figures of its own, so it must not outlive the
// calculation it was made from.
class TTopSlicing {
 public:
  explicit TTopSlicing(TCalculation& calc) : f_(calc.Forms), k_(calc.Constants), ts_(*calc.Forms.SA150TopSlicing) {}

  void Clear() {
    // The loops go by field number, so a field placed inside either run is cleared with it. The
    // fields between the two runs are left as they are.
    for (std::int32_t field = SA150TopSlicing::kTotalIncome;
         field <= SA150TopSlicing::kTaxAtTheHigherRateOnIncomeAboveTheLimit; ++field)
      Set(field, 0);
    for (std::int32_t field = SA150TopSlicing::kTotalOfTheGains; field <= SA150TopSlicing::kTopSlicingRelief; ++field)
      Set(field, 0);
    f_.GainsTable->SetRowCount(0);
  }

  // The order is fixed: Slices needs the allowances and the extended limit from the first step and
  // the rows from the second, and Relief compares the results of the first and the third.
  void Calculate() {
    IncomeAboveTheBasicRateLimit();
    RebuildGainsTable(f_);
    Slices();
    Relief();
  }

 private:
  // Every figure of the worksheet is at least 0.
  void Set(std::int32_t field, Amount value) { SetCalculatedNumber(ts_, field, false, NonNegativeCurrency(value)); }
  // Reads a figure back as the worksheet holds it, after Set has raised a negative one to 0. A
  // shortfall in one step is thus not carried into the next.
  Amount N(std::int32_t field) { return ts_.GetNumber(field); }
  Amount TaxAt(Amount value, Amount rate) { return RoundToPenny(MultiplyCurrency(value, rate)); }

  // The whole gains taxed on top of the other income: what lies above the
  // basic rate limit and its extensions, and the higher-rate tax on it.
  void IncomeAboveTheBasicRateLimit() {
    TSingleGroup& deductions = *f_.SA150DeductionsAllowances;
    TSingleGroup& allocating = *f_.SA150AllocatingIncome;
    Set(SA150TopSlicing::kTotalIncome, f_.SA150Income->GetNumber(SA150Income::kTotalIncome));
    Set(SA150TopSlicing::kEmploymentLumpSums, f_.SA150Income->GetNumber(SA150Income::kEmploymentIncomeFromLumpSumsAnd));
    Set(SA150TopSlicing::kChargeablePremiums, f_.SA105->GetNumber(SA105::kBox5_22));
    // SumRange adds up a run of neighbouring fields, so both parts must be written first, and a
    // field numbered between them would join the sum.
    Set(SA150TopSlicing::kLumpSumsAndChargeablePremiums,
        ts_.SumRange(SA150TopSlicing::kEmploymentLumpSums, SA150TopSlicing::kChargeablePremiums));
    Set(SA150TopSlicing::kTotalIncomeLessLumpSumsAnd,
        N(SA150TopSlicing::kTotalIncome) - N(SA150TopSlicing::kLumpSumsAndChargeablePremiums));
    Set(SA150TopSlicing::kAllowances, deductions.GetNumber(SA150DeductionsAllowances::kTotalDeductionsAndAllowances));
    Set(SA150TopSlicing::kGiftsOfSharesAndPropertyTo,
        deductions.GetNumber(SA150DeductionsAllowances::kGiftsOfSharesAndPropertyTo));
    // Gifts of shares and property are taken out of the allowances here, and both the whole-gain
    // and the slice calculation deduct this reduced figure.
    Set(SA150TopSlicing::kAllowancesLessGiftsToCharities,
        N(SA150TopSlicing::kAllowances) - N(SA150TopSlicing::kGiftsOfSharesAndPropertyTo));
    Set(SA150TopSlicing::kIncomeLessAllowances,
        N(SA150TopSlicing::kTotalIncomeLessLumpSumsAnd) - N(SA150TopSlicing::kAllowancesLessGiftsToCharities));
    Set(SA150TopSlicing::kBasicRateLimit, k_.BasicRateLimit);
    Set(SA150TopSlicing::kCorrespondingDeficiencyRelief,
        allocating.GetNumber(SA150AllocatingIncome::kCorrespondingDeficiencyRelief));
    Set(SA150TopSlicing::kPensionPayments,
        allocating.GetNumber(SA150AllocatingIncome::kPensionPaymentsExtendingTheBasicRate));
    Set(SA150TopSlicing::kBasicRateLimitAsExtended,
        ts_.SumRange(SA150TopSlicing::kBasicRateLimit, SA150TopSlicing::kPensionPayments));
    // With a total income of 44,000, no lump sums, allowances of 4,615 and a limit of 29,900
    // without extensions, 39,385 is left after allowances and 9,485 lies above the limit.
    Set(SA150TopSlicing::kIncomeAboveTheBasicRateLimit,
        N(SA150TopSlicing::kIncomeLessAllowances) - N(SA150TopSlicing::kBasicRateLimitAsExtended));
    Set(SA150TopSlicing::kTaxAtTheHigherRateOnIncomeAboveTheLimit,
        TaxAt(N(SA150TopSlicing::kIncomeAboveTheBasicRateLimit), k_.HigherRate));
  }

  // The income with one slice of each gain in place of the whole gains.
  void Slices() {
    TExpandingGroup& gains = *f_.GainsTable;
    Set(SA150TopSlicing::kTotalOfTheGains, gains.SumColumn(kGain));
    Set(SA150TopSlicing::kTotalOfTheSlices, gains.SumColumn(kSlice));
    // The slices go in before the gains come out, because a difference below 0 is stored as 0.
    // With an income of 9,000, gains of 10,000 and slices of 2,000 this order gives 1,000; the
    // other would give 2,000.
    Set(SA150TopSlicing::kIncomeWithTheSlicesInPlace,
        ts_.SumList({SA150TopSlicing::kTotalIncomeLessLumpSumsAnd, SA150TopSlicing::kTotalOfTheSlices}));
    Set(SA150TopSlicing::kIncomeWithTheSlicesLessThe,
        N(SA150TopSlicing::kIncomeWithTheSlicesInPlace) - N(SA150TopSlicing::kTotalOfTheGains));
    Set(SA150TopSlicing::kLessTheAllowancesLeft,
        N(SA150TopSlicing::kIncomeWithTheSlicesLessThe) - N(SA150TopSlicing::kAllowancesLessGiftsToCharities));
    Set(SA150TopSlicing::kSlicesAboveTheBasicRateLimit,
        N(SA150TopSlicing::kLessTheAllowancesLeft) - N(SA150TopSlicing::kBasicRateLimitAsExtended));
    // The ratio stands in for the number of years when policies differ: gains of 10,000 over 5
    // years and 6,000 over 2 make 16,000 over slices of 5,000, which is 3.2.
    Set(SA150TopSlicing::kGainsOverSlices,
        DivideCurrency(N(SA150TopSlicing::kTotalOfTheSlices), N(SA150TopSlicing::kTotalOfTheGains)));
    // TaxAt serves here as a multiplication rounded to the penny, with the ratio as its rate. In
    // the example of 44,000 with one gain of 10,000 over 5 years, the slice leaves 1,485 above the
    // limit, and 5 times that is 7,425.
    Set(SA150TopSlicing::kSlicesAboveTheLimitTimesGains,
        TaxAt(N(SA150TopSlicing::kSlicesAboveTheBasicRateLimit), N(SA150TopSlicing::kGainsOverSlices)));
    Set(SA150TopSlicing::kTaxAtTheHigherRateOnThatFigure,
        TaxAt(N(SA150TopSlicing::kSlicesAboveTheLimitTimesGains), k_.HigherRate));
  }

  void Relief() {
    // No relief is due when the slices, scaled up, reach further above the limit than the whole
    // gains do. With a total income of 45,000 in the same example, 12,425 stands against 10,485.
    // The zeros are written out so that no figures of an earlier run remain.
    if (N(SA150TopSlicing::kIncomeAboveTheBasicRateLimit) < N(SA150TopSlicing::kSlicesAboveTheLimitTimesGains)) {
      for (std::int32_t field = SA150TopSlicing::kHigherRateTaxOnTheGains; field <= SA150TopSlicing::kTopSlicingRelief;
           ++field)
        Set(field, 0);
      return;
    }
    // Both taxes are at the higher rate, so this is the higher-rate tax on the income that slicing
    // brings below the limit: 9,485 less 7,425, or 2,060, in the example of 44,000. That income
    // still bears the basic rate, which is taken off below to leave the relief.
    Set(SA150TopSlicing::kHigherRateTaxOnTheGains, N(SA150TopSlicing::kTaxAtTheHigherRateOnIncomeAboveTheLimit) -
                                                       N(SA150TopSlicing::kTaxAtTheHigherRateOnThatFigure));
    Set(SA150TopSlicing::kIncomeAboveTheLimitLessThat,
        N(SA150TopSlicing::kIncomeAboveTheBasicRateLimit) - N(SA150TopSlicing::kSlicesAboveTheLimitTimesGains));
    Set(SA150TopSlicing::kTaxAtTheBasicRateOn, TaxAt(N(SA150TopSlicing::kIncomeAboveTheLimitLessThat), k_.BasicRate));
    Set(SA150TopSlicing::kTopSlicingRelief,
        N(SA150TopSlicing::kHigherRateTaxOnTheGains) - N(SA150TopSlicing::kTaxAtTheBasicRateOn));
  }

  const TRet2003Forms& f_;
  const T2003TaxConstants& k_;
  TSingleGroup& ts_;
};

}  // namespace calc_topslicing
}  // namespace

void CalculateTopSlicingRelief(TCalculation& calc) {
  using namespace calc_topslicing;
  TTopSlicing worksheet(calc);
  if (HasPolicyGain(calc.Forms)) {
    worksheet.Calculate();
  } else {
    worksheet.Clear();
  }
}
