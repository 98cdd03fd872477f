// Lloyd's underwriting records read from written files.
#include <gtest/gtest.h>

#include "module/prevyear/lloyds.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(LloydsRecordsTest, AForeignRecordReadsFourItemsInThreeListsBeforeItsNumbers) {
  TaxFileWriter w;
  w.LloydsForeign(1, 1, 2, 1);
  TLloydsForeign foreign;
  ReadBack(w, foreign);
  ASSERT_EQ(foreign.ForeignItems1.Count(), 1);
  ASSERT_EQ(foreign.ForeignItems2.Count(), 2);
  ASSERT_EQ(foreign.ForeignItems3.Count(), 1);
  EXPECT_EQ(foreign.ForeignItems1.Items(0).Value5, NumAt(ChildSeed(ChildSeed(1, 1), 1), 5));
  EXPECT_EQ(foreign.ForeignItems2.Items(1).Value2, TextAt(ChildSeed(ChildSeed(1, 2), 2), 2));
  EXPECT_EQ(foreign.ForeignItems3.Items(0).Value1, IntAt(ChildSeed(ChildSeed(1, 3), 1), 1));
  EXPECT_EQ(foreign.Value4, NumAt(1, 4));
  EXPECT_EQ(foreign.Value12, NumAt(1, 12));
}

TEST(LloydsRecordsTest, AnInterestRecordReadsItsThreeListsBeforeItsTenNumbers) {
  TaxFileWriter w;
  w.LloydsInterest(2);
  TLloydsInterest interest;
  ReadBack(w, interest);
  EXPECT_EQ(interest.InterestNet.Current->Value3, TextAt(ChildSeed(ChildSeed(2, 1), 1), 3));
  EXPECT_EQ(interest.InterestGross.Current->Value4, NumAt(ChildSeed(ChildSeed(2, 2), 1), 4));
  EXPECT_EQ(interest.OtherInvestments.Current->Value5, NumAt(ChildSeed(ChildSeed(2, 3), 1), 5));
  EXPECT_EQ(interest.Value4, NumAt(2, 4));
  EXPECT_EQ(interest.Value13, NumAt(2, 13));
  interest.Clear();
  EXPECT_EQ(interest.Title, "[Lloyds Interest]");
  EXPECT_EQ(interest.Value13, NumAt(2, 13)) << "Clear sets only the title";
}

TEST(LloydsRecordsTest, DeductionsEndWithANotesBlock) {
  TaxFileWriter w;
  w.LloydsDeductions(3);
  TLLoydsDeductions deductions;
  ReadBack(w, deductions);
  EXPECT_EQ(deductions.Value5, IntAt(3, 5));
  EXPECT_EQ(deductions.Value10, IntAt(3, 10));
  EXPECT_EQ(deductions.Value12, NumAt(3, 12));
  EXPECT_EQ(Lines(deductions.Value13), NotesAt(3, 13));
}

TEST(LloydsRecordsTest, TheLloydsRecordReadsItsFourRecordsInOrder) {
  TaxFileWriter w;
  w.Lloyds(1);
  TLLoyds lloyds;
  ReadBack(w, lloyds);
  const int shares = ChildSeed(ChildSeed(1, 1), 1);
  const TLloydsSharesAndUnitTrusts& s = lloyds.PersonalFunds.SharesAndUnitTrusts;
  EXPECT_EQ(s.Value7, NumAt(shares, 7));
  EXPECT_EQ(s.LloydsDividends.Current->Value3, NumAt(ChildSeed(ChildSeed(shares, 1), 1), 3));
  EXPECT_EQ(s.LloydsUTDividends.Current->Title, "[LloydsUTDividend]");
  EXPECT_EQ(s.LloydsScripDividends.Current->Value4, NumAt(ChildSeed(ChildSeed(shares, 3), 1), 4));
  EXPECT_EQ(s.LloydsUTInterests.Current->Value4, NumAt(ChildSeed(ChildSeed(shares, 4), 1), 4));
  EXPECT_EQ(lloyds.PersonalFunds.LloydsForeign.Value12, NumAt(ChildSeed(ChildSeed(1, 1), 3), 12));
  EXPECT_EQ(lloyds.OtherReceipts.Value8, NumAt(ChildSeed(1, 2), 8));
  EXPECT_EQ(lloyds.LloydsOutgoings.Value11, NumAt(ChildSeed(1, 3), 11));
  EXPECT_EQ(Lines(lloyds.Deductions.Value13), NotesAt(ChildSeed(1, 4), 13));
}

}  // namespace
