// The tax-parameter record: the figures the calculation depends on most and
// the relations between fields that the calculation relies on.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "base/daycount.h"
#include "module/calc/taxconstants.h"

namespace {

const T2003TaxConstants& k = ModuleTaxConstants();

Amount Pounds(std::int64_t pounds, std::int64_t pence = 0) { return pounds * kAmountScale + pence * 100; }

std::string IsoDate(double dayCount) {
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  DateOfDayCount(static_cast<std::int64_t>(dayCount), year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), month, day);
  return text;
}

TEST(TaxConstantsTest, KeyFiguresOfTheYear) {
  EXPECT_EQ(k.PersonalAllowance, Pounds(4615));
  EXPECT_EQ(k.PeriodEnd, 37716.0);
  EXPECT_EQ(k.LloydsTaxDivisors, (std::array<std::uint8_t, 7>{9, 9, 4, 4, 4, 10, 9}));
  EXPECT_EQ(k.TaxYear, 2003);
  EXPECT_EQ(k.DaysInYear, 365);
  EXPECT_EQ(k.EngineSizeCap, 2000);
}

// The largest Class 4 contribution is the main rate on the band between the
// lower profits limit and the year's upper profits limit of 30,420.00.
TEST(TaxConstantsTest, Class4MaximumIsTheMainRateOnTheWholeBand) {
  const Amount band = Pounds(30420) - k.Class4LowerProfitsLimit;
  EXPECT_EQ(MultiplyCurrency(band, k.Class4Rate), k.Class4MaximumContributions);
  EXPECT_EQ(k.Class4MaximumContributions, Pounds(1806, 35));
}

TEST(TaxConstantsTest, BandsAndAllowancesAgree) {
  // The basic rate band is a width: it starts at 1,920.01 and ends at 29,900.00.
  EXPECT_EQ(k.StartingRateBand + k.BasicRateBand, k.BasicRateLimit);
  EXPECT_EQ(k.PersonalAllowance + k.AgeAdditionAged65, Pounds(6100));
  EXPECT_EQ(k.PersonalAllowance + k.AgeAdditionAged75, Pounds(6370));
  EXPECT_EQ(k.MarriedAllowanceMinimumHalf * 2, k.MarriedAllowanceMinimum);
  EXPECT_EQ(k.ChildrensTaxCreditHalf * 2, k.ChildrensTaxCredit);
  EXPECT_EQ(k.AnnualExemptAmount, k.CapitalGainsExemption);
  EXPECT_EQ(k.MaintenanceReliefLimit, k.MarriedAllowanceMinimum);
  EXPECT_EQ(k.MaintenanceDeductionLimit, k.MarriedAllowanceMinimum);
}

TEST(TaxConstantsTest, DatesAreTheCalendarDays) {
  EXPECT_EQ(k.PeriodEndText, IsoDate(k.PeriodEnd));
  EXPECT_EQ(IsoDate(k.PeriodEnd), "2003-04-05");
  EXPECT_EQ(IsoDate(k.PeriodStart), "2002-04-06");
  EXPECT_EQ(k.PeriodEnd - k.PeriodStart + 1, k.DaysInYear);
  // The first and last months of the published indexation table.
  EXPECT_EQ(IsoDate(k.IndexationStart), "1982-03-01");
  EXPECT_EQ(IsoDate(k.IndexationEnd), "1998-03-31");
}

}  // namespace
