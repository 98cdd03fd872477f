// The employment working sheets and pages: mileage allowance, company car
// and fuel, lump sums, the ministers' lower-paid rule and the checklist.
#include <gtest/gtest.h>

#include "base/daycount.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/carbenefit.h"
#include "module/calc/employmentpages.h"
#include "module/calc/employmentsheets.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Dates are held in amount fields as a day count, so the count is scaled like any other whole
// number.
Amount Date(std::int64_t year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

class EmploymentPagesTest : public ::testing::Test {
 protected:
  EmploymentPagesTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  // The calculation works on the live forms: values entered after it is built are seen by the
  // steps run with it, as the lump sums test relies on.
  TCalculation Calculation() { return {client, client.Forms(), *client.TaxConstants()}; }

  // A new copy of each form, at the same copy number.
  static TSingleGroup& AddCopy(TMultiForm& form) { return static_cast<TSingleGroup&>(*form.AppendCopy(0)); }
  // CalculateEmployment pairs the page with its mileage, lump sum and benefits sheets by copy
  // number and raises when one is absent, so all four forms grow together. Only the page is
  // returned; a test fetches a sheet with GetCopy.
  TSingleGroup& AddEmployment() {
    AddCopy(*Forms().IR124);
    AddCopy(*Forms().IR204);
    AddCopy(*Forms().SA101WS);
    return AddCopy(*Forms().SA101);
  }
  // The availability table needs a copy at the same number as the car, since it holds that car's
  // periods.
  TSingleGroup& AddCar() {
    Forms().IR203CarAvailability->AppendCopy(0);
    return AddCopy(*Forms().IR203);
  }
  void RunCarBenefit() {
    TCalculation calc = Calculation();
    CalculateCarBenefit(calc);
  }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

TEST_F(EmploymentPagesTest, MileageAllowanceAndItsBoxOnTheEmploymentPage) {
  struct Case {
    Amount received;
    Amount difference, taxable, relief;
  };
  // 12,000 miles at 0.40 then 0.25 approve 4,000.00 + 500.00.
  const Case cases[] = {
      {3000 * kPound, 1500 * kPound, 0, 1500 * kPound},
      {5000 * kPound, 500 * kPound, 500 * kPound, 0},
      {4500 * kPound, 0, 0, 0},
  };
  TSingleGroup& page = AddEmployment();
  TSingleGroup& sheet = static_cast<TSingleGroup&>(*Forms().IR124->GetCopy(0));
  sheet.SetNumber(0, 12000 * kPound);
  // The same sheet and page serve all the cases, so a result also has to replace the one before
  // it: the relief of 1,500.00 from the first case must be back at 0 in the second.
  for (const Case& c : cases) {
    sheet.SetNumber(8, c.received);
    TCalculation calc = Calculation();
    // The sheet has to be worked out before the page, which takes its boxes from it.
    MileageAllowanceStep(calc);
    CalculateEmployment(calc);
    EXPECT_EQ(sheet.GetNumber(1), 10000 * kPound);
    EXPECT_EQ(sheet.GetNumber(3), 4000 * kPound);
    EXPECT_EQ(sheet.GetNumber(4), 2000 * kPound);
    EXPECT_EQ(sheet.GetNumber(6), 500 * kPound);
    EXPECT_EQ(sheet.GetNumber(7), 4500 * kPound);
    // The difference carries no sign. 3,000.00 received against 4,500.00 gives 1,500.00 of relief,
    // 5,000.00 gives 500.00 taxable, and the side decides which box of the page is filled.
    EXPECT_EQ(sheet.GetNumber(9), c.difference) << c.received;
    EXPECT_EQ(page.GetNumber(11), c.taxable) << c.received;
    EXPECT_EQ(page.GetNumber(25), c.relief) << c.received;
  }
}

TEST_F(EmploymentPagesTest, MileageChoiceWithoutARateLeavesTheAmount) {
  TSingleGroup& sheet = AddCopy(*Forms().IR124);
  sheet.SetNumber(0, 8000 * kPound);
  sheet.SetNumber(3, 123 * kPound);
  sheet.SetChoice(0, 4);
  CalculateMileageAllowance(*Forms().IR124, *client.TaxConstants());
  // Choice 4 has no rate, so the typed 123.00 stands. The miles above 10,000 are still worked out,
  // and are 0 for 8,000.
  EXPECT_EQ(sheet.GetNumber(3), 123 * kPound);
  EXPECT_EQ(sheet.GetNumber(4), 0);
  sheet.SetChoice(0, 3);  // the lower rate, 0.20
  CalculateMileageAllowance(*Forms().IR124, *client.TaxConstants());
  // 8,000 miles × 0.20.
  EXPECT_EQ(sheet.GetNumber(3), 1600 * kPound);
}

TEST_F(EmploymentPagesTest, CarPercentagesAndFuelCharge) {
  struct Case {
    char letter;
    std::uint8_t kind;  // 1 CO2 figure, 2 since 1998 without one, 3 before 1998
    std::int32_t co2, cc;
    std::int32_t co2Percent, sizePercent, applies, fuelCharge;
  };
  // The CO2 percentage is held between 15 and 35: 140 g/km gives (140 - 90) div 5 = 10 and is
  // raised to 15, 300 g/km gives 42 and is cut to 35. The engine bands include their upper end, so
  // 2,000 cc still has 25% and 2,001 cc has 35%.
  const Case cases[] = {
      {'P', 1, 167, 1800, 15, 0, 15, 2850},                                        // (167 - 90) div 5 is 15, not 15.4
      {'P', 1, 240, 1800, 30, 0, 30, 2850}, {'P', 1, 300, 1800, 35, 0, 35, 2850},  // the upper limit
      {'D', 1, 165, 1200, 18, 0, 18, 2850},  // the diesel floor; D has no low band charge
      {'P', 2, 0, 2000, 0, 25, 25, 2850},   {'P', 2, 0, 2001, 0, 35, 35, 4200},
      {'H', 1, 140, 1000, 15, 0, 12, 2240},  // gas: 2 off, then 1 more for 126 .. 144 g/km
      {'P', 3, 0, 2500, 0, 0, 32, 4200},     // before 1998: 15, 22, 32 by band
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.letter << " kind " << int(c.kind) << " " << c.co2 << " g/km " << c.cc);
    // Each case has a client of its own, so no percentage or charge of an earlier car can be left
    // in the fields checked.
    ret2003test::ReturnClient fresh;
    fresh.client->BeginCalculation();
    const TRet2003Forms& forms = fresh.client->Forms();
    forms.IR203CarAvailability->AppendCopy(0);
    auto& car = static_cast<TSingleGroup&>(*forms.IR203->AppendCopy(0));
    // The fuel letter is stored as its character code in a choice field.
    car.SetChoice(2, static_cast<std::uint8_t>(c.letter));
    car.SetChoice(1, c.kind);
    car.SetChoice(0, 1);  // available all year
    car.SetChoice(6, 1);  // fuel provided
    car.SetNumber(10, c.co2 * kPound);
    car.SetNumber(0, c.cc * kPound);
    car.SetNumber(3, 10000 * kPound);
    TCalculation calc{*fresh.client, forms, *fresh.client->TaxConstants()};
    CalculateCarBenefit(calc);
    EXPECT_EQ(car.GetNumber(11), c.co2Percent * kPound);
    // At most one of the two percentages is filled. A car from before 1998 fills neither, and its
    // 32% shows only in field 19.
    EXPECT_EQ(car.GetNumber(12), c.sizePercent * kPound);
    EXPECT_EQ(car.GetNumber(19), c.applies * kPound);
    EXPECT_EQ(car.GetNumber(20), c.applies * 100 * kPound);  // of a 10,000.00 car
    EXPECT_EQ(car.GetNumber(21), 0);
    // With no unavailable days nothing comes off, so the final car and fuel charges equal the full
    // ones in fields 20 and 26.
    EXPECT_EQ(car.GetNumber(25), c.applies * 100 * kPound);
    EXPECT_EQ(car.GetNumber(26), c.fuelCharge * kPound);
    EXPECT_EQ(car.GetNumber(29), c.fuelCharge * kPound);
  }
}

TEST_F(EmploymentPagesTest, UnavailableDaysAddTheListedPeriodsToTheDaysOutsideTheDates) {
  TSingleGroup& car = AddCar();
  car.SetChoice(2, 'P');
  car.SetChoice(1, 1);
  car.SetNumber(10, 167 * kPound);
  car.SetNumber(3, 10000 * kPound);
  car.SetChoice(0, 2);  // not available all year
  car.SetNumber(1, Date(2002, 10, 6));
  auto& periods = static_cast<TExpandingGroup&>(*Forms().IR203CarAvailability->GetCopy(0));
  TSingleGroup& period = *periods.GetRow(periods.AddRow());
  period.SetNumber(0, Date(2003, 1, 1));
  period.SetNumber(1, Date(2003, 1, 30));
  RunCarBenefit();
  // Both end dates count: 1 to 30 January is 30 days.
  EXPECT_EQ(period.GetNumber(2), 30 * kPound);
  EXPECT_EQ(car.GetNumber(30), 30 * kPound);
  EXPECT_EQ(car.GetNumber(21), 213 * kPound);  // 183 before 6 October, and January's 30
  // 1,500.00 × 0.5836 (213 / 365) for the days without the car.
  EXPECT_EQ(car.GetNumber(22), 87540 * kPound / 100);
  // The rest of the year's charge, 1,500.00 - 875.40.
  EXPECT_EQ(car.GetNumber(23), 62460 * kPound / 100);

  car.SetNumber(1, Date(2002, 4, 5));  // first available before the year
  RunCarBenefit();
  // The January period is still in the table here, yet the count is 0 and the full charge stands.
  EXPECT_EQ(car.GetNumber(21), 0);
  EXPECT_EQ(car.GetNumber(23), 1500 * kPound);

  car.SetNumber(1, Date(2002, 10, 6));
  car.SetChoice(0, 1);  // available all year after all
  RunCarBenefit();
  // The choice outweighs both the October date and the listed period, which are still filled in.
  EXPECT_EQ(car.GetNumber(21), 0);

  // Never more than the year: most of it outside the dates and all of it listed.
  car.SetChoice(0, 2);
  car.SetNumber(1, Date(2003, 4, 1));
  period.SetNumber(0, Date(2002, 4, 6));
  period.SetNumber(1, Date(2003, 4, 5));
  RunCarBenefit();
  // 360 days before 1 April 2003 and 365 listed days would make 725; the count stops at 365, so
  // the charge falls to 0 and not below.
  EXPECT_EQ(car.GetNumber(21), 365 * kPound);
  EXPECT_EQ(car.GetNumber(23), 0);
}

TEST_F(EmploymentPagesTest, EmploymentPageTakesTheCarsLinkedToItOnly) {
  TSingleGroup& first = AddEmployment();
  TSingleGroup& second = AddEmployment();
  TSingleGroup& car = AddCar();
  car.SetChoice(2, 'P');
  car.SetChoice(1, 1);
  car.SetChoice(6, 1);
  car.SetNumber(10, 167 * kPound);
  car.SetNumber(0, 1800 * kPound);
  car.SetNumber(3, 10000 * kPound);
  second.LinkGroup(&car);
  TCalculation calc = Calculation();
  // The car sheets come first, because the employment page adds up the finished charges of its
  // linked cars.
  CalculateCarBenefit(calc);
  CalculateEmployment(calc);
  EXPECT_EQ(first.GetNumber(13), 0);
  EXPECT_EQ(second.GetNumber(13), 1500 * kPound);
  EXPECT_EQ(second.GetNumber(15), 2850 * kPound);
}

TEST_F(EmploymentPagesTest, LumpSumsForeignServiceReduction) {
  TSingleGroup& page = AddEmployment();
  TSingleGroup& sheet = static_cast<TSingleGroup&>(*Forms().IR204->GetCopy(0));
  sheet.SetNumber(0, 50000 * kPound);  // A
  sheet.SetNumber(2, 30000 * kPound);  // C, the exemption
  sheet.SetNumber(4, 1000 * kPound);   // E
  sheet.SetNumber(13, 10000 * kPound);
  sheet.SetNumber(17, 6 * kPound);  // months of foreign service
  TCalculation calc = Calculation();
  LumpSumsStep(calc);
  // Without service months there is nothing to divide by, and the reduction is 0 instead of an
  // error.
  EXPECT_EQ(sheet.GetNumber(18), 0) << "no whole service months";

  sheet.SetNumber(16, 24 * kPound);
  LumpSumsStep(calc);
  CalculateEmployment(calc);
  EXPECT_EQ(sheet.GetNumber(3), 20000 * kPound);
  // 10,000.00 × 6 / 24 months.
  EXPECT_EQ(sheet.GetNumber(18), 2500 * kPound);
  EXPECT_EQ(sheet.GetNumber(8), 3500 * kPound);    // E + H
  EXPECT_EQ(sheet.GetNumber(11), 16500 * kPound);  // D - I
  EXPECT_EQ(sheet.GetNumber(12), 3500 * kPound);
  EXPECT_EQ(page.GetNumber(22), 16500 * kPound);
  EXPECT_EQ(page.GetNumber(24), 2500 * kPound);
}

TEST_F(EmploymentPagesTest, MinistersLowerPaidRuleIncludesTheThreshold) {
  struct Case {
    Amount income;
    std::uint8_t ticked;
    Amount taxable;
  };
  // The 300.00 of field 10 comes off only when the income is not above 8,500.00 and the box is not
  // ticked. The second case is just over the threshold.
  const Case cases[] = {
      {8500 * kPound, 0, 8200 * kPound},  // at the threshold: home expenses come off
      {8500 * kPound + 100, 0, 8500 * kPound + 100},
      {8500 * kPound, 1, 8500 * kPound},
  };
  AddCopy(*Forms().IR124M);
  AddCopy(*Forms().IR204M);
  TSingleGroup& benefits = AddCopy(*Forms().SA101MWS);
  TSingleGroup& page = AddCopy(*Forms().SA101M);
  benefits.SetNumber(10, 300 * kPound);
  for (const Case& c : cases) {
    page.SetNumber(1, c.income);
    page.SetChoice(1, c.ticked);
    TCalculation calc = Calculation();
    MinistersWorksheetStep(calc);
    CalculateMinisters(calc);
    EXPECT_EQ(page.GetNumber(23), c.taxable) << c.income << " ticked " << int(c.ticked);
  }
}

TEST_F(EmploymentPagesTest, ParliamentMemberOfficeTickAndExpenses) {
  AddCopy(*Forms().IR204MP);
  TSingleGroup& page = AddCopy(*Forms().SA101MP);
  page.SetText(5, "Minister of State");
  page.SetNumber(26, 100 * kPound);
  page.SetNumber(28, 50 * kPound);
  TCalculation calc = Calculation();
  ParliamentMemberStep(calc);
  EXPECT_EQ(page.GetChoice(0), 1);
  // 100.00 + 50.00.
  EXPECT_EQ(page.GetNumber(22), 150 * kPound);
  page.SetText(5, "");
  ParliamentMemberStep(calc);
  // The tick follows the office text both ways, so clearing the text removes a tick set by the
  // earlier run.
  EXPECT_EQ(page.GetChoice(0), 0);
}

TEST_F(EmploymentPagesTest, AMissingCompanionCopyLeavesTheCalculation) {
  AddCopy(*Forms().SA101);
  AddCopy(*Forms().IR124);
  TCalculation calc = Calculation();
  // The page and its mileage sheet exist, but the lump sum and benefits sheets have no copy 0. The
  // step has to raise and not carry on with part of the figures.
  EXPECT_ANY_THROW(CalculateEmployment(calc));
}

}  // namespace
