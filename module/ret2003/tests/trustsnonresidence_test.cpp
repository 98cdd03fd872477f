// The trusts page (income grossed up at the rate it carries) and the
// non-residence page (days in the UK counted from the visits).
#include <gtest/gtest.h>

#include "base/daycount.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/nonresidence.h"
#include "module/calc/sa100common.h"
#include "module/calc/taxconstants.h"
#include "module/calc/trustspage.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// The tests fill a page, run its calculation step and check the fields the step writes, for trusts
// through CalculateTrusts and for non-residence through CalculateNonResidence. Both groups build
// on PageStepTest, which opens the calculation and supplies a TCalculation over the client's
// forms. The tests of the counting rules call CountDaysInUK directly through Count, so the
// residence answers play no part in them. Money, dates and day counts are all passed as Amounts,
// which is why a number of days is scaled here.
constexpr Amount Days(std::int64_t days) { return days * kAmountScale; }

class PageStepTest : public ::testing::Test {
 protected:
  PageStepTest() { client.BeginCalculation(); }

  const TRet2003Forms& F() { return client.Forms(); }
  // The result works on the client's own forms, so a test can keep one TCalculation, change boxes
  // and run the step again.
  TCalculation Calculation() { return {client, client.Forms(), *client.TaxConstants()}; }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

using TrustsTest = PageStepTest;

// The taxable amount is the income divided by one less the rate, and the tax is the difference. At
// 34%, 100.00 / 0.66 = 151.51515 becomes 151.5152, which leaves 51.5152 of tax. Bare numbers in
// the table are ten-thousandths, so 1515152 is 151.5152.
TEST_F(TrustsTest, IncomeIsGrossedUpToFourDecimalsAtTheRateOfItsLine) {
  struct Case {
    std::int32_t field;
    Amount income, taxPaid, taxable;
  };
  const Case cases[] = {
      {0, Pounds(66), Pounds(34), Pounds(100)},   // rate applicable to trusts
      {0, Pounds(100), 515152, 1515152},          // 151.5152, not rounded to pence
      {3, Pounds(78), Pounds(22), Pounds(100)},   // basic rate
      {15, Pounds(80), Pounds(20), Pounds(100)},  // lower rate
      {27, Pounds(90), Pounds(10), Pounds(100)},  // dividend rate
      {21, Pounds(1), 2821, 12821},               // 1.00 / 0.78 = 1.28205 → 1.2821
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    TSingleGroup& page = *F().SA107;
    // Removes the three amounts of the previous case, which the count of non-zero fields would
    // otherwise include.
    page.ClearNumberRange(0, 30);
    page.SetNumber(c.field, c.income);
    TCalculation calc = Calculation();
    CalculateTrusts(calc);
    EXPECT_EQ(page.GetNumber(c.field + 1), c.taxPaid);
    EXPECT_EQ(page.GetNumber(c.field + 2), c.taxable);
    // The count comes back on the Amount scale; the three are the income, its tax and its taxable
    // amount.
    EXPECT_EQ(page.CountNonZero(0, 30), Pounds(3));  // no other line touched
    EXPECT_EQ(F().SAChecklist->GetChoice(18), 1);
  }
}

TEST_F(TrustsTest, AnEmptyPageLeavesTheChecklistUnmarkedAndBox731AloneMarksIt) {
  TCalculation calc = Calculation();
  CalculateTrusts(calc);
  EXPECT_EQ(F().SA107->CountNonZero(0, 30), 0);
  // Running the step does not by itself set the mark, so the 1 after the second run comes from
  // field 30.
  EXPECT_EQ(F().SAChecklist->GetChoice(18), 0);
  F().SA107->SetNumber(30, Pounds(5));
  CalculateTrusts(calc);
  EXPECT_EQ(F().SAChecklist->GetChoice(18), 1);
}

class NonResidenceTest : public PageStepTest {
 protected:
  // Returns the new row so that a test can read its column 2 later. Tests hold these references
  // while adding more visits, so rows must stay where they are when the table grows.
  TSingleGroup& Visit(TExpandingGroup& table, Amount arrival, Amount departure) {
    TSingleGroup& row = *table.GetRow(table.AddRow());
    row.SetNumber(0, arrival);
    row.SetNumber(1, departure);
    return row;
  }
  Amount Count(TExpandingGroup& table) {
    // Besides returning the total, the count writes a visit's own days to column 2, so that column
    // is read after this call.
    return CountDaysInUK(table, client.TaxConstants()->DaysInYear, client.TaxConstants()->PeriodStart);
  }
};

TEST_F(NonResidenceTest, CountsEachDayBetweenArrivalAndDepartureOnce) {
  TExpandingGroup& visits = *F().SA109NumberOfDaysTable1;
  EXPECT_EQ(Count(visits), 0);
  TSingleGroup& first = Visit(visits, DateAmount(2002, 6, 1), DateAmount(2002, 6, 10));
  TSingleGroup& second = Visit(visits, DateAmount(2002, 6, 5), DateAmount(2002, 6, 15));
  // Arrival and departure days do not count: 2 to 9 June is 8 days and 6 to 14 June is 9. They
  // share 6 to 9 June, so the total is 8 + 9 - 4 = 13, while the rows keep their own figures.
  EXPECT_EQ(Count(visits), Days(13));  // 2 to 14 June, not 8 + 9
  EXPECT_EQ(first.GetNumber(2), Days(8));
  EXPECT_EQ(second.GetNumber(2), Days(9));

  TSingleGroup& overnight = Visit(visits, DateAmount(2002, 7, 1), DateAmount(2002, 7, 2));
  EXPECT_EQ(Count(visits), Days(13));
  EXPECT_EQ(overnight.GetNumber(2), 0);
  // A departure before the arrival counts nothing and keeps its column at 0.
  TSingleGroup& backwards = Visit(visits, DateAmount(2002, 8, 10), DateAmount(2002, 8, 1));
  EXPECT_EQ(Count(visits), Days(13));
  EXPECT_EQ(backwards.GetNumber(2), 0);
}

TEST_F(NonResidenceTest, IncompleteVisitsAndDaysOutsideTheYearAreNotCounted) {
  TExpandingGroup& visits = *F().SA109NumberOfDaysTable1;
  // A visit with either date at 0 is incomplete and is skipped, rather than 0 being taken as a
  // day.
  Visit(visits, DateAmount(2002, 6, 1), 0);
  Visit(visits, 0, DateAmount(2002, 6, 10));
  EXPECT_EQ(Count(visits), 0);

  // 1 to 10 April 2002: only 6 to 9 April lie in the year.
  TSingleGroup& early = Visit(visits, DateAmount(2002, 4, 1), DateAmount(2002, 4, 10));
  EXPECT_EQ(Count(visits), Days(4));
  // Column 2 is not cut to the year: it holds 2 to 9 April, 8 days, of which 4 reach the total.
  EXPECT_EQ(early.GetNumber(2), Days(8));
  // 1 April 2003 to 1 May 2003: 2 to 5 April 2003.
  Visit(visits, DateAmount(2003, 4, 1), DateAmount(2003, 5, 1));
  EXPECT_EQ(Count(visits), Days(8));
  // A visit across the whole year and beyond counts every day of it once.
  Visit(visits, DateAmount(1990, 1, 1), Pounds(900000000));
  // The 8 days already covered are not added again, and days outside the year are dropped however
  // distant the departure is.
  EXPECT_EQ(Count(visits), Days(365));
}

TEST_F(NonResidenceTest, OnlyANonResidentGetsDaysAndTheIndicator) {
  // Both tables are filled before the first run, so its zeros come from the missing answer and not
  // from missing visits.
  Visit(*F().SA109NumberOfDaysTable1, DateAmount(2002, 6, 1), DateAmount(2002, 6, 10));
  Visit(*F().SA109NumberOfDaysTable2, DateAmount(2002, 9, 1), DateAmount(2002, 9, 4));
  TCalculation calc = Calculation();
  CalculateNonResidence(calc);
  EXPECT_EQ(F().SA109->GetNumber(2), 0);
  EXPECT_EQ(F().SAInfo->GetChoice(7), 0);
  // Each answer is set alone and withdrawn at the end of its pass, which shows that it is enough
  // by itself.
  for (std::int32_t answer : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(answer);
    F().SA109->SetChoice(answer, 1);
    CalculateNonResidence(calc);
    EXPECT_EQ(F().SA109->GetNumber(2), Days(8));
    EXPECT_EQ(F().SA109->GetNumber(3), Days(2));
    EXPECT_EQ(F().SAInfo->GetChoice(7), 1);
    F().SA109->SetChoice(answer, 0);
  }
  F().SA109->SetChoice(4, 1);  // box 9.7 alone is no non-residence
  // The last pass left 8 and 2 days and the indicator at 1, so this run has to reset them.
  CalculateNonResidence(calc);
  EXPECT_EQ(F().SA109->GetNumber(2), 0);
  EXPECT_EQ(F().SA109->GetNumber(3), 0);
  EXPECT_EQ(F().SAInfo->GetChoice(7), 0);
}

}  // namespace
