// Top slicing relief: one GainsTable row per policy from the return's boxes
// or from a gains worksheet listing several policies, the slices, and the
// relief with its floor at 0.
#include <gtest/gtest.h>

#include <vector>

#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/topslicing.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// The tests enter amounts in a client's forms, run CalculateTopSlicingRelief and compare the
// GainsTable rows and SA150TopSlicing fields with expected figures. The fixture opens the
// calculation in its constructor, so a test only has to enter its input before the run and read
// the results after it. The forms keep their contents between two runs in one test, which the
// removal test depends on. Amounts are integers in units of kAmountScale, so plain counts such as
// years have to be scaled too.
constexpr Amount Whole(std::int64_t units) { return units * kAmountScale; }

class TopSlicingTest : public ::testing::Test {
 protected:
  TopSlicingTest() { client.BeginCalculation(); }

  const TRet2003Forms& Forms() { return client.Forms(); }
  // Builds a new TCalculation over the same client and forms, so a second call works on the boxes
  // as the test has since changed them.
  void Run() {
    TCalculation calculation{client, client.Forms(), *client.TaxConstants()};
    CalculateTopSlicingRelief(calculation);
  }
  Amount TS(std::int32_t field) { return Forms().SA150TopSlicing->GetNumber(field); }
  // Each GainsTable row as {gain, years, slice}.
  std::vector<std::vector<Amount>> GainsRows() {
    // The rows are copied out as plain values so that one comparison checks their number, order
    // and contents.
    std::vector<std::vector<Amount>> rows;
    TExpandingGroup& table = *Forms().GainsTable;
    for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
      TSingleGroup& row = *table.GetRow(i);
      rows.push_back({row.GetNumber(0), row.GetNumber(1), row.GetNumber(2)});
    }
    return rows;
  }
  // Income of Total with the personal allowance (4,615.00) deducted.
  void Income(Amount total) {
    Forms().SA150Income->SetNumber(32, total);
    Forms().SA150DeductionsAllowances->SetNumber(21, Pounds(4615));
  }
  // One policy in box 12.2 with its years in box 12.1.
  void AnnuityPolicy(std::int64_t years, Amount gain) {
    Forms().SA100->SetNumber(41, Whole(years));
    Forms().SA100->SetNumber(42, gain);
  }

  ret2003test::ReturnClient fixture;
  // Must stay declared after fixture: members are initialised in declaration order, and this one
  // is bound through it.
  TRet2003Client& client = *fixture.client;
};

TEST_F(TopSlicingTest, EachReturnBoxPolicyGivesOneRowWithItsSlice) {
  struct Case {
    const char* box;
    // The pointer to member lets one loop body reach the right page in each case's own forms.
    TSingleGroup* TRet2003Forms::*page;
    std::int32_t years, gain;
  } const cases[] = {
      {"12.2", &TRet2003Forms::SA100, 41, 42},
      {"12.5", &TRet2003Forms::SA100, 43, 45},
      {"12.8", &TRet2003Forms::SA100, 46, 48},
      {"6.8", &TRet2003Forms::SA106Page2, 5, 7},
  };
  for (const Case& c : cases) {
    // Each case needs its own client, because a policy left in the boxes of an earlier case would
    // add a second row.
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& forms = own.client->Forms();
    TSingleGroup& page = *(forms.*c.page);
    page.SetNumber(c.years, Whole(5));
    page.SetNumber(c.gain, Pounds(10000));
    TCalculation calculation{*own.client, forms, *own.client->TaxConstants()};
    CalculateTopSlicingRelief(calculation);
    // Stops the test here if there is no row, before GetRow(0) is used.
    ASSERT_EQ(forms.GainsTable->GetRowCount(), 1) << c.box;
    EXPECT_EQ(forms.GainsTable->GetRow(0)->GetNumber(2), Pounds(2000)) << c.box;
    EXPECT_EQ(forms.SA150TopSlicing->GetNumber(39), Whole(5)) << c.box;
  }
}

TEST_F(TopSlicingTest, AWorksheetOfSeveralPoliciesGivesItsRowsAndNoneFromThePage) {
  // The totals step leaves box 12.3 at 0 with several policies listed.
  TExpandingGroup& sheet = *Forms().SA100WSGainsInsuranceTable;
  const std::vector<std::vector<Amount>> policies = {
      {Whole(4), Pounds(2000)}, {Whole(8), Pounds(4000)}, {0, Pounds(900)}};  // no years: no row
  for (const auto& policy : policies) {
    TSingleGroup& row = *sheet.GetRow(sheet.AddRow());
    row.SetNumber(0, policy[0]);
    row.SetNumber(2, policy[1]);
  }
  // The 6,900.00 includes the 900.00 without years, while the years field that goes with this
  // gain, 43, stays 0. A row made from the page would appear as a third one below.
  Forms().SA100->SetNumber(45, Pounds(6900));
  Run();
  EXPECT_EQ(GainsRows(), (std::vector<std::vector<Amount>>{{Pounds(2000), Whole(4), Pounds(500)},
                                                           {Pounds(4000), Whole(8), Pounds(500)}}));
  // Only the policies with a row are summed: gains 2,000.00 + 4,000.00, slices 500.00 + 500.00.
  // The 6 in field 39 equals 6,000.00 / 1,000.00.
  EXPECT_EQ(TS(33), Pounds(6000));
  EXPECT_EQ(TS(34), Pounds(1000));
  EXPECT_EQ(TS(39), Whole(6));
}

TEST_F(TopSlicingTest, AWorksheetOfOnePolicyLeavesItToThePageBoxes) {
  TExpandingGroup& sheet = *Forms().SA100WSGainsAnnuitiesTable;
  TSingleGroup& row = *sheet.GetRow(sheet.AddRow());
  row.SetNumber(0, Whole(4));
  // The gain is in column 1 of this table but in column 2 of the insurance table.
  row.SetNumber(1, Pounds(2000));
  AnnuityPolicy(4, Pounds(2000));
  Run();
  // Sheet and page describe the same policy, so reading both would give two rows.
  EXPECT_EQ(GainsRows(), (std::vector<std::vector<Amount>>{{Pounds(2000), Whole(4), Pounds(500)}}));
}

TEST_F(TopSlicingTest, APolicyWithoutYearsAddsNoRow) {
  AnnuityPolicy(0, Pounds(10000));
  Run();
  EXPECT_EQ(Forms().GainsTable->GetRowCount(), 0);
  EXPECT_EQ(TS(39), 0);
}

TEST_F(TopSlicingTest, ReliefIsTheHigherRateTaxOnTheGainsLessWhatTheSlicesBear) {
  // 40,000.00 of income with a 10,000.00 gain over five years: 5,485.00
  // above the basic rate limit, the slice within it.
  Income(Pounds(40000));
  AnnuityPolicy(5, Pounds(10000));
  Run();
  EXPECT_EQ(TS(8), Pounds(35385));
  EXPECT_EQ(TS(12), Pounds(29900));
  // 35,385.00 - 29,900.00 = 5,485.00. At 40% that is 2,194.00 and at 22% it is 1,206.70, and the
  // difference is the relief of 987.30.
  EXPECT_EQ(TS(13), Pounds(5485));
  EXPECT_EQ(TS(14), Pounds(2194));
  // With one slice in place of the whole gain, 35,385.00 - 10,000.00 + 2,000.00 = 27,385.00, which
  // is 2,515.00 under the limit. The excess is held at 0, so nothing is taken off the 5,485.00 in
  // field 43.
  EXPECT_EQ(TS(38), 0);  // below the limit, not negative
  EXPECT_EQ(TS(40), 0);
  EXPECT_EQ(TS(43), Pounds(5485));
  EXPECT_EQ(TS(44), Pounds(1206, 70));
  EXPECT_EQ(TS(45), Pounds(987, 30));
}

TEST_F(TopSlicingTest, NoReliefWhenTheSlicedTaxExceedsTheIncomeAboveTheLimit) {
  // 60,000.00 with a 10,000.00 gain over two years: TS[13] 25,485.00 is
  // below TS[40] 40,970.00.
  Income(Pounds(60000));
  AnnuityPolicy(2, Pounds(10000));
  Run();
  EXPECT_EQ(TS(13), Pounds(25485));
  // The slice is 5,000.00, so 55,385.00 - 10,000.00 + 5,000.00 - 29,900.00 = 20,485.00 lies above
  // the limit, and two years of it make 40,970.00.
  EXPECT_EQ(TS(40), Pounds(40970));
  for (std::int32_t field = 42; field <= 45; ++field) EXPECT_EQ(TS(field), 0) << field;
}

TEST_F(TopSlicingTest, RemovingTheGainsClearsTheWorksheetAndTheTable) {
  Income(Pounds(40000));
  AnnuityPolicy(5, Pounds(10000));
  Forms().SA150TopSlicing->SetNumber(20, Pounds(7));  // not the calculation's
  Run();
  // The zeros checked later prove clearing only if the first run produced relief.
  ASSERT_NE(TS(45), 0);
  Forms().SA100->SetNumber(42, 0);
  Run();
  EXPECT_EQ(Forms().GainsTable->GetRowCount(), 0);
  // The two ranges pass over field 20, which the test set itself and which must survive the
  // clearing.
  EXPECT_EQ(Forms().SA150TopSlicing->SumRange(0, 14) + Forms().SA150TopSlicing->SumRange(33, 45), 0);
  EXPECT_EQ(TS(20), Pounds(7));
}

}  // namespace
