// The self-employment, Lloyd's, partnership and property steps on a
// return's own pages: turnover limits, two sets of accounts, the Class 4
// exception by date of birth, relief by deduction, the short and full
// partnership page, and the property page's totals and checklist indicator.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/class4exception.h"
#include "module/calc/landproperty.h"
#include "module/calc/lloyds.h"
#include "module/calc/partnership.h"
#include "module/calc/selfemployment.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Runs one calculation step at a time over a return's pages and reads back the fields it wrote. A
// test fills fields by index, passes the step to Run and checks the page, its table rows or the
// checklist. Values stay between runs, so a second run in a test starts from what the first one
// left, and a new page copy is taken where a fresh start matters. Dates are amounts as well: Day
// turns a day count into one by multiplying it by kAmountScale.
constexpr Amount Day(std::int32_t dayCount) { return dayCount * kAmountScale; }

class BusinessPagesTest : public ::testing::Test {
 protected:
  BusinessPagesTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  TCalculation Calculation() { return TCalculation{client, client.Forms(), *client.TaxConstants()}; }
  TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }
  // The step takes its calculation by reference, so it needs a named object; a new one is made for
  // each run over the same client.
  void Run(void (*step)(TCalculation&)) {
    TCalculation calculation = Calculation();
    step(calculation);
  }

  ret2003test::ReturnClient fixture;
  // Bound to the client inside the fixture, which therefore has to be declared first.
  TRet2003Client& client = *fixture.client;
};

TEST_F(BusinessPagesTest, SmallTurnoverLimitIsThePeriodsShareRoundedUpToThePound) {
  struct Case {
    std::int32_t days;  // accounting period end − start
    Amount limit;
  } const cases[] = {
      {183, Pounds(7562)},   // 184 / 365 = 0.5041 → 7,561.50
      {364, Pounds(15000)},  // a whole year
      {0, Pounds(1)},        // no period: the box keeps what it had
  };
  for (const Case& c : cases) {
    TSingleGroup& page = NewCopy(*Forms().SA103);
    // One pound put in beforehand tells a box left alone from one cleared, which the case without
    // a period relies on.
    page.SetNumber(181, Pounds(1));
    page.SetNumber(97, Day(37352));
    // The last day belongs to the period: 183 days from start to end make 184 days, and 364 make a
    // full 365.
    page.SetNumber(98, Day(37352 + c.days));
    Run(CalculateSelfEmployment);
    EXPECT_EQ(page.GetNumber(181), c.limit) << c.days;
  }
}

TEST_F(BusinessPagesTest, ThreeLineAccountsAboveTheLimitStillShowTheTurnover) {
  TSingleGroup& page = NewCopy(*Forms().SA103);
  page.SetNumber(97, Day(37352));
  page.SetNumber(98, Day(37352 + 183));
  page.SetChoice(18, 1);
  page.SetNumber(185, Pounds(1000));
  // 7,562 is the limit for this 184-day period. Turnover at the limit leaves number 13 at 0, one
  // pound more is shown in full, and the net is worked out either way: 7,562 less 1,000 of
  // expenses is 6,562.
  for (auto [turnover, shown] : {std::pair{Pounds(7562), Amount{0}}, std::pair{Pounds(7563), Pounds(7563)}}) {
    page.SetNumber(183, turnover);
    Run(CalculateSelfEmployment);
    EXPECT_EQ(page.GetNumber(13), shown);
    EXPECT_EQ(page.GetNumber(12), turnover - Pounds(1000));  // box 3.26
  }
}

TEST_F(BusinessPagesTest, NetResultAddsTheSecondSetOfAccountsOnlyWhenThereIsOne) {
  TSingleGroup& page = NewCopy(*Forms().SA103);
  page.SetNumber(183, Pounds(1000));
  page.SetNumber(23, Pounds(200));
  // The second set of accounts is filled in but not yet declared, so the first run must leave it
  // out.
  page.SetNumber(184, Pounds(500));
  page.SetNumber(129, Pounds(100));

  Run(CalculateSelfEmployment);
  EXPECT_EQ(page.GetNumber(58), Pounds(800));
  EXPECT_EQ(page.GetNumber(65), Pounds(800));  // taxable profit from the first set
  EXPECT_EQ(page.GetNumber(155), 0);

  // Choice 15 declares the second set. Its own net is 500 - 100 = 400, and number 58 becomes 800 +
  // 400.
  page.SetChoice(15, 1);
  Run(CalculateSelfEmployment);
  EXPECT_EQ(page.GetNumber(163), Pounds(400));
  EXPECT_EQ(page.GetNumber(58), Pounds(1200));
}

TEST_F(BusinessPagesTest, LossesBroughtForwardLeaveTheLossCarried) {
  TSingleGroup& page = NewCopy(*Forms().SA103);
  page.SetNumber(183, Pounds(300));
  // Only 300 of the 500 can be used against the result, so 200 is carried on in number 66. The 40
  // of number 63 is added after the losses and is taxed in full.
  page.SetNumber(61, Pounds(500));  // more than the result
  page.SetNumber(63, Pounds(40));
  Run(CalculateSelfEmployment);
  EXPECT_EQ(page.GetNumber(65), Pounds(40));
  EXPECT_EQ(page.GetNumber(66), Pounds(200));
}

TEST_F(BusinessPagesTest, Class4ExceptionFollowsThePensionAgeOfTheGender) {
  constexpr std::uint8_t kBefore = 2;  // a value no run writes, to see a box left alone
  // Born before the date ticks the box, born after it clears it, and born on the day leaves it as
  // it was. Without a gender there is no date to compare with, so the box is left alone as well;
  // without a date of birth it is cleared.
  struct Case {
    const char* who;
    std::uint8_t gender;
    std::int32_t born;
    std::uint8_t box;
  } const cases[] = {
      {"woman born 5 April 1942", 1, 15436, 1},
      {"woman born 6 April 1942", 1, 15437, kBefore},
      {"woman born 7 April 1942", 1, 15438, 0},
      {"man born 5 April 1937", 2, 13610, 1},
      {"man born 6 April 1937", 2, 13611, kBefore},
      {"man born 6 April 1942", 2, 15437, 0},
      {"no date of birth", 1, 0, 0},
      {"no gender", 0, 15436, kBefore},
  };
  TSingleGroup& info = *Forms().SAInfo;
  TSingleGroup& lloyds = *Forms().SA103L;
  for (const Case& c : cases) {
    info.SetChoice(3, c.gender);
    info.SetNumber(2, Day(c.born));
    // The same page serves all the cases, so the marker is put back before each run.
    lloyds.SetChoice(0, kBefore);
    Run(CalculateLloyds);
    EXPECT_EQ(lloyds.GetChoice(0), c.box) << c.who;
  }
}

TEST_F(BusinessPagesTest, LloydsProfitDeductsForeignTaxOnlyWhenReliefIsByDeduction) {
  TSingleGroup& g = *Forms().SA103L;
  g.SetNumber(1, Pounds(900));   // net interest, grossed up by a quarter
  g.SetNumber(35, Pounds(100));  // foreign tax
  g.SetNumber(73, Pounds(50));
  g.SetText(6, "12345");
  // By deduction, the 100 and the 50 of number 73 make 150 and bring 1,225 down to 1,075.
  // Otherwise the profit stays whole.
  for (auto [byDeduction, deducted] : {std::pair{1, Pounds(150)}, std::pair{0, Amount{0}}}) {
    g.SetChoice(1, byDeduction);
    Run(CalculateLloyds);
    EXPECT_EQ(g.GetNumber(2), Pounds(225));
    EXPECT_EQ(g.GetNumber(80), Pounds(1225));  // 900 + 225 + 100 foreign
    EXPECT_EQ(g.GetNumber(84), deducted);
    EXPECT_EQ(g.GetNumber(88), Pounds(1225) - deducted);
    EXPECT_EQ(g.GetNumber(79), 0);
  }
  EXPECT_EQ(g.GetChoice(3), 1);
  EXPECT_EQ(Forms().SAChecklist->GetChoice(15), 1);
}

TEST_F(BusinessPagesTest, LloydsLossCarriesTheForeignTax) {
  TSingleGroup& g = *Forms().SA103L;
  // Outgoings of 700 against receipts of 200 give a loss of 500 in number 79. The foreign tax of
  // 30 raises it to 530, and the 100 set against other income leaves 430 to carry forward.
  g.SetNumber(60, Pounds(700));
  g.SetNumber(15, Pounds(200));
  g.SetNumber(73, Pounds(30));
  g.SetNumber(85, Pounds(100));
  Run(CalculateLloyds);
  EXPECT_EQ(g.GetNumber(79), Pounds(500));
  EXPECT_EQ(g.GetNumber(83), Pounds(530));
  EXPECT_EQ(g.GetNumber(87), Pounds(430));
  EXPECT_EQ(g.GetNumber(80), 0);
  EXPECT_EQ(Forms().SAChecklist->GetChoice(15), 0);
}

TEST_F(BusinessPagesTest, PartnershipShortPageTakesTheTaxedIncomeIntoBox470) {
  TSingleGroup& g = NewCopy(*Forms().SA104);
  g.SetNumber(4, Pounds(2000));
  g.SetNumber(86, Pounds(300));
  Run(CalculatePartnership);
  EXPECT_EQ(g.GetNumber(11), Pounds(2000));
  EXPECT_EQ(g.GetChoice(11), 2);
  EXPECT_EQ(g.GetNumber(23), Pounds(300));
  EXPECT_EQ(g.GetNumber(24), Pounds(2000));
  EXPECT_EQ(g.GetChoice(2), 1);  // trading section
  EXPECT_EQ(g.GetChoice(3), 1);  // taxed income section
  EXPECT_EQ(g.GetChoice(5), 0);

  // One entry that only the full page has turns choice 11 from 2 (short) to 1 (full). The 300 now
  // shows in number 69 as well, and number 23 becomes 300 - 100 = 200.
  g.SetNumber(70, Pounds(100));  // a full-page entry
  Run(CalculatePartnership);
  EXPECT_EQ(g.GetChoice(11), 1);
  EXPECT_EQ(g.GetNumber(69), Pounds(300));
  EXPECT_EQ(g.GetNumber(23), Pounds(200));
}

TEST_F(BusinessPagesTest, PartnershipLossGoesToBox414) {
  TSingleGroup& g = NewCopy(*Forms().SA104);
  // 100 less 400 is a loss of 300, which goes to number 12. The 50 of number 10 is not set against
  // it and stands alone as the profit in number 11.
  g.SetNumber(4, Pounds(100));
  g.SetNumber(7, Pounds(400));
  g.SetNumber(10, Pounds(50));
  Run(CalculatePartnership);
  EXPECT_EQ(g.GetNumber(11), Pounds(50));
  EXPECT_EQ(g.GetNumber(12), Pounds(300));
}

TEST_F(BusinessPagesTest, EmptyPropertyPageComputesNothingAndClearsTheIndicator) {
  // Ticked beforehand, so that the step is seen to clear it and not merely to leave it.
  Forms().SAChecklist->SetChoice(16, 1);
  Run(CalculateLandAndProperty);
  EXPECT_EQ(Forms().SAChecklist->GetChoice(16), 0);
  EXPECT_TRUE(Forms().SA105->IsEmpty());
}

TEST_F(BusinessPagesTest, PropertyTablesFillTheirRowsAndThePage) {
  TExpandingGroup& furnished = *Forms().SA105FurnishedTable;
  TSingleGroup& holiday = *furnished.GetRow(furnished.AddRow());
  holiday.SetNumber(0, Pounds(5000));
  holiday.SetNumber(1, Pounds(1000));
  holiday.SetNumber(2, Pounds(500));
  TExpandingGroup& other = *Forms().SA105OtherRentalsTable;
  TSingleGroup& let = *other.GetRow(other.AddRow());
  let.SetNumber(0, Pounds(2000));
  let.SetNumber(4, Pounds(800));
  TSingleGroup& noRent = *other.GetRow(other.AddRow());
  // A row with an expense but no rent: its 100 still counts in the page's expenses (800 + 100 =
  // 900), while its number 1 becomes unavailable.
  noRent.SetNumber(5, Pounds(100));

  Run(CalculateLandAndProperty);
  TSingleGroup& g = *Forms().SA105;
  EXPECT_EQ(holiday.GetNumber(7), Pounds(1500));
  // 5,000 less expenses of 1,500 is 3,500. With rents of 2,000 that makes 5,500, and taking off
  // 900 leaves 4,600.
  EXPECT_EQ(g.GetNumber(8), Pounds(3500));
  EXPECT_EQ(g.GetNumber(13), Pounds(3500));
  EXPECT_EQ(g.GetNumber(23), Pounds(5500));  // holiday profit + rents
  EXPECT_EQ(g.GetNumber(30), Pounds(900));
  EXPECT_EQ(g.GetNumber(43), Pounds(4600));
  EXPECT_EQ(let.GetNumberFlags(1) & ffUnavailable, 0);
  EXPECT_NE(noRent.GetNumberFlags(1) & ffUnavailable, 0);
  EXPECT_EQ(g.GetChoice(1), 1);
  for (std::int32_t indicator : {16, 86, 87}) EXPECT_EQ(Forms().SAChecklist->GetChoice(indicator), 1) << indicator;
}

}  // namespace
