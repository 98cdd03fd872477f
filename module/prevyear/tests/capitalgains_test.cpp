// The capital gains and other-information records.
#include <gtest/gtest.h>

#include "module/prevyear/capitalgains.h"
#include "module/prevyear/testing/itemvalue.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

// Checks the capital gains records and the other-information record by writing them from a seed
// and reading them back. A record's own items use its seed, while nested records and lists use
// child seeds numbered in the order checked here, so each comparison also ties a field to its
// place in the file. Defaults are looked at on records that have not been read.
TEST(CapitalGainsRecordsTest, AnAssetsDatesTakePivot1AndItsExpensesFollowItsNumbers) {
  TaxFileWriter w;
  // The pivot is 1, so 95 gives 1995 and 01 is no longer below it and gives 1901. Both texts must
  // be set before Asset writes the record.
  w.Set(1, 16, "01/06/95");
  w.Set(1, 17, "01/06/01");
  w.Asset(1);
  TCGTAsset asset;
  ReadBack(w, asset);
  EXPECT_EQ(TextItem(asset, 16), "01/06/1995");
  EXPECT_EQ(TextItem(asset, 17), "01/06/1901");
  EXPECT_EQ(Lines(NotesItem(asset, 6)), NotesAt(1, 6));
  EXPECT_EQ(Lines(NotesItem(asset, 13)), NotesAt(1, 13));
  EXPECT_EQ(NumberItem(asset, 19), NumAt(1, 19));
  // The expenses are child 1 of the asset, and their first entry is child 1 of that list.
  const int expense = ChildSeed(ChildSeed(1, 1), 1);
  EXPECT_EQ(TextItem(*asset.AllowableExpenses.Current, 2), DateAt(expense, 2));
  EXPECT_EQ(NumberItem(*asset.AllowableExpenses.Current, 3), NumAt(expense, 3));
  EXPECT_EQ(Lines(NotesItem(asset, 21)), NotesAt(1, 21));
  EXPECT_EQ(NumberItem(asset, 23), NumAt(1, 23));
}

TEST(CapitalGainsRecordsTest, LossesReadSixNumbersTheirNotesThenTheCloggedLosses) {
  TaxFileWriter w;
  w.CapitalLosses(1, 2);
  TCGTLoss losses;
  ReadBack(w, losses);
  EXPECT_EQ(NumberItem(losses, 1), NumAt(1, 1));
  EXPECT_EQ(NumberItem(losses, 6), NumAt(1, 6));
  EXPECT_EQ(Lines(NotesItem(losses, 7)), NotesAt(1, 7));
  ASSERT_EQ(losses.CloggedLosses.Count(), 2);
  // Items(1) is the second clogged loss, so its seed takes number 2 within list 1.
  EXPECT_EQ(NumberItem(losses.CloggedLosses.Items(1), 2), NumAt(ChildSeed(ChildSeed(1, 1), 2), 2));
}

TEST(CapitalGainsRecordsTest, TheCapitalGainsRecordReadsItsListsAndTheirRecordsInOrder) {
  TaxFileWriter w;
  w.CapitalGains(1);
  TCapitalGains gains;
  ReadBack(w, gains);
  EXPECT_EQ(IntegerItem(gains, 3), IntAt(1, 3));
  EXPECT_EQ(NumberItem(gains, 6), NumAt(1, 6));
  // Assets are list 1, the losses record is child 2 and the attributed gains are list 3. A list
  // needs a second ChildSeed step for its entry; a single record does not.
  EXPECT_EQ(IntegerItem(*gains.Assets.Current, 22), IntAt(ChildSeed(ChildSeed(1, 1), 1), 22));
  EXPECT_EQ(NumberItem(gains.Losses, 3), NumAt(ChildSeed(1, 2), 3));
  EXPECT_EQ(TextItem(*gains.AttributedGains.Current, 2), TextAt(ChildSeed(ChildSeed(1, 3), 1), 2));
  EXPECT_EQ(Lines(NotesItem(gains, 10)), NotesAt(1, 10));
  EXPECT_EQ(NumberItem(gains, 12), NumAt(1, 12));
}

TEST(OtherInformationTest, DefaultsAndTheRecordsInFileOrder) {
  // These two are only constructed, so the values of 1 are defaults and not something read. Item 1
  // of the refund shows that its neighbour still starts at 0.
  TTaxOtherMatters matters;
  TTaxRefund refund;
  EXPECT_EQ(IntegerItem(matters, 1), 1);
  EXPECT_EQ(IntegerItem(refund, 2), 1);
  EXPECT_EQ(IntegerItem(refund, 1), 0);

  TaxFileWriter w;
  w.OtherInformation(1);
  TOtherInformation other;
  ReadBack(w, other);
  EXPECT_EQ(NumberItem(other.TaxAlreadyPaid, 4), NumAt(ChildSeed(1, 1), 4));
  EXPECT_EQ(IntegerItem(other.OtherMatters, 1), IntAt(ChildSeed(1, 2), 1));
  EXPECT_EQ(Lines(NotesItem(other.OtherMatters, 11)), NotesAt(ChildSeed(1, 2), 11));
  EXPECT_EQ(NumberItem(other.OtherMatters, 14), NumAt(ChildSeed(1, 2), 14));
  const int refundSeed = ChildSeed(1, 3);
  EXPECT_EQ(IntegerItem(other.TaxRefund, 2), IntAt(refundSeed, 2));
  EXPECT_EQ(TextItem(other.TaxRefund, 9), TextAt(refundSeed, 9));
  EXPECT_EQ(TextItem(other.TaxRefund, 13), TextAt(refundSeed, 13));
  EXPECT_EQ(IntegerItem(other.TaxRefund, 14), IntAt(refundSeed, 14));
  // Items 4 to 10 belong to the outer record itself and so use seed 1, not a child seed.
  EXPECT_EQ(NumberItem(other, 4), NumAt(1, 4));
  EXPECT_EQ(NumberItem(other, 7), NumAt(1, 7));
  EXPECT_EQ(IntegerItem(other, 10), IntAt(1, 10));
}

}  // namespace
