// Student Loan repayment, the balance due after payments on account and the
// part coded out, and the payments on account for the next year.
#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/paymentsdue.h"
#include "module/calc/sa100common.h"
#include "module/calc/studentloan.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

// Enters figures by hand in the pages and worksheets of a new return, runs the Student Loan and
// payment steps over them, and checks the worksheet fields and SA100 boxes that result. The
// fixture's helpers build a TCalculation for each run and read the three worksheets by field
// number. Payments on account build on the balance due, so the two payment steps run in that
// order. Tests that loop over a table of cases create a client for each case, so no figure carries
// over from one to the next.
class PaymentsTest : public ::testing::Test {
 protected:
  PaymentsTest() { client.BeginCalculation(); }

  const TRet2003Forms& F() { return client.Forms(); }
  TCalculation Calc() { return {client, client.Forms(), *client.TaxConstants()}; }
  void StudentLoan() {
    TCalculation calc = Calc();
    CalculateStudentLoan(calc);
  }
  // The balance comes first because the payments on account are added to it: a balance of 3,000.00
  // and a first payment of 250.00 put 3,250.00 in field 4 of the payments on account worksheet.
  void Payments() {
    TCalculation calc = Calc();
    CalculatePaymentsDue(calc);
    CalculatePaymentsOnAccount(calc);
  }
  // A copy of the employee page with pay (box 1.8) and expenses (box 1.31).
  TSingleGroup& Employment(Amount pay, Amount expenses = 0) {
    auto& page = static_cast<TSingleGroup&>(*F().SA101->AppendCopy(0));
    page.SetNumber(2, pay);
    page.SetNumber(24, expenses);
    return page;
  }
  void LiableToRepay() {
    F().SA100->SetChoice(48, kYes);
    F().SA100->SetChoice(49, kYes);
  }
  // Enters a figure and flags it as the user's own, which the steps then keep: 2,500.00 in box 90
  // is used in place of a worked 3,000.00.
  void Override(std::int32_t box, Amount value) {
    F().SA100->SetNumber(box, value);
    F().SA100->SetNumberFlagBits(box, -1, ofaOverride);
  }
  Amount SL(std::int32_t field) { return F().SA150StudentLoan->GetNumber(field); }
  Amount PD(std::int32_t field) { return F().SA150PaymentsDue->GetNumber(field); }
  Amount POA(std::int32_t field) { return F().SA150PaymentsOnAccount->GetNumber(field); }

  // Declared before client, which is bound to the object it holds; members are initialised in
  // order of declaration, so swapping the two would read the fixture before it exists.
  ret2003test::ReturnClient fixture;
  TRet2003Client& client = *fixture.client;
};

// The cases imply a threshold of 10,000.00. Pay of 15,011.00 is 5,011.00 above it, 9% of that is
// 450.99, and the box drops the pence to 450.00. A deduction of 100.00 already made leaves the
// worksheet's 450.00 alone and lowers the box to 350.00. Pay of 9,000.00 gives zeros, not a
// negative excess.
TEST_F(PaymentsTest, StudentLoanIsNinePercentAboveTheThresholdAndBox18_2AWholePounds) {
  struct Case {
    Amount pay, deducted;
    Amount above, due, box;
  } const cases[] = {
      {Pounds(15000), 0, Pounds(5000), Pounds(450), Pounds(450)},
      {Pounds(15011), 0, Pounds(5011), Pounds(450, 99), Pounds(450)},
      {Pounds(15000), Pounds(100), Pounds(5000), Pounds(450), Pounds(350)},
      {Pounds(9000), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& f = own.client->Forms();
    auto& page = static_cast<TSingleGroup&>(*f.SA101->AppendCopy(0));
    page.SetNumber(2, c.pay);
    page.SetNumber(31, c.deducted);
    f.SA100->SetChoice(48, kYes);
    f.SA100->SetChoice(49, kYes);
    TCalculation calc{*own.client, f, *own.client->TaxConstants()};
    CalculateStudentLoan(calc);
    EXPECT_EQ(f.SA150StudentLoan->GetNumber(37), c.above) << c.pay;
    EXPECT_EQ(f.SA150StudentLoan->GetNumber(26), c.due) << c.pay;
    EXPECT_EQ(f.SA100->GetNumber(89), c.box) << c.pay;
  }
}

TEST_F(PaymentsTest, Box18_2AStaysEmptyUnlessLiableAndCalculating) {
  Employment(Pounds(15000));
  F().SA100->SetChoice(48, kYes);
  StudentLoan();
  EXPECT_EQ(SL(28), Pounds(450));
  EXPECT_EQ(F().SA100->GetNumber(89), 0);
}

TEST_F(PaymentsTest, UnearnedIncomeCountsOnlyAboveItsLimitAndThenInFull) {
  struct Case {
    Amount interest, counted;
  } const cases[] = {{Pounds(2000), 0}, {Pounds(2000, 1), Pounds(2000, 1)}};
  for (const Case& c : cases) {
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& f = own.client->Forms();
    f.SA100->SetNumber(2, c.interest);  // untaxed interest, box 10.1
    TCalculation calc{*own.client, f, *own.client->TaxConstants()};
    CalculateStudentLoan(calc);
    EXPECT_EQ(f.SA150StudentLoan->GetNumber(15), c.interest);
    EXPECT_EQ(f.SA150StudentLoan->GetNumber(17), c.counted);
    EXPECT_EQ(f.SA150StudentLoan->GetNumber(25), c.counted);
  }
}

// The three pages give 15,000.00, 0 (100.00 less 600.00, stopped at zero) and 12,000.00, so
// 27,000.00 in all. The teacher's pay exceeds 10,000.00 by 2,000.00, and leaving that out gives
// 25,000.00, which is 15,000.00 above the threshold.
TEST_F(PaymentsTest, EachEmploymentCountsNotBelowZeroAndTeachersSchemePayAboveTheThresholdIsLeftOut) {
  Employment(Pounds(15000));
  Employment(Pounds(100), Pounds(600));  // expenses beyond the pay reduce nothing else
  TSingleGroup& teacher = Employment(Pounds(12000));
  // Set on this copy alone, so the 15,000.00 of the first page keeps its full weight.
  teacher.SetChoice(4, 1);
  StudentLoan();
  EXPECT_EQ(SL(31), Pounds(27000));
  EXPECT_EQ(SL(32), Pounds(12000));
  EXPECT_EQ(SL(33), Pounds(2000));
  EXPECT_EQ(SL(0), Pounds(25000));
  EXPECT_EQ(SL(37), Pounds(15000));
}

// The limit itself is outside the range: 1,999.99 is coded out in full, 2,000.00 not at all. Field
// 11 holds what remains to be paid directly, so fields 9 and 11 add up to the balance in each
// case.
TEST_F(PaymentsTest, ABalanceUnderTheCodingLimitIsCollectedThroughTheTaxCodeUnlessBox23_1IsTicked) {
  struct Case {
    Amount balance;
    std::uint8_t box23_1;
    Amount coded;
  } const cases[] = {
      {Pounds(1999, 99), 0, Pounds(1999, 99)},
      {Pounds(2000), 0, 0},
      {Pounds(1999, 99), 1, 0},
  };
  for (const Case& c : cases) {
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& f = own.client->Forms();
    f.SA150OtherAdjustments->SetNumber(8, c.balance);
    f.SA100->SetChoice(58, c.box23_1);
    TCalculation calc{*own.client, f, *own.client->TaxConstants()};
    CalculatePaymentsDue(calc);
    // The tick is cast to int because a std::uint8_t would be streamed as a character.
    EXPECT_EQ(f.SA150PaymentsDue->GetNumber(9), c.coded) << c.balance << " " << int(c.box23_1);
    EXPECT_EQ(f.SA150PaymentsDue->GetNumber(11), c.balance - c.coded) << c.balance;
  }
}

// The two payments of 800.00 make 1,600.00 against tax of 1,000.00. The balance keeps its sign,
// -600.00, while the checklist shows the refund as a positive 600.00.
TEST_F(PaymentsTest, PaymentsOnAccountMadeBeyondTheTaxDueAreRefunded) {
  F().SA150OtherAdjustments->SetNumber(8, Pounds(1000));
  F().SAChecklist->SetNumber(16, Pounds(800));
  F().SAChecklist->SetNumber(18, Pounds(800));
  Payments();
  EXPECT_EQ(F().SAInfo->GetNumber(5), Pounds(1600));
  EXPECT_NE(F().SAInfo->GetNumberFlags(5) & ffCalculated, 0);
  EXPECT_EQ(PD(8), 0);
  EXPECT_EQ(PD(11), -Pounds(600));
  EXPECT_EQ(F().SAChecklist->GetNumber(19), Pounds(600));
}

TEST_F(PaymentsTest, ABalanceToPayRefundsNothing) {
  F().SA150OtherAdjustments->SetNumber(8, Pounds(3000));
  F().SAChecklist->SetNumber(19, Pounds(5));  // left from an earlier refund
  // The flag makes the old 5.00 look like a result of an earlier run, which the step has to clear
  // when there is no refund.
  F().SAChecklist->SetNumberFlagBits(19, -1, ffCalculated);
  Payments();
  EXPECT_EQ(PD(11), Pounds(3000));
  EXPECT_EQ(F().SAChecklist->GetNumber(19), 0);
}

// The typed 2,500.00 replaces the 3,000.00 of the adjustments, and the 100.00 of earlier years is
// added to the typed figure, giving 2,600.00.
TEST_F(PaymentsTest, AnOverriddenBox18_3IsTheTaxDue) {
  F().SA150OtherAdjustments->SetNumber(8, Pounds(3000));
  Override(90, Pounds(2500));
  F().SA100->SetNumber(91, Pounds(100));  // tax due for earlier years
  Payments();
  EXPECT_EQ(PD(0), Pounds(2500));
  EXPECT_EQ(PD(3), Pounds(2600));
}

// A base of 499.99 asks for nothing, and from 500.00 half the base is due. Half of 1,000.01 is
// 500.005, which is rounded up to 500.01.
TEST_F(PaymentsTest, PaymentsOnAccountStartAtTheirThreshold) {
  struct Case {
    Amount base, first;
  } const cases[] = {{Pounds(499, 99), 0}, {Pounds(500), Pounds(250)}, {Pounds(1000, 1), Pounds(500, 1)}};
  for (const Case& c : cases) {
    ret2003test::ReturnClient own;
    own.client->BeginCalculation();
    const TRet2003Forms& f = own.client->Forms();
    f.SA150OtherAdjustments->SetNumber(6, c.base);
    f.SA150OtherAdjustments->SetNumber(8, Pounds(3000));
    f.SA100->SetChoice(49, kYes);
    TCalculation calc{*own.client, f, *own.client->TaxConstants()};
    CalculatePaymentsDue(calc);
    CalculatePaymentsOnAccount(calc);
    EXPECT_EQ(f.SA150PaymentsOnAccount->GetNumber(0), c.base);
    EXPECT_EQ(f.SA150PaymentsOnAccount->GetNumber(3), c.first) << c.base;
    EXPECT_EQ(f.SA100->GetNumber(93), c.first) << c.base;
    EXPECT_EQ(f.SA150PaymentsOnAccount->GetNumber(4), Pounds(3000) + c.first) << c.base;
  }
}

TEST_F(PaymentsTest, TaxAtSourceAboveTheBaseOrAnIncompleteCalculationLeavesBox18_7Empty) {
  F().SA150OtherAdjustments->SetNumber(6, Pounds(600));
  F().SA100->SetChoice(49, kYes);
  F().SA150ReliefAdjustments->SetNumber(12, Pounds(5000));  // a fifth of it is 1,000.00
  Payments();
  // The 1,000.00 taxed at source is more than the base of 600.00, so no payment is asked for.
  EXPECT_EQ(POA(2), Pounds(1000));
  EXPECT_EQ(POA(3), 0);

  F().SA150ReliefAdjustments->SetNumber(12, 0);
  // These two income figures stand for the incomplete calculation: the worksheet still shows half
  // of 600.00, but the SA100 box is left empty.
  F().SA150Income->SetNumber(8, Pounds(100));
  F().SA150Income->SetNumber(16, Pounds(100));
  Payments();
  EXPECT_EQ(POA(3), Pounds(300));
  EXPECT_EQ(F().SA100->GetNumber(93), 0);
}

TEST_F(PaymentsTest, AnOverriddenBox18_7IsKeptAndAddedToTheBalance) {
  F().SA150OtherAdjustments->SetNumber(6, Pounds(1000));
  F().SA150OtherAdjustments->SetNumber(8, Pounds(1000));
  // Without this tick the balance of 1,000.00 is below the coding limit and would be collected
  // through the tax code, leaving nothing for the payment to be added to.
  F().SA100->SetChoice(58, 1);
  F().SA100->SetChoice(49, kYes);
  Override(93, Pounds(100));
  Payments();
  // The worksheet keeps its own half, 500.00, beside the typed 100.00, and the total uses the
  // typed figure: 1,000.00 and 100.00 make 1,100.00.
  EXPECT_EQ(POA(3), Pounds(500));
  EXPECT_EQ(F().SA100->GetNumber(93), Pounds(100));
  EXPECT_EQ(POA(4), Pounds(1100));
}

}  // namespace
