// The SA150 income, deductions and allowances and the allocation of income
// to the rate bands, run on a return's own pages: employment copies, the
// age-related addition by date of birth and its taper, the non-resident's
// allowances, the grossing up of annual payments and Gift Aid, the second
// pass's pension payments and the bands taken kind by kind.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/daycount.h"
#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/sa150deductions.h"
#include "module/calc/sa150income.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Runs the income step and then the deductions step on a return's pages and checks the SA150
// groups they fill. Income comes first, since the taper of the age addition, the income after
// deductions and the rate bands all start from its totals. A test fills pages through the client's
// forms, calls Run and reads the groups back; tests that loop over cases keep the same return, so
// each Run has to replace what the last one wrote. Money and dates share one scaled integer type,
// which lets both sit in the same number fields.
constexpr Amount Pence(std::int64_t pence) { return pence * (kAmountScale / 100); }
// A date is its day count scaled like money, so neighbouring days differ by one kAmountScale.
Amount Date(std::int64_t year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }

// SA100 numbers.
constexpr std::int32_t kInterest = 2;      // box 10.1
constexpr std::int32_t kDividends = 18;    // box 10.17
constexpr std::int32_t kPension = 28;      // box 11.1
constexpr std::int32_t kBroughtBack = 62;  // box 14.4
constexpr std::int32_t kPersonalPension = 63;
constexpr std::int32_t kCarriedBack = 66;     // box 14.8
constexpr std::int32_t kAnnualPayments = 78;  // box 15.9
constexpr std::int32_t kGiftAid = 96;
constexpr std::int32_t kBirthReturn = 128;  // box 22.6
constexpr std::int32_t kBirthInfo = 2;      // SAInfo number

class SA150IncomeTest : public ::testing::Test {
 protected:
  SA150IncomeTest() { client.BeginCalculation(); }

  const TRet2003Forms& F() { return client.Forms(); }
  TSingleGroup& SA100() { return *F().SA100; }
  TSingleGroup& I() { return *F().SA150Income; }
  TSingleGroup& DA() { return *F().SA150DeductionsAllowances; }
  TSingleGroup& AA() { return *F().SA150AgeAllowance; }
  TSingleGroup& IAD() { return *F().SA150IncomeAfterDeductions; }
  TSingleGroup& AI() { return *F().SA150AllocatingIncome; }
  // The cast is unchecked, so pages must be a form whose copies are single groups.
  TSingleGroup& NewCopy(TMultiSingle& pages) { return static_cast<TSingleGroup&>(*pages.AppendCopy(0)); }

  // Both steps get the same TCalculation, so secondPass holds for the two alike.
  void Run(bool secondPass = false) {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants(), secondPass};
    CalculateSA150Income(calculation);
    CalculateSA150Deductions(calculation);
  }
  // The birth date stands both on the return and in SAInfo; setting the two together keeps them
  // from disagreeing.
  void Born(Amount date) {
    SA100().SetNumber(kBirthReturn, date);
    F().SAInfo->SetNumber(kBirthInfo, date);
  }

  ret2003test::ReturnClient fixture;
  // Must stay below fixture, from which it is initialised.
  TRet2003Client& client = *fixture.client;
};

TEST_F(SA150IncomeTest, EachEmploymentCopyCountsItsIncomeLessItsOwnDeductionsNeverBelowNothing) {
  TSingleGroup& job = NewCopy(*F().SA101);
  job.SetNumber(2, Pounds(10000));
  job.SetNumber(21, Pounds(500));
  job.SetNumber(24, Pounds(300));
  TSingleGroup& lossMaking = NewCopy(*F().SA101);  // expenses above pay: counts 0, takes nothing off the first
  lossMaking.SetNumber(3, Pounds(100));
  lossMaking.SetNumber(30, Pounds(900));
  TSingleGroup& msp = NewCopy(*F().SA101MSP);
  msp.SetNumber(8, Pounds(2000));
  msp.SetNumber(33, Pounds(100));
  msp.SetNumber(34, Pounds(700));  // not a deduction
  msp.SetNumber(35, Pounds(50));
  msp.SetNumber(29, Pounds(40));  // box L
  job.SetNumber(22, Pounds(60));
  Run();
  // The first job counts 10000 + 500 - 300 = 10200 and the MSP copy 2000 - 100 - 50 = 1850. If the
  // loss-making copy were not held at 0, its -800 would lower the total.
  EXPECT_EQ(I().GetNumber(0), Pounds(10200 + 1850));
  // Number 22 of the job and number 29 of the MSP copy are gathered apart from the pay: 60 + 40.
  EXPECT_EQ(I().GetNumber(1), Pounds(100));
  EXPECT_EQ(I().GetNumber(26), Pounds(12050));
  EXPECT_EQ(I().GetNumber(27), Pounds(100));
  EXPECT_EQ(I().GetNumber(32), Pounds(12150));
}

TEST_F(SA150IncomeTest, SplitSourcesAndTheirTotalsByKind) {
  TSingleGroup& lloyds = *F().SA103L;
  lloyds.SetNumber(88, Pounds(5000));  // 3L.91
  lloyds.SetNumber(26, Pounds(800));
  lloyds.SetNumber(33, Pounds(400));
  F().SA106Page2->SetNumber(7, Pounds(1000));  // 6.8
  F().SA106Page2->SetNumber(6, Pounds(22));    // 6.7: 100.00 grossed up at 22%
  SA100().SetNumber(kPension, Pounds(3000));
  SA100().SetNumber(40, Pounds(4000));  // 11.13 above the pensions: nothing
  SA100().SetNumber(kInterest, Pounds(70));
  Run();
  // Lloyd's income is split by kind: 800 and 400 are taken out of the 5000 and shown as 1200 in
  // number 5, leaving 3800 here.
  EXPECT_EQ(I().GetNumber(4), Pounds(3800));
  EXPECT_EQ(I().GetNumber(5), Pounds(1200));
  // 22 / 0.22 = 100 goes to number 14, and the rest of the 1000 stays here.
  EXPECT_EQ(I().GetNumber(11), Pounds(900));
  EXPECT_EQ(I().GetNumber(14), Pounds(100));
  // 3000 less 4000 is held at 0, so the excess does not reduce the other income.
  EXPECT_EQ(I().GetNumber(21), 0);
  EXPECT_EQ(I().GetNumber(26), Pounds(3800));
  EXPECT_EQ(I().GetNumber(27), Pounds(900));
  EXPECT_EQ(I().GetNumber(28), Pounds(70));
  EXPECT_EQ(I().GetNumber(30), Pounds(1200));
  EXPECT_EQ(I().GetNumber(31), Pounds(100));
  // The five totals by kind together: 3800 + 900 + 70 + 1200 + 100.
  EXPECT_EQ(I().GetNumber(32), Pounds(6070));
}

// The cases stand on both sides of each limit: born on 5 April 1928 the taxpayer is 75 on 5 April
// 2003, when the year ends, and born a day later still 74. The same holds for 65 and 1938. An
// empty date gives no addition.
TEST_F(SA150IncomeTest, AgeAdditionByDateOfBirth) {
  struct Case {
    Amount born;
    Amount addition;
  } const cases[] = {
      {Date(1928, 4, 5), Pounds(1755)},
      {Date(1928, 4, 6), Pounds(1485)},
      {Date(1938, 4, 5), Pounds(1485)},
      {Date(1938, 4, 6), 0},
      {0, 0},
  };
  for (const Case& c : cases) {
    Born(c.born);
    Run();
    EXPECT_EQ(AA().GetNumber(8), c.addition) << c.born;
    EXPECT_EQ(DA().GetNumber(17), c.addition) << c.born;
    EXPECT_EQ(DA().GetNumber(16), Pounds(4615));
  }
}

TEST_F(SA150IncomeTest, AgeAdditionTapersByHalfTheIncomeOverTheLimit) {
  Born(Date(1932, 6, 1));  // aged 70
  SA100().SetNumber(kPension, Pounds(17901));
  Run();
  EXPECT_EQ(AA().GetNumber(5), Pounds(17901));
  EXPECT_EQ(AA().GetNumber(7), Pounds(1));
  EXPECT_EQ(AA().GetNumber(9), Pence(50));
  // 17901 is 1 over the limit of 17900; half of that, 0.50, comes off the addition: 1485 - 0.50 =
  // 1484.50.
  EXPECT_EQ(AA().GetNumber(10), Pence(148450));
  EXPECT_EQ(DA().GetNumber(17), Pence(148450));
  EXPECT_EQ(DA().GetNumber(21), Pounds(4615) + Pence(148450));
}

// Only not resident without a claim loses the allowances, and the age addition goes with the
// personal allowance. The losing case is followed by one that gets them back, so the zeros must
// not stick.
TEST_F(SA150IncomeTest, ANonResidentHasThePersonalAllowancesOnlyByClaimingThem) {
  struct Case {
    std::uint8_t notResident, claims;
    Amount personal;
  } const cases[] = {{0, 0, Pounds(4615)}, {1, 0, 0}, {1, 1, Pounds(4615)}, {0, 1, Pounds(4615)}};
  Born(Date(1930, 1, 1));  // aged 73
  for (const Case& c : cases) {
    F().SA109->SetChoice(0, c.notResident);
    F().SA109->SetChoice(4, c.claims);
    Run();
    EXPECT_EQ(DA().GetNumber(16), c.personal) << int(c.notResident) << int(c.claims);
    EXPECT_EQ(DA().GetNumber(17), c.personal == 0 ? 0 : Pounds(1485)) << int(c.notResident) << int(c.claims);
  }
}

TEST_F(SA150IncomeTest, AnnualPaymentsAreGrossedUpFromThePennyGiftAidToThePenny) {
  SA100().SetNumber(kAnnualPayments, Pounds(100));
  SA100().SetNumber(kGiftAid, Pounds(100));
  Run();
  EXPECT_EQ(DA().GetNumber(9), 1282051);  // 10,000.00 / 78 to four decimals
  // Gift Aid has the same gross of 128.2051 but is taken to the penny, 128.21, before it is used.
  EXPECT_EQ(AA().GetNumber(3), Pence(12821));
  EXPECT_EQ(AI().GetNumber(4), Pence(12821));
  // The basic rate band is widened by the rounded gross: 27980 + 128.21.
  EXPECT_EQ(AI().GetNumber(6), Pounds(27980) + Pence(12821));
}

TEST_F(SA150IncomeTest, TheSecondPassDeductsPaymentsBroughtBackAndExtendsTheBandByThoseCarriedBack) {
  SA100().SetNumber(kPersonalPension, Pounds(200));
  SA100().SetNumber(kBroughtBack, Pounds(1000));
  SA100().SetNumber(kCarriedBack, Pounds(500));
  SA100().SetNumber(67, Pounds(30));
  struct Case {
    bool secondPass;
    Amount deducted, extension;
  } const cases[] = {{false, Pounds(200), Pounds(30)}, {true, Pounds(1200), Pounds(530)}};
  for (const Case& c : cases) {
    Run(c.secondPass);
    EXPECT_EQ(DA().GetNumber(4), c.deducted) << c.secondPass;
    EXPECT_EQ(AI().GetNumber(2), c.extension) << c.secondPass;
    EXPECT_EQ(AI().GetNumber(6), Pounds(27980) + c.extension) << c.secondPass;
  }
}

TEST_F(SA150IncomeTest, ASalaryFillsTheStartingRateBandThenTheBasicRateBand) {
  NewCopy(*F().SA101).SetNumber(2, Pounds(30000));
  Run();
  EXPECT_EQ(I().GetNumber(32), Pounds(30000));
  EXPECT_EQ(DA().GetNumber(21), Pounds(4615));
  // 30000 - 4615 = 25385, of which 1920 fills the starting rate band and 23465 falls in the basic
  // rate band.
  EXPECT_EQ(IAD().GetNumber(17), Pounds(25385));
  EXPECT_EQ(AI().GetNumber(8), Pounds(1920));
  EXPECT_EQ(AI().GetNumber(10), Pounds(23465));
  EXPECT_EQ(AI().GetNumber(11), 0);
  // What the salary leaves of the basic rate band: 27980 - 23465. The starting rate band is not
  // part of the 27980.
  EXPECT_EQ(AI().GetNumber(13), Pounds(4515));
}

// Earnings 10,000.00, interest 5,000.00, dividends 30,000.00 and Gift Aid of
// 780.00 (1,000.00 gross): the allowance comes off the earnings, the
// starting rate band goes to the earnings, the interest fits in the basic
// rate band extended by the Gift Aid, and the dividends straddle its limit.
TEST_F(SA150IncomeTest, EachKindOfIncomeTakesWhatTheKindsBeforeItLeftOfTheBands) {
  // 10000 - 4615 = 5385 of earnings; the starting rate band takes 1920 and the basic rate band
  // 3465.
  NewCopy(*F().SA101).SetNumber(2, Pounds(10000));
  SA100().SetNumber(kInterest, Pounds(5000));
  SA100().SetNumber(kDividends, Pounds(30000));
  SA100().SetNumber(kGiftAid, Pounds(780));
  Run();
  struct Expected {
    // A reference and not a copy, so that the failure message can name the group by comparing
    // addresses.
    TSingleGroup& group;
    std::int32_t field;
    Amount value;
  } const expected[] = {
      {IAD(), 12, Pounds(3465)},  {IAD(), 20, Pounds(5000)}, {IAD(), 22, Pounds(30000)},
      {IAD(), 27, Pounds(40385)}, {AI(), 6, Pounds(28980)},  {AI(), 8, Pounds(1920)},
      {AI(), 10, Pounds(3465)},   {AI(), 13, Pounds(25515)}, {AI(), 15, 0},
      {AI(), 17, Pounds(5000)},   {AI(), 20, Pounds(20515)}, {AI(), 22, 0},
      {AI(), 24, Pounds(20515)},  {AI(), 25, Pounds(9485)},  {AI(), 39, 0},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(e.group.GetNumber(e.field), e.value) << (&e.group == &AI() ? "AI " : "IAD ") << e.field;
  }
}

TEST_F(SA150IncomeTest, AnOverriddenTotalFlowsIntoTheDeductionsAndBands) {
  NewCopy(*F().SA101).SetNumber(2, Pounds(30000));
  client.SetChangeSource(kSourceEntry);
  I().SetNumber(26, Pounds(10000));
  // The flag marks the typed total as an override, which the run leaves at 10000 though the
  // employment page adds up to 30000.
  I().SetNumberFlagBits(26, -1, ofaOverride);
  client.SetChangeSource(kSourceCalculation);
  Run();
  // The override replaces the total alone; the line it is made from still shows the pay.
  EXPECT_EQ(I().GetNumber(0), Pounds(30000));
  EXPECT_EQ(I().GetNumber(32), Pounds(10000));
  EXPECT_EQ(IAD().GetNumber(0), Pounds(10000));
  // The bands follow the overridden figure: 10000 - 4615 - 1920 = 3465.
  EXPECT_EQ(AI().GetNumber(10), Pounds(3465));
}

}  // namespace
