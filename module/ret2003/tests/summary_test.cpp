// The tax calculation summary: worksheet figures in their summary lines,
// the combined lines, and the Student Loan and payments on account lines.
#include <gtest/gtest.h>

#include <vector>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/otheradjustments.h"
#include "module/calc/sa100common.h"
#include "module/calc/summary.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Sets worksheet fields and SA100 boxes directly, runs FillSummary and reads the summary's lines
// by field number. Run calls the summary step alone, so what a line shows comes straight from the
// figures a test has entered. The Student Loan tests go through RunWithAdjustments, because the
// repayment has to be settled in the other adjustments before the summary can show it.
class SummaryTest : public ::testing::Test {
 protected:
  SummaryTest() { client.BeginCalculation(); }

  const TRet2003Forms& F() { return client.Forms(); }
  void Run() {
    TCalculation calc{client, client.Forms(), *client.TaxConstants()};
    FillSummary(calc);
  }
  // The other adjustments (where the Student Loan repayment is settled),
  // then the summary.
  void RunWithAdjustments() {
    TCalculation calc{client, client.Forms(), *client.TaxConstants()};
    CalculateOtherAdjustments(calc);
    FillSummary(calc);
  }
  Amount S(std::int32_t field) { return F().SASummary->GetNumber(field); }

  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

TEST_F(SummaryTest, WorksheetFiguresGoToTheirLines) {
  struct Case {
    TSingleGroup* TRet2003Forms::*sheet;
    std::int32_t source;
    std::vector<std::int32_t> lines;
  } const cases[] = {
      {&TRet2003Forms::SA150Income, 32, {0, 109, 131}},
      {&TRet2003Forms::SA150Income, 31, {115, 161}},
      {&TRet2003Forms::SA150Income, 10, {67}},
      {&TRet2003Forms::SA150Income, 25, {103}},
      {&TRet2003Forms::SA150TaxDueOnIncome, 16, {19, 183}},
      {&TRet2003Forms::SA150DeductionsAllowances, 19, {127}},
      {&TRet2003Forms::SA150ReliefAdjustments, 17, {201}},
      {&TRet2003Forms::SA150TaxPaidAtSource, 8, {219}},
      {&TRet2003Forms::SA150CapitalGains, 19, {231}},
      {&TRet2003Forms::SA150PaymentsDue, 9, {239}},
  };
  // Each source gets a different amount, 2.00 for the first case, 3.00 for the second and so on,
  // so a figure copied to the wrong line cannot pass. The checking loop has to restart from 1 and
  // count in the same order.
  std::int64_t value = 1;
  for (const Case& c : cases) (F().*c.sheet)->SetNumber(c.source, Pounds(++value));
  F().SACalc->SetText(0, "Mr A Sample");
  Run();
  value = 1;
  for (const Case& c : cases) {
    ++value;
    for (std::int32_t line : c.lines) EXPECT_EQ(S(line), Pounds(value)) << "line " << line;
  }
  EXPECT_EQ(F().SASummary->GetText(0), "Mr A Sample");
}

// The line is field 23 less field 19 plus field 25: 500.00 - 200.00 + 50.00 = 350.00. When field
// 19 rises to 500.00, the last 50.00 is all that remains.
TEST_F(SummaryTest, ReliefsLineAddsWhatTheRestrictionLeavesOut) {
  TSingleGroup& ra = *F().SA150ReliefAdjustments;
  ra.SetNumber(23, Pounds(500));
  ra.SetNumber(19, Pounds(200));
  ra.SetNumber(25, Pounds(50));
  Run();
  EXPECT_EQ(S(21), Pounds(350));
  EXPECT_EQ(S(204), Pounds(350));
  ra.SetNumber(19, Pounds(500));
  Run();
  EXPECT_EQ(S(21), Pounds(50));
}

// A balance of -300.00 leaves the line to pay at 0 and appears as a positive 300.00 on the line to
// be repaid. Once choice 50 claims a reduction, box 93's 250.00 replaces the worked 400.00, and
// the total falls by the same 150.00, from 100.00 to -50.00.
TEST_F(SummaryTest, BalanceAndPaymentsOnAccountFollowAClaimToReduceThem) {
  F().SA150PaymentsDue->SetNumber(11, -Pounds(300));
  F().SA150PaymentsOnAccount->SetNumber(3, Pounds(400));
  F().SA150PaymentsOnAccount->SetNumber(4, Pounds(100));
  F().SA100->SetNumber(93, Pounds(250));
  Run();
  EXPECT_EQ(S(240), 0);
  EXPECT_EQ(S(241), Pounds(300));
  EXPECT_EQ(S(30), Pounds(400));
  EXPECT_EQ(S(29), Pounds(100));
  F().SA100->SetChoice(50, 1);
  Run();
  EXPECT_EQ(S(30), Pounds(250));
  EXPECT_EQ(S(242), Pounds(250));
  EXPECT_EQ(S(29), -Pounds(50));
  EXPECT_EQ(S(243), -Pounds(50));
}

TEST_F(SummaryTest, StudentLoanLinesOnlyForABorrower) {
  TSingleGroup& sl = *F().SA150StudentLoan;
  sl.SetNumber(28, Pounds(450));
  sl.SetNumber(34, Pounds(1));
  sl.SetNumber(36, Pounds(2));
  F().SA100->SetNumber(87, Pounds(3000));  // box 18.1: unpaid tax of earlier years
  F().SA100->SetChoice(48, kYes);
  RunWithAdjustments();
  EXPECT_EQ(S(24), Pounds(3450));
  EXPECT_EQ(S(275), Pounds(450));
  EXPECT_EQ(S(250), Pounds(3));
  EXPECT_EQ(S(271), client.TaxConstants()->StudentLoanThreshold);
  F().SA100->SetChoice(48, 0);
  RunWithAdjustments();
  EXPECT_EQ(S(24), Pounds(3000));
  for (std::int32_t line : {250, 271, 275}) EXPECT_EQ(S(line), 0) << line;
}

// Box 18.2A typed over: the summary shows the user's figure, as the
// payments take it, not the worked repayment.
TEST_F(SummaryTest, StudentLoanLineShowsBox18_2ATypedOver) {
  F().SA150StudentLoan->SetNumber(28, Pounds(450));
  F().SA100->SetChoice(48, kYes);
  F().SA100->SetNumber(89, Pounds(300));
  F().SA100->SetNumberFlagBits(89, -1, ofaOverride);
  RunWithAdjustments();
  EXPECT_EQ(S(24), Pounds(300));
}

}  // namespace
