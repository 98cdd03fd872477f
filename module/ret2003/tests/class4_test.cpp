// Class 4 National Insurance over several businesses: the table of
// businesses, the working sheet's contributions with their upper limit, and
// which business page receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/class4.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// SA103: 74 taxable profit, 75 adjustment for class 4, 76 adjustments
// (3.95), 77 contributions (3.96); choice 9 the exception (3.94).
// SA104: 20 taxable profit, 21 adjustments (4.24), 22 contributions (4.25);
// choice 0 the exception (4.23).
// SA103L: 88 profit, 89 adjustments (3L.93), 90 contributions (3L.94).

class Class4Test : public ::testing::Test {
 protected:
  // Runs after the members are set up, so client already refers to the fixture's client when the
  // calculation is begun.
  Class4Test() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  // Appends a page and enters the figures the class 4 step takes from it. Tests keep the returned
  // reference while they append further pages, so an existing copy has to stay where it is when
  // another is added.
  TSingleGroup& SelfEmployment(Amount profit, Amount adjustment = 0) {
    auto& page = static_cast<TSingleGroup&>(*Forms().SA103->AppendCopy(0));
    page.SetNumber(74, profit);
    page.SetNumber(75, adjustment);
    return page;
  }
  TSingleGroup& Partnership(Amount profit) {
    auto& page = static_cast<TSingleGroup&>(*Forms().SA104->AppendCopy(0));
    page.SetNumber(20, profit);
    return page;
  }
  // Builds a new calculation over the same client each time. The results stay on the forms, which
  // is what lets a test run the step twice and compare.
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateClass4NIC(calculation);
  }
  // The sheet's fields as the tests use them: 0 the profits of the table together, 1 the user's
  // own adjustment, 2 the profits after it, 3 the threshold, 4 the chargeable part and 5 the
  // contributions.
  Amount Sheet(std::int32_t field) { return Forms().IR220->GetNumber(field); }
  std::vector<std::string> BusinessNames() {
    std::vector<std::string> names;
    TExpandingGroup& table = *Forms().BusinessesTable;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) names.push_back(table.GetRow(i)->GetText(0));
    return names;
  }

  // client refers into fixture, so fixture has to be declared, and thereby constructed, first.
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

TEST_F(Class4Test, TwoSelfEmploymentsShareOneThresholdAndTheFirstPageTakesTheContributions) {
  TSingleGroup& first = SelfEmployment(Pounds(10000));
  first.SetText(0, "Bakery");
  TSingleGroup& second = SelfEmployment(Pounds(5000));
  second.SetText(0, "Courier");
  Run();
  EXPECT_EQ(BusinessNames(), (std::vector<std::string>{"Bakery", "Courier"}));
  EXPECT_EQ(Sheet(0), Pounds(15000));
  EXPECT_EQ(Sheet(3), Pounds(4615));
  EXPECT_EQ(Sheet(4), Pounds(10385));
  // 15,000.00 - 4,615.00 is 10,385.00, and 7% of that is 726.95. A threshold for each business
  // would leave 5,385.00 + 385.00 and give 403.90.
  EXPECT_EQ(Sheet(5), Pounds(726, 95));
  EXPECT_EQ(first.GetNumber(77), Pounds(726, 95));
  EXPECT_EQ(second.GetNumber(77), 0);

  // A second run rebuilds the table rather than adding to it.
  Run();
  EXPECT_EQ(Forms().BusinessesTable->GetRowCount(), 2);
  EXPECT_EQ(first.GetNumber(77), Pounds(726, 95));
}

TEST_F(Class4Test, ContributionsStopAtTheMaximum) {
  SelfEmployment(Pounds(40000));
  Run();
  // The limit acts on the contributions and not on the chargeable profits, which still show
  // 40,000.00 - 4,615.00 in full. The maximum equals 7% of 25,805.00.
  EXPECT_EQ(Sheet(4), Pounds(35385));
  EXPECT_EQ(Sheet(5), Pounds(1806, 35));  // not 2,476.95
}

TEST_F(Class4Test, AdjustmentsAndTheUsersOwnAdjustmentReduceTheChargeableProfits) {
  // Change of basis 1,000.00 and other adjustments 500.00 on 12,000.00; the
  // user takes a further 385.00 off on the sheet.
  TSingleGroup& page = SelfEmployment(Pounds(12000), Pounds(500));
  page.SetNumber(64, Pounds(1000));
  Forms().IR220->SetNumber(1, Pounds(385));
  Run();
  TSingleGroup& row = *Forms().BusinessesTable->GetRow(0);
  EXPECT_EQ(row.GetNumber(3), Pounds(1500));
  EXPECT_EQ(row.GetNumber(4), Pounds(10500));
  // 10,500.00 - 385.00: the user's figure comes off the sheet's total and leaves the business's
  // own row alone.
  EXPECT_EQ(Sheet(2), Pounds(10115));
  EXPECT_EQ(Sheet(5), Pounds(385));  // 5,500.00 × 7%
  // The page receives only the 500.00 of field 75; neither the change of basis nor the user's
  // 385.00 is in it.
  EXPECT_EQ(page.GetNumber(76), Pounds(500));
}

TEST_F(Class4Test, AnExceptedFirstBusinessPassesTheContributionsToTheNext) {
  TSingleGroup& first = SelfEmployment(Pounds(10000), Pounds(30));
  first.SetChoice(9, 1);
  TSingleGroup& second = SelfEmployment(Pounds(5000), Pounds(20));
  Run();
  EXPECT_EQ(first.GetNumber(76), 0);
  EXPECT_EQ(first.GetNumber(77), 0);
  // The adjustments move along with the contributions, 30.00 + 20.00. The excepted profit still
  // counts: 15,000.00 - 50.00 - 4,615.00 is the 10,335.00 charged.
  EXPECT_EQ(second.GetNumber(76), Pounds(50));
  EXPECT_EQ(second.GetNumber(77), Pounds(723, 45));  // 10,335.00 × 7%
}

TEST_F(Class4Test, BelowTheThresholdEveryPageGetsTheAdjustmentsAndNoContributions) {
  TSingleGroup& first = SelfEmployment(Pounds(3000), Pounds(50));
  TSingleGroup& second = SelfEmployment(Pounds(1000), Pounds(25));
  Run();
  // 4,000.00 - 75.00 is 3,925.00, which is below 4,615.00; the result stops at 0 and does not go
  // negative.
  EXPECT_EQ(Sheet(4), 0);
  EXPECT_EQ(Sheet(5), 0);
  for (TSingleGroup* page : {&first, &second}) {
    EXPECT_EQ(page->GetNumber(76), Pounds(75));
    EXPECT_EQ(page->GetNumber(77), 0);
  }
}

TEST_F(Class4Test, AnUnusedLloydsPageIsLeftAlone) {
  SelfEmployment(Pounds(10000));
  Run();
  TSingleGroup& lloyds = *Forms().SA103L;
  EXPECT_EQ(BusinessNames().size(), 1u);
  // Looks at the flag because a value of 0 reads the same whether the step stored it or not.
  for (std::int32_t field : {89, 90}) EXPECT_EQ(lloyds.GetNumberFlags(field) & ffCalculated, 0) << field;
}

TEST_F(Class4Test, LloydsProfitJoinsTheTableButASelfEmploymentTakesTheContributions) {
  SelfEmployment(Pounds(6000));
  TSingleGroup& lloyds = *Forms().SA103L;
  lloyds.SetNumber(88, Pounds(4000));
  lloyds.SetNumber(91, Pounds(15));
  Run();
  EXPECT_EQ(BusinessNames(), (std::vector<std::string>{"", "Lloyds"}));
  EXPECT_EQ(Forms().BusinessesTable->GetRow(1)->GetNumber(2), Pounds(15));
  // 6,000.00 + 4,000.00 - 15.00: the amount in field 91 reaches the total through the Lloyds row
  // of the table.
  EXPECT_EQ(Sheet(0), Pounds(9985));
  EXPECT_EQ(lloyds.GetNumber(89), 0);
  EXPECT_EQ(lloyds.GetNumber(90), 0);
}

TEST_F(Class4Test, LloydsAloneTakesTheContributionsBeforeAPartnership) {
  TSingleGroup& lloyds = *Forms().SA103L;
  lloyds.SetNumber(88, Pounds(10000));
  TSingleGroup& partnership = Partnership(Pounds(1000));
  Run();
  EXPECT_EQ(BusinessNames(), (std::vector<std::string>{"Lloyds", "Partnership 1"}));
  // Both profits are charged together, 11,000.00 - 4,615.00, though only one page receives the
  // result.
  EXPECT_EQ(lloyds.GetNumber(90), Pounds(446, 95));  // 6,385.00 × 7%
  EXPECT_EQ(partnership.GetNumber(22), 0);
}

TEST_F(Class4Test, WithOnlyPartnershipsTheFirstOneNotExceptedTakesTheContributions) {
  TSingleGroup& excepted = Partnership(Pounds(2000));
  excepted.SetChoice(0, 1);
  TSingleGroup& second = Partnership(Pounds(10000));
  TSingleGroup& third = Partnership(Pounds(3000));
  Run();
  // The numbers in the names count the excepted copy too.
  EXPECT_EQ(BusinessNames(), (std::vector<std::string>{"Partnership 1", "Partnership 2", "Partnership 3"}));
  EXPECT_EQ(excepted.GetNumber(22), 0);
  EXPECT_EQ(second.GetNumber(22), Pounds(726, 95));  // 10,385.00 × 7%: the excepted profit counts
  EXPECT_EQ(third.GetNumber(22), 0);
}

}  // namespace
