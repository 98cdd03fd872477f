// Lloyd's underwriting records read from written files.
#include <gtest/gtest.h>

#include "module/prevyear/lloyds.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Underwriting records are written from seeds and read back, with the weight on nesting: records
// within records, and lists that come before the numbers of the record holding them. A list's
// count decides how many lines it takes, so the numbers after it are right only if every item was
// read whole. Expected values follow the same tree through ChildSeed, one step for a nested record
// and two for an item in a list.
TEST(LloydsRecordsTest, AForeignRecordReadsFourItemsInThreeListsBeforeItsNumbers) {
  TaxFileWriter w;
  // The first argument is the seed and the others are the lengths of the three lists. The middle
  // list is longer, so swapping it with a neighbour would show in the counts.
  w.LloydsForeign(1, 1, 2, 1);
  TLloydsForeign foreign;
  ReadBack(w, foreign);
  ASSERT_EQ(foreign.ForeignItems1.Count(), 1);
  ASSERT_EQ(foreign.ForeignItems2.Count(), 2);
  ASSERT_EQ(foreign.ForeignItems3.Count(), 1);
  EXPECT_EQ(NumberItem(foreign.ForeignItems1.Items(0), 5), NumAt(ChildSeed(ChildSeed(1, 1), 1), 5));
  // The second item of list 2: the first step picks the list, the second the item's place from 1,
  // while Items counts from 0.
  EXPECT_EQ(TextItem(foreign.ForeignItems2.Items(1), 2), TextAt(ChildSeed(ChildSeed(1, 2), 2), 2));
  EXPECT_EQ(IntegerItem(foreign.ForeignItems3.Items(0), 1), IntAt(ChildSeed(ChildSeed(1, 3), 1), 1));
  // The lists take numbers 1 to 3, so the record's own figures start at 4.
  EXPECT_EQ(NumberItem(foreign, 4), NumAt(1, 4));
  EXPECT_EQ(NumberItem(foreign, 12), NumAt(1, 12));
}

TEST(LloydsRecordsTest, AnInterestRecordReadsItsThreeListsBeforeItsTenNumbers) {
  TaxFileWriter w;
  w.LloydsInterest(2);
  TLloydsInterest interest;
  ReadBack(w, interest);
  EXPECT_EQ(TextItem(*interest.InterestNet.Current, 3), TextAt(ChildSeed(ChildSeed(2, 1), 1), 3));
  EXPECT_EQ(NumberItem(*interest.InterestGross.Current, 4), NumAt(ChildSeed(ChildSeed(2, 2), 1), 4));
  EXPECT_EQ(NumberItem(*interest.OtherInvestments.Current, 5), NumAt(ChildSeed(ChildSeed(2, 3), 1), 5));
  EXPECT_EQ(NumberItem(interest, 4), NumAt(2, 4));
  // Items 4 to 13 are the ten numbers, and these two checks cover both ends of the run.
  EXPECT_EQ(NumberItem(interest, 13), NumAt(2, 13));
  // The record already holds figures here. They survive clearing, so a cleared record can't be
  // taken for an empty one.
  interest.Clear();
  EXPECT_EQ(interest.Title, "[Lloyds Interest]");
  EXPECT_EQ(NumberItem(interest, 13), NumAt(2, 13)) << "Clear sets only the title";
}

TEST(LloydsRecordsTest, DeductionsEndWithANotesBlock) {
  TaxFileWriter w;
  w.LloydsDeductions(3);
  TLLoydsDeductions deductions;
  ReadBack(w, deductions);
  // Items 5 and 10 are integers among the deductions, and the notes come after number 12 as item
  // 13.
  EXPECT_EQ(IntegerItem(deductions, 5), IntAt(3, 5));
  EXPECT_EQ(IntegerItem(deductions, 10), IntAt(3, 10));
  EXPECT_EQ(NumberItem(deductions, 12), NumAt(3, 12));
  EXPECT_EQ(Lines(NotesItem(deductions, 13)), NotesAt(3, 13));
}

TEST(LloydsRecordsTest, TheLloydsRecordReadsItsFourRecordsInOrder) {
  TaxFileWriter w;
  w.Lloyds(1);
  TLLoyds lloyds;
  ReadBack(w, lloyds);
  // Shares and unit trusts are child 1 of the personal funds, which are child 1 of the whole
  // record.
  const int shares = ChildSeed(ChildSeed(1, 1), 1);
  const TLloydsSharesAndUnitTrusts& s = lloyds.PersonalFunds.SharesAndUnitTrusts;
  EXPECT_EQ(NumberItem(s, 7), NumAt(shares, 7));
  // An item in one of the shares lists lies two steps further down: the list, then its first item.
  EXPECT_EQ(NumberItem(*s.LloydsDividends.Current, 3), NumAt(ChildSeed(ChildSeed(shares, 1), 1), 3));
  EXPECT_EQ(s.LloydsUTDividends.Current->Title, "[LloydsUTDividend]");
  EXPECT_EQ(NumberItem(*s.LloydsScripDividends.Current, 4), NumAt(ChildSeed(ChildSeed(shares, 3), 1), 4));
  EXPECT_EQ(NumberItem(*s.LloydsUTInterests.Current, 4), NumAt(ChildSeed(ChildSeed(shares, 4), 1), 4));
  // The foreign record is child 3 of the personal funds, so its last number also depends on all
  // the share lists before it.
  EXPECT_EQ(NumberItem(lloyds.PersonalFunds.LloydsForeign, 12), NumAt(ChildSeed(ChildSeed(1, 1), 3), 12));
  EXPECT_EQ(NumberItem(lloyds.OtherReceipts, 8), NumAt(ChildSeed(1, 2), 8));
  EXPECT_EQ(NumberItem(lloyds.LloydsOutgoings, 11), NumAt(ChildSeed(1, 3), 11));
  // Deductions are child 4, the last of the four records.
  EXPECT_EQ(Lines(NotesItem(lloyds.Deductions, 13)), NotesAt(ChildSeed(1, 4), 13));
}

}  // namespace
