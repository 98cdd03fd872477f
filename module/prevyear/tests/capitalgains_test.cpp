// The capital gains and other-information records.
#include <gtest/gtest.h>

#include "module/prevyear/capitalgains.h"
#include "module/prevyear/testing/taxfilewriter.h"
#include "readback.h"

namespace {

using namespace prevyear_test;

TEST(CapitalGainsRecordsTest, AnAssetsDatesTakePivot1AndItsExpensesFollowItsNumbers) {
  TaxFileWriter w;
  w.Set(1, 16, "01/06/95");
  w.Set(1, 17, "01/06/01");
  w.Asset(1);
  TCGTAsset asset;
  ReadBack(w, asset);
  EXPECT_EQ(asset.Value16, "01/06/1995");
  EXPECT_EQ(asset.Value17, "01/06/1901");
  EXPECT_EQ(Lines(asset.Value6), NotesAt(1, 6));
  EXPECT_EQ(Lines(asset.Value13), NotesAt(1, 13));
  EXPECT_EQ(asset.Value19, NumAt(1, 19));
  const int expense = ChildSeed(ChildSeed(1, 1), 1);
  EXPECT_EQ(asset.AllowableExpenses.Current->Value2, DateAt(expense, 2));
  EXPECT_EQ(asset.AllowableExpenses.Current->Value3, NumAt(expense, 3));
  EXPECT_EQ(Lines(asset.Value21), NotesAt(1, 21));
  EXPECT_EQ(asset.Value23, NumAt(1, 23));
}

TEST(CapitalGainsRecordsTest, LossesReadSixNumbersTheirNotesThenTheCloggedLosses) {
  TaxFileWriter w;
  w.CapitalLosses(1, 2);
  TCGTLoss losses;
  ReadBack(w, losses);
  EXPECT_EQ(losses.Value1, NumAt(1, 1));
  EXPECT_EQ(losses.Value6, NumAt(1, 6));
  EXPECT_EQ(Lines(losses.Value7), NotesAt(1, 7));
  ASSERT_EQ(losses.CloggedLosses.Count(), 2);
  EXPECT_EQ(losses.CloggedLosses.Items(1).Value2, NumAt(ChildSeed(ChildSeed(1, 1), 2), 2));
}

TEST(CapitalGainsRecordsTest, TheCapitalGainsRecordReadsItsListsAndTheirRecordsInOrder) {
  TaxFileWriter w;
  w.CapitalGains(1);
  TCapitalGains gains;
  ReadBack(w, gains);
  EXPECT_EQ(gains.Value3, IntAt(1, 3));
  EXPECT_EQ(gains.Value6, NumAt(1, 6));
  EXPECT_EQ(gains.Assets.Current->Value22, IntAt(ChildSeed(ChildSeed(1, 1), 1), 22));
  EXPECT_EQ(gains.Losses.Value3, NumAt(ChildSeed(1, 2), 3));
  EXPECT_EQ(gains.AttributedGains.Current->Value2, TextAt(ChildSeed(ChildSeed(1, 3), 1), 2));
  EXPECT_EQ(Lines(gains.Value10), NotesAt(1, 10));
  EXPECT_EQ(gains.Value12, NumAt(1, 12));
}

TEST(OtherInformationTest, DefaultsAndTheRecordsInFileOrder) {
  TTaxOtherMatters matters;
  TTaxRefund refund;
  EXPECT_EQ(matters.Value1, 1);
  EXPECT_EQ(refund.Value2, 1);
  EXPECT_EQ(refund.Value1, 0);

  TaxFileWriter w;
  w.OtherInformation(1);
  TOtherInformation other;
  ReadBack(w, other);
  EXPECT_EQ(other.TaxAlreadyPaid.Value4, NumAt(ChildSeed(1, 1), 4));
  EXPECT_EQ(other.OtherMatters.Value1, IntAt(ChildSeed(1, 2), 1));
  EXPECT_EQ(Lines(other.OtherMatters.Value11), NotesAt(ChildSeed(1, 2), 11));
  EXPECT_EQ(other.OtherMatters.Value14, NumAt(ChildSeed(1, 2), 14));
  const int refundSeed = ChildSeed(1, 3);
  EXPECT_EQ(other.TaxRefund.Value2, IntAt(refundSeed, 2));
  EXPECT_EQ(other.TaxRefund.Value9, TextAt(refundSeed, 9));
  EXPECT_EQ(other.TaxRefund.Value13, TextAt(refundSeed, 13));
  EXPECT_EQ(other.TaxRefund.Value14, IntAt(refundSeed, 14));
  EXPECT_EQ(other.Value4, NumAt(1, 4));
  EXPECT_EQ(other.Value7, NumAt(1, 7));
  EXPECT_EQ(other.Value10, IntAt(1, 10));
}

}  // namespace
