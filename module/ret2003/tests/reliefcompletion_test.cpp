// The end of the relief worksheet, the non-resident's limit and the total
// due: box 15.11's relief, the IR300 working and what box 18.3 receives.
#include "module/calc/reliefcompletion.h"

#include <gtest/gtest.h>

#include "framework/module/fieldflags.h"
#include "framework/testing/pounds.h"
#include "module/calc/calculation.h"
#include "module/calc/otheradjustments.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/ret2003/tests/returnfixture.h"

namespace {

class ReliefCompletionTest : public ::testing::Test {
 protected:
  ReliefCompletionTest() { fixture.client->BeginCalculation(); }

  const TRet2003Forms& F() { return fixture.client->Forms(); }
  // Built anew for each run but over the same client and forms, so a test can change one box and
  // run the stage again on top of the earlier results.
  TCalculation Calculation() { return {*fixture.client, F(), *fixture.client->TaxConstants()}; }
  void Complete() {
    TCalculation calculation = Calculation();
    CompleteReliefAdjustments(calculation);
  }
  void Total() {
    TCalculation calculation = Calculation();
    CalculateOtherAdjustments(calculation);
  }
  Amount RA(std::int32_t field) { return F().SA150ReliefAdjustments->GetNumber(field); }

  // A non-resident (box 9.2) whose only UK income is bank interest of
  // 1,000.00 taxed 200.00 at source, with 300.00 of tax worked out on it.
  void NonResidentWithBankInterest() {
    F().SA109->SetChoice(0, 1);
    F().SA100->SetNumber(4, Pounds(200));
    F().SA100->SetNumber(5, Pounds(1000));
    F().SA150Income->SetNumber(16, Pounds(1000));
    F().SA150Income->SetNumber(32, Pounds(1000));
    F().SA150ReliefAdjustments->SetNumber(0, Pounds(300));
  }

  ret2003test::ReturnClient fixture;
};

TEST_F(ReliefCompletionTest, Box1511ReliefIsCappedAt22) {
  struct Case {
    Amount box, relief;
  };
  // The cap is an amount of 22.00, not a rate: 10.00 is relieved in full, 50.00 gives 22.00, and a
  // negative box gives no relief rather than a charge.
  const Case cases[] = {{Pounds(10), Pounds(10)}, {Pounds(50), Pounds(22)}, {0, 0}, {Pounds(-5), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box 15.11 " << c.box);
    F().SA100->SetNumber(80, c.box);
    Complete();
    EXPECT_EQ(RA(15), c.relief);
  }
}

TEST_F(ReliefCompletionTest, EmptiedBox159DropsTheAnnuitiesRelief) {
  F().SA150AnnuitiesPayments->SetNumber(5, Pounds(44));
  F().SA100->SetNumber(78, Pounds(200));
  Complete();
  EXPECT_EQ(RA(25), Pounds(44));
  // The annuities working still holds 44.00, so only the emptied box can bring the relief to 0;
  // the second run must also overwrite the 44.00 left by the first.
  F().SA100->SetNumber(78, 0);
  Complete();
  EXPECT_EQ(RA(25), 0);
}

TEST_F(ReliefCompletionTest, NonResidentsTaxIsLimitedToTheTaxDeductedFromExcludedIncome) {
  NonResidentWithBankInterest();
  Complete();
  TExpandingGroup& excluded = *F().IR300ExcludedIncomeTable;
  ASSERT_EQ(excluded.GetRowCount(), 1);
  EXPECT_EQ(excluded.GetRow(0)->GetText(0), "Taxed Bank/Building society interest");
  EXPECT_EQ(F().IR300->GetNumber(1), Pounds(1000));
  EXPECT_EQ(F().IR300->GetNumber(2), Pounds(200));
  EXPECT_EQ(F().IR300->GetNumber(30), Pounds(200));
  EXPECT_EQ(RA(46), Pounds(200));  // not the 300.00 worked out
}

TEST_F(ReliefCompletionTest, PartnershipSavingsIncomeLeavesNoLimit) {
  NonResidentWithBankInterest();
  // The 50.00 alone lifts the limit: no excluded income is listed and the full 300.00 stands,
  // where the test above gets 200.00.
  F().SA150Income->SetNumber(7, Pounds(50));
  Complete();
  EXPECT_EQ(F().IR300ExcludedIncomeTable->GetRowCount(), 0);
  EXPECT_EQ(RA(46), Pounds(300));
}

TEST_F(ReliefCompletionTest, StudentLoanOverrideIsCarriedIntoTheTotal) {
  TSingleGroup& sa100 = *F().SA100;
  sa100.SetChoice(48, 2);
  F().SA150StudentLoan->SetNumber(28, Pounds(450));
  Total();
  EXPECT_EQ(F().SA150OtherAdjustments->GetNumber(1), Pounds(450));
  sa100.SetNumber(89, Pounds(500));
  // The working still holds 450.00; with the override flag set, the box's own 500.00 is taken
  // instead. Nothing else is due here, so the total in field 8 is the same 500.00.
  sa100.SetNumberFlagBits(89, -1, ofaOverride);
  Total();
  EXPECT_EQ(F().SA150OtherAdjustments->GetNumber(1), Pounds(500));
  EXPECT_EQ(F().SA150OtherAdjustments->GetNumber(8), Pounds(500));
}

TEST_F(ReliefCompletionTest, Box183TakesTheTotalOnlyWhenTheTaxIsCalculated) {
  TSingleGroup& sa100 = *F().SA100;
  F().SA150ReliefAdjustments->SetNumber(48, Pounds(1000));
  F().SA150TaxPaidAtSource->SetNumber(13, Pounds(300));
  // A figure unlike the total, to show whether box 18.3 was written. The total is 1,000.00 less
  // 300.00 paid at source, 700.00, and is worked out under either choice; only choice 2 copies it
  // over the 123.00.
  sa100.SetNumber(90, Pounds(123));
  sa100.SetChoice(49, 1);
  Total();
  EXPECT_EQ(F().SA150OtherAdjustments->GetNumber(8), Pounds(700));
  EXPECT_EQ(sa100.GetNumber(90), Pounds(123));
  sa100.SetChoice(49, 2);
  Total();
  EXPECT_EQ(sa100.GetNumber(90), Pounds(700));
}

}  // namespace
