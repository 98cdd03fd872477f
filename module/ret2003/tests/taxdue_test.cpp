// The tax due on income, the married couple's allowance, the children's tax
// credit and the start of the relief worksheet, over a return's client whose
// worksheets of income and bands are filled in by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/daycount.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/marriedallowance.h"
#include "module/calc/reliefadjustments.h"
#include "module/calc/sa100common.h"
#include "module/calc/stepslots.h"
#include "module/calc/steptable.h"
#include "module/calc/taxconstants.h"
#include "module/calc/taxdue.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// An amount from its figure (pounds and pence, up to four decimals).
Amount M(double figure) { return std::llround(figure * kAmountScale); }

// SA100 numbers and choices of question 16.
constexpr std::int32_t kYourBirth = 122, kSpouseBirth = 123, kMarriage = 124, kPreviousWife = 125, kChildBirth = 127,
                       kPartYear = 82, kClaimed = 83;
// Indexes of choices, numbered apart from the SA100 numbers above. In kToWife and kToYou a 1
// stands for half of the minimum allowance and a 2 for all of it.
constexpr std::int32_t kToWife = 32, kToYou = 34, kOwnChild = 36, kAllYear = 37, kHigherIncome = 38, kShare = 40;
// SAInfo.
constexpr std::int32_t kStatus = 1, kInfoBirth = 2;
// A gender choice of 0 means that none was given, and no allowance is then passed to the reliefs.
constexpr std::uint8_t kFemale = 1, kMale = 2;

// Short accessors name the worksheets that the steps hand on to one another: allocated income
// feeds the tax due, the tax due's higher rate bands feed the taper of the children's credit, and
// the allowance and the credit both end in the relief worksheet. A test may start at any link by
// writing the worksheet before it by hand, but has to run the later steps in that order.
class TaxDueTest : public ::testing::Test {
 protected:
  TaxDueTest() { client.BeginCalculation(); }

  const TRet2003Forms& F() { return client.Forms(); }
  TSingleGroup& SA100() { return *F().SA100; }
  TSingleGroup& AI() { return *F().SA150AllocatingIncome; }
  TSingleGroup& TD() { return *F().SA150TaxDueOnIncome; }
  TSingleGroup& MA() { return *F().SA150MarriedAllowance; }
  TSingleGroup& CTC() { return *F().SA150ChildrensTaxCredit; }
  TSingleGroup& RA() { return *F().SA150ReliefAdjustments; }

  // The step is a template argument, so each named runner below is one line. Each run gets a new
  // TCalculation over the same client, so worksheet figures persist between runs while the
  // calculation object does not.
  template <void (*Step)(TCalculation&)>
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    Step(calculation);
  }
  void RunTaxDue() { Run<CalculateTaxDueOnIncome>(); }
  void RunAllowances() { Run<CalculateMarriedAllowanceAndChildrensTaxCredit>(); }
  void RunReliefs() { Run<CalculateReliefAdjustments>(); }

  // Both ends are included: 0 to 16 gives seventeen values.
  std::vector<Amount> Fields(TSingleGroup& group, std::int32_t first, std::int32_t last) {
    std::vector<Amount> values;
    for (std::int32_t i = first; i <= last; ++i) values.push_back(group.GetNumber(i));
    return values;
  }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

// --- tax due on income --------------------------------------------------

TEST_F(TaxDueTest, SalaryOf30000UnderSixtyFiveIsTaxedAtTheStartingAndBasicRates) {
  // 30,000.00 less the personal allowance of 4,615.00: 1,920.00 in the
  // starting rate band, the rest at the basic rate.
  AI().SetNumber(8, M(1920));
  AI().SetNumber(10, M(23465));
  // The two bands add up to 25,385.00, which is 30,000.00 less 4,615.00. At 10% and 22% they give
  // 192.00 and 5,162.30, and field 16 their sum of 5,354.30.
  RunTaxDue();
  EXPECT_EQ(TD().GetNumber(0), M(1920));
  EXPECT_EQ(TD().GetNumber(1), M(192));
  EXPECT_EQ(TD().GetNumber(2), M(23465));
  EXPECT_EQ(TD().GetNumber(3), M(5162.30));
  EXPECT_EQ(TD().GetNumber(16), M(5354.30));
}

// Several kinds of allocated income share a band, so fields 10, 31, 36 and 38 all end in band 2 at
// 22%. A client is made for each case because income left from the case before would add to the
// totals.
TEST_F(TaxDueTest, EachBandTakesItsAllocatedIncomeAndRate) {
  struct Case {
    std::int32_t allocated;  // the SA150AllocatingIncome field
    std::int32_t band;       // the TD income field; its tax is the next
    double tax;              // on 1,000.00
  };
  const Case cases[] = {
      {8, 0, 100},  {29, 0, 100},  {10, 2, 220},  {31, 2, 220},  {36, 2, 220},
      {38, 2, 220}, {11, 4, 400},  {32, 4, 400},  {39, 4, 400},  {15, 6, 100},
      {17, 8, 200}, {18, 10, 400}, {22, 12, 100}, {24, 12, 100}, {25, 14, 325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allocated);
    ret2003test::ReturnClient other;
    other.client->BeginCalculation();
    other.client->Forms().SA150AllocatingIncome->SetNumber(c.allocated, M(1000));
    TCalculation calculation{*other.client, other.client->Forms(), *other.client->TaxConstants()};
    CalculateTaxDueOnIncome(calculation);
    TSingleGroup& td = *other.client->Forms().SA150TaxDueOnIncome;
    EXPECT_EQ(td.GetNumber(c.band), M(1000));
    EXPECT_EQ(td.GetNumber(c.band + 1), M(c.tax));
    EXPECT_EQ(td.GetNumber(16), M(c.tax));
    // The range covers the incomes and the taxes of all eight bands. For field 10 it has to be
    // 1,000.00 + 220.00, and income counted in a second band as well would raise it.
    EXPECT_EQ(td.SumRange(0, 15), M(1000 + c.tax)) << "nothing in another band";
  }
}

TEST_F(TaxDueTest, TaxIsRoundedHalfAPennyAwayAndNegativeIncomeIsTaxedAsItStands) {
  AI().SetNumber(10, M(10.75));  // 2.365 at 22%
  AI().SetNumber(15, M(-100));
  AI().SetNumber(25, M(0.02));  // 0.0065 at 32.5%
  RunTaxDue();
  EXPECT_EQ(TD().GetNumber(3), M(2.37));
  EXPECT_EQ(TD().GetNumber(6), M(-100));
  EXPECT_EQ(TD().GetNumber(7), M(-10));
  EXPECT_EQ(TD().GetNumber(15), M(0.01));
  EXPECT_EQ(TD().GetNumber(16), M(2.37 - 10 + 0.01));
}

// --- married couple's allowance -----------------------------------------

TEST_F(TaxDueTest, FullAllowanceFollowsTheEarliestDateOfBirthOrMarriage) {
  struct Case {
    const char* name;
    Amount yours, spouse, marriage;
    double full;
  };
  const Case cases[] = {
      {"born 1 May 1930, no spouse's date", DateAmount(1930, 5, 1), 0, 0, 5465},
      {"born 5 April 1928", DateAmount(1928, 4, 5), 0, 0, 5535},
      {"born 6 April 1928", DateAmount(1928, 4, 6), 0, 0, 5465},
      {"born 5 April 1935", DateAmount(1935, 4, 5), 0, 0, 5465},
      {"the older spouse counts", DateAmount(1936, 1, 1), DateAmount(1927, 1, 1), 0, 5535},
      {"both born after 5 April 1935", DateAmount(1936, 1, 1), DateAmount(1937, 1, 1), 0, 0},
      {"no date at all", 0, 0, 0, 0},
      {"a marriage before 6 April 1928", DateAmount(1936, 1, 1), DateAmount(1937, 1, 1), DateAmount(1928, 1, 1), 5535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is shared by the cases, so all three dates are written each time and a 0 clears
    // the one left by the case before.
    SA100().SetNumber(kYourBirth, c.yours);
    SA100().SetNumber(kSpouseBirth, c.spouse);
    SA100().SetNumber(kMarriage, c.marriage);
    RunAllowances();
    EXPECT_EQ(MA().GetNumber(0), M(c.full));
    // Without a marriage in the year or a transfer the whole allowance is
    // what is left, the minimum when there is one at all.
    EXPECT_EQ(MA().GetNumber(5), c.full > 0 ? M(c.full) : 0);
    EXPECT_EQ(MA().GetNumber(16), MA().GetNumber(5));
  }
}

TEST_F(TaxDueTest, OneSpouseTooYoungAndTheOtherDateEmptyClearsTheAllowance) {
  // Filled with 1.00 first, so that a field the step merely skips would not pass for a cleared
  // one.
  for (std::int32_t i = 0; i <= 16; ++i) MA().SetNumber(i, M(1));
  SA100().SetNumber(kSpouseBirth, DateAmount(1936, 6, 10));
  SA100().SetNumber(72, M(500));
  SA100().SetChoice(kToYou, 2);
  RunAllowances();
  EXPECT_EQ(Fields(MA(), 0, 16), std::vector<Amount>(17, 0));
  EXPECT_EQ(SA100().GetNumber(72), M(500)) << "the income boxes are left alone";
  EXPECT_EQ(SA100().GetNumber(kSpouseBirth), DateAmount(1936, 6, 10));
}

// The part of the reduction that the personal addition does not absorb comes off 5,465.00. With
// 4,000.00 against 1,485.00 that part is 2,515.00 and leaves 2,950.00. With 5,000.00 it is
// 3,515.00 and leaves 1,950.00, which is raised to the minimum of 2,110.00. A reduction below the
// addition counts as 0.
TEST_F(TaxDueTest, AgeReductionBeyondThePersonalAdditionReducesTheAllowanceToItsMinimum) {
  struct Case {
    double reduction, addition;  // SA150AgeAllowance fields 9 and 8
    double unused, reduced, allowance;
  };
  const Case cases[] = {
      {1000, 1485, 0, 5465, 5465},
      {4000, 1485, 2515, 2950, 2950},
      {5000, 1485, 3515, 1950, 2110},
  };
  SA100().SetNumber(kYourBirth, DateAmount(1930, 5, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduction);
    F().SA150AgeAllowance->SetNumber(9, M(c.reduction));
    F().SA150AgeAllowance->SetNumber(8, M(c.addition));
    RunAllowances();
    EXPECT_EQ(Fields(MA(), 1, 5),
              (std::vector<Amount>{M(c.reduction), M(c.addition), M(c.unused), M(c.reduced), M(c.allowance)}));
  }
}

// From 6 April to 20 August four months have passed. The worksheet multiplies first and divides
// after: 5,465.00 x 4 = 21,860.00, a twelfth of that is 1,821.6667, and 3,643.3333 remains. These
// lines keep four decimals and are not rounded to the penny.
TEST_F(TaxDueTest, MarriageInTheYearLosesATwelfthForEachMonthBeforeIt) {
  SA100().SetNumber(kYourBirth, DateAmount(1930, 5, 1));
  SA100().SetNumber(kMarriage, DateAmount(2002, 8, 20));
  RunAllowances();
  EXPECT_EQ(Fields(MA(), 5, 10), (std::vector<Amount>{M(5465), M(5465), M(4), M(21860), M(1821.6667), M(3643.3333)}));
  EXPECT_EQ(MA().GetNumber(16), M(3643.3333));

  // Half the minimum transferred to the wife goes the same way.
  SA100().SetChoice(kToWife, 1);
  RunAllowances();
  EXPECT_EQ(Fields(MA(), 11, 16),
            (std::vector<Amount>{M(1055), M(4), M(4220), M(351.6667), M(703.3333), M(3643.3333 - 703.3333)}));
}

// A tax month runs from the 6th to the 5th, so 5 May still counts as 0 and 6 May as 1. The most is
// 11, reached on 6 March and held to 5 April. A marriage outside the tax year, whether in 1990 or
// on 6 April 2003, costs no months.
TEST_F(TaxDueTest, MonthsBeforeMarriageStepOnTheSixthOfEachMonth) {
  const double start = ModuleTaxConstants().PeriodStart;
  const std::pair<Amount, int> cases[] = {
      {DateAmount(2002, 4, 6), 0},  {DateAmount(2002, 5, 5), 0}, {DateAmount(2002, 5, 6), 1},
      {DateAmount(2002, 6, 5), 1},  {DateAmount(2002, 6, 6), 2}, {DateAmount(2002, 12, 6), 8},
      {DateAmount(2003, 1, 5), 8},  {DateAmount(2003, 1, 6), 9}, {DateAmount(2003, 3, 6), 11},
      {DateAmount(2003, 4, 5), 11}, {DateAmount(2003, 4, 6), 0}, {DateAmount(1990, 8, 20), 0},
  };
  for (const auto& [marriage, months] : cases) {
    // DateAmount gives a day number scaled as an amount, and dividing by kAmountScale brings it
    // back to the plain days that PeriodStart is compared with. The months are returned as an
    // amount, hence M.
    EXPECT_EQ(MonthsBeforeMarriage(marriage / kAmountScale, start), M(months)) << marriage / kAmountScale;
  }
}

// One box at 1 moves 1,055.00 and at 2 moves 2,110.00, whichever spouse it belongs to. Where both
// are filled, as in 2 and 1, the transfer follows toYou and is 1,055.00.
TEST_F(TaxDueTest, TransferredMinimumByTheAllocationBoxes) {
  struct Case {
    std::uint8_t toWife, toYou;
    double transferred;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1055}, {0, 1, 1055}, {2, 0, 2110}, {0, 2, 2110}, {2, 1, 1055}};
  SA100().SetNumber(kYourBirth, DateAmount(1930, 5, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.toWife} << "/" << int{c.toYou});
    SA100().SetChoice(kToWife, c.toWife);
    SA100().SetChoice(kToYou, c.toYou);
    RunAllowances();
    EXPECT_EQ(MA().GetNumber(11), M(c.transferred));
    EXPECT_EQ(MA().GetNumber(12), 0) << "no marriage in the year";
    EXPECT_EQ(MA().GetNumber(15), M(c.transferred));
    EXPECT_EQ(MA().GetNumber(16), M(5465 - c.transferred));
  }
}

TEST_F(TaxDueTest, WhatIsLeftAfterTheTransferMayBeNegative) {
  // No dates: no allowance, yet all of the minimum is claimed.
  SA100().SetChoice(kToYou, 2);
  RunAllowances();
  // The allowance is 0 and the claim 2,110.00. The difference is kept with its sign, so code that
  // reads field 16 has to expect a negative figure.
  EXPECT_EQ(MA().GetNumber(5), 0);
  EXPECT_EQ(MA().GetNumber(16), M(-2110));
}

// The husband's birth date for this rule is read from SAInfo and not from the SA100: the first run
// has 1930 on the SA100 and still loses the four months. A previous wife born early enough, or his
// own date in SAInfo, restores the full 5,465.00.
TEST_F(TaxDueTest, HusbandMarriedAtTheStartOfTheYearKeepsTheWholeAllowanceLessTheTransfer) {
  SA100().SetNumber(kYourBirth, DateAmount(1930, 5, 1));
  SA100().SetNumber(kMarriage, DateAmount(2002, 8, 20));
  F().SAInfo->SetChoice(kStatus, 2);
  F().SAInfo->SetChoice(fields::SAInfo::kGenderChoice, kMale);
  RunAllowances();
  EXPECT_EQ(MA().GetNumber(16), M(3643.3333)) << "neither he nor a previous wife born before 1935";
  SA100().SetNumber(kPreviousWife, DateAmount(1933, 2, 1));
  RunAllowances();
  EXPECT_EQ(MA().GetNumber(16), M(5465));
  // Cleared so that the next result can be due to his own date of birth alone.
  SA100().SetNumber(kPreviousWife, 0);
  F().SAInfo->SetNumber(kInfoBirth, DateAmount(1930, 5, 1));
  RunAllowances();
  EXPECT_EQ(MA().GetNumber(16), M(5465));
  // The same dates with the other gender bring the reduced figure back, so the rule depends on
  // gender as well as on dates.
  F().SAInfo->SetChoice(fields::SAInfo::kGenderChoice, kFemale);
  RunAllowances();
  EXPECT_EQ(MA().GetNumber(16), M(3643.3333));
}

TEST_F(TaxDueTest, AnOverriddenAllowanceFlowsOnIntoTheLinesAfterIt) {
  SA100().SetNumber(kYourBirth, DateAmount(1930, 5, 1));
  SA100().SetNumber(kMarriage, DateAmount(2002, 8, 20));
  // The override is written as an entry, and the source is switched back before the run so that
  // the step's own writes count as calculated.
  client.SetChangeSource(kSourceEntry);
  MA().SetNumber(6, M(1200));
  MA().SetNumberFlagBits(6, -1, ofaOverride);
  client.SetChangeSource(kSourceCalculation);
  RunAllowances();
  EXPECT_EQ(MA().GetNumber(6), M(1200));
  // The typed 1,200.00 takes the place of 5,465.00 from here on: times 4 months is 4,800.00, a
  // twelfth of that is 400.00, and 800.00 is left.
  EXPECT_EQ(MA().GetNumber(8), M(4800));
  EXPECT_EQ(MA().GetNumber(10), M(800));
}

// --- children's tax credit ------------------------------------------------

class ChildrensTaxCreditTest : public TaxDueTest {
 protected:
  // Starts each test with a claim that earns the full 5,290.00: a child born in 1995, the
  // claimant's own, for the whole year. A test then changes just the answer it is about.
  ChildrensTaxCreditTest() {
    SA100().SetNumber(kChildBirth, DateAmount(1995, 1, 1));
    SA100().SetChoice(kOwnChild, 1);
    SA100().SetChoice(kAllYear, 1);
  }
};

// Both limits fall between 5 and 6 April. A child born by 5 April 1986 is too old, one born from 6
// April 2002 is born in the tax year and earns 10,490.00, and those between earn 5,290.00. An
// empty date earns nothing, although its 0 would sort before the rest.
TEST_F(ChildrensTaxCreditTest, CreditByTheChildsDateOfBirth) {
  struct Case {
    Amount born;
    double credit;
  };
  const Case cases[] = {
      {DateAmount(1986, 4, 5), 0},
      {DateAmount(1986, 4, 6), 5290},
      {DateAmount(2002, 4, 5), 5290},
      {DateAmount(2002, 4, 6), 10490},
      {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.born / kAmountScale);
    SA100().SetNumber(kChildBirth, c.born);
    RunAllowances();
    EXPECT_EQ(CTC().GetNumber(2), M(c.credit));
    // With no income at the higher rates the credit is given in full.
    EXPECT_EQ(CTC().GetNumber(4), 0);
    // Has to follow the allowances, since the relief worksheet takes the credit from the worksheet
    // they have just filled.
    RunReliefs();
    EXPECT_EQ(RA().GetNumber(7), M(c.credit));
  }
}

// Income in the three higher rate bands is 1,000.00 + 1,500.00 + 500.00 = 3,000.00. Two thirds of
// it, 2,000.00, comes off 5,290.00 and leaves 3,290.00.
TEST_F(ChildrensTaxCreditTest, IncomeAtTheHigherRatesTapersTheCreditByTwoThirdsOfIt) {
  TD().SetNumber(4, M(1000));
  TD().SetNumber(10, M(1500));
  TD().SetNumber(14, M(500));
  RunAllowances();
  EXPECT_EQ(Fields(CTC(), 0, 6), (std::vector<Amount>{M(3000), 0, M(5290), 0, M(5290), M(2000), M(3290)}));
  RunReliefs();
  EXPECT_EQ(RA().GetNumber(7), M(3290));

  // Tapered beyond the credit: nothing.
  TD().SetNumber(4, M(10000));
  RunAllowances();
  EXPECT_EQ(CTC().GetNumber(6), 0);
  RunReliefs();
  EXPECT_EQ(RA().GetNumber(7), 0);
}

// The share is read according to who had the higher income: with 1, a share of 2 gives all of the
// credit, and with 2 it takes a share of 4 to do so. A share of 3 is half, 2,645.00, either way.
// With no answer on income the share is not looked at.
TEST_F(ChildrensTaxCreditTest, TheCreditIsSharedByWhoHadTheHigherIncome) {
  struct Case {
    std::uint8_t higher, share;
    double shared;  // -1: left as it was
  };
  const Case cases[] = {
      {0, 2, 0}, {1, 2, 5290}, {1, 3, 2645}, {1, 4, 0}, {2, 3, 2645}, {2, 4, 5290}, {2, 2, -1}, {1, 1, -1},
  };
  // An odd amount placed in the field before each run tells a field the step left untouched from
  // one it set to 0.
  const Amount kEarlier = M(12.34);
  SA100().SetText(19, "Partner");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.higher} << "/" << int{c.share});
    CTC().SetNumber(3, kEarlier);
    SA100().SetChoice(kHigherIncome, c.higher);
    SA100().SetChoice(kShare, c.share);
    RunAllowances();
    const Amount expected = c.shared < 0 ? kEarlier : M(c.shared);
    EXPECT_EQ(CTC().GetNumber(3), expected);
    RunReliefs();
    EXPECT_EQ(RA().GetNumber(7), expected > 0 ? expected : M(5290));
  }
}

// The claimed 1,000.00 stands in field 1 and leaves the full credit at 0. The taper still applies
// to it: two thirds of 300.00 is 200.00, so 800.00 is given.
TEST_F(ChildrensTaxCreditTest, AClaimedAmountOrAPartYearShareReplacesTheFullCredit) {
  TD().SetNumber(4, M(300));  // a taper of 200.00
  SA100().SetNumber(kClaimed, M(1000));
  RunAllowances();
  EXPECT_EQ(Fields(CTC(), 1, 6), (std::vector<Amount>{M(1000), 0, 0, M(1000), M(200), M(800)}));

  // The claim is removed first, since the part-year figure is meant to be the one taken.
  SA100().SetNumber(kClaimed, 0);
  SA100().SetChoice(kAllYear, 0);
  SA100().SetNumber(kPartYear, M(2000));
  RunAllowances();
  EXPECT_EQ(Fields(CTC(), 1, 2), (std::vector<Amount>{0, M(2000)}));
}

TEST_F(ChildrensTaxCreditTest, NotOwnChildClearsTheCreditButKeepsTheHigherRateIncome) {
  TD().SetNumber(4, M(3000));
  RunAllowances();
  SA100().SetChoice(kOwnChild, 0);
  TD().SetNumber(4, M(9000));
  RunAllowances();
  EXPECT_EQ(CTC().GetNumber(0), M(3000));
  EXPECT_EQ(Fields(CTC(), 1, 6), std::vector<Amount>(6, 0));
}

// --- relief adjustments ---------------------------------------------------

TEST_F(TaxDueTest, MarriedAllowanceGivenByGender) {
  struct Case {
    const char* name;
    std::uint8_t gender;
    double left, transferKept, apportioned, allowance;  // MA 16, 15, 10, 5
    double given;
  };
  const Case cases[] = {
      {"woman given half the minimum", kFemale, 0, 1055, 0, 0, 1055},
      {"man, no marriage in the year", kMale, 0, 0, 0, 2110, 2110},
      {"man, what is left after the transfer", kMale, 3000, 1055, 3643.3333, 5465, 3000},
      {"man married in the year", kMale, -5, 0, 3643.3333, 5465, 3643.3333},
      {"woman with only the husband's figures", kFemale, 3000, 0, 3643.3333, 5465, 0},
      {"gender not given", 0, 3000, 1055, 3643.3333, 5465, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    F().SAInfo->SetChoice(fields::SAInfo::kGenderChoice, c.gender);
    MA().SetNumber(16, M(c.left));
    MA().SetNumber(15, M(c.transferKept));
    MA().SetNumber(10, M(c.apportioned));
    MA().SetNumber(5, M(c.allowance));
    RunReliefs();
    EXPECT_EQ(RA().GetNumber(4), M(c.given));
  }
}

TEST_F(TaxDueTest, ReliefsAreGatheredAndGivenAtTheirRates) {
  TD().SetNumber(16, M(5354.30));
  F().SA150TopSlicing->SetNumber(45, M(150));
  SA100().SetNumber(71, M(2110));    // maintenance
  SA100().SetNumber(72, M(1000));    // Venture Capital Trust
  SA100().SetNumber(73, M(500.05));  // Enterprise Investment Scheme
  SA100().SetNumber(76, M(-100));    // community investment, taken as it stands
  SA100().SetNumber(85, M(300));
  SA100().SetNumber(86, M(-40));  // made non-negative
  F().SA150QualifyingDistributions->SetNumber(5, M(75));
  F().SA150AllocatingIncome->SetNumber(35, M(1000.10));
  F().SA150NotionalTax->SetNumber(24, M(-20));
  F().SAInfo->SetChoice(fields::SAInfo::kGenderChoice, kMale);
  MA().SetNumber(5, M(2110));
  // Venture Capital Trust and Enterprise Investment Scheme make 1,500.05, and 20% of it is 300.01.
  // The 10% reliefs are 2,110.00 + 300.00 + 2,110.00 = 4,520.00, worth 452.00, and 22% of 1,000.10
  // is rounded to 220.02. Community investment keeps its sign and gives 5% of -100.00, -5.00.
  RunReliefs();
  EXPECT_EQ(Fields(RA(), 0, 13), (std::vector<Amount>{M(5354.30), M(150), M(1500.05), M(300.01), M(2110), M(300),
                                                      M(2110), 0, 0, M(4520), M(452), M(1000.10), M(220.02), M(-20)}));
  EXPECT_EQ(RA().GetNumber(16), M(75));
  EXPECT_EQ(RA().GetNumber(49), M(-100));
  EXPECT_EQ(RA().GetNumber(50), M(-5));
}

// The three steps in their slots: the tax due feeds the credit's taper and
// the credit the relief worksheet, in both passes.
TEST_F(TaxDueTest, StepsRunInTheirSlotsInBothPasses) {
  SA100().SetNumber(kChildBirth, DateAmount(2002, 9, 1));
  SA100().SetChoice(kOwnChild, 1);
  SA100().SetChoice(kAllYear, 1);
  for (bool secondPass : {false, true}) {
    SCOPED_TRACE(secondPass);
    // The income changes between the passes, so a second pass that kept the first one's figures
    // would fail. The first gives tax of 1,200.00 and a credit of 10,490.00 - 2,000.00 = 8,490.00,
    // the second 240.00 and 10,090.00.
    AI().SetNumber(11, secondPass ? M(600) : M(3000));
    TCalculation calculation{client, client.Forms(), *client.TaxConstants(), secondPass};
    // The range includes both named steps, as the checks read the results of the first and of the
    // last.
    RunSteps(CalculationSteps(), kStepTaxDueOnIncome, kStepReliefAdjustments, calculation);
    const double higher = secondPass ? 600 : 3000;
    EXPECT_EQ(TD().GetNumber(5), M(higher * 0.4));
    EXPECT_EQ(RA().GetNumber(0), M(higher * 0.4));
    EXPECT_EQ(RA().GetNumber(7), M(10490 - higher * 2 / 3));
  }
}

// From the employment page through the income, the allowances and the
// bands to the tax due and the relief worksheet.
TEST_F(TaxDueTest, SalaryOf30000FromTheEmploymentPageToTheReliefWorksheet) {
  // The pay is the one figure entered. The personal allowance and the split into bands, which the
  // first test of the tax due wrote by hand, now come from the steps before it, and the same
  // 5,354.30 has to result.
  static_cast<TSingleGroup&>(*F().SA101->AppendCopy(0)).SetNumber(2, M(30000));
  TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
  RunSteps(CalculationSteps(), kStepSA150Income, kStepReliefAdjustments, calculation);
  EXPECT_EQ(F().SA150Income->GetNumber(32), M(30000));
  EXPECT_EQ(F().SA150DeductionsAllowances->GetNumber(21), M(4615));
  EXPECT_EQ(TD().GetNumber(1), M(192));
  EXPECT_EQ(TD().GetNumber(3), M(5162.30));
  EXPECT_EQ(TD().GetNumber(16), M(5354.30));
  EXPECT_EQ(RA().GetNumber(0), M(5354.30));
}

}  // namespace
