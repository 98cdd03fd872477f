// The worksheet record of a field attachment.
#include <gtest/gtest.h>

#include "framework/spreadcalcdata.h"
#include "framework/tests/filertestutil.h"

namespace {

Bytes Saved(TKBSpreadCalcData& data) {
  std::unique_ptr<TKBFiler> filer(NewFilerOver());
  data.Save(*filer);
  return StreamBytes(*filer);
}

TEST(SpreadCalcData, NewWorksheetHasOneEmptyRowAndItsStoredForm) {
  TKBSpreadCalcData data;
  ASSERT_EQ(data.Count(), 1);
  EXPECT_EQ(data.Items(0)->Value, 0);
  Bytes expected = {0x00, 0x01, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
  EXPECT_EQ(Saved(data), expected);
}

TEST(SpreadCalcData, LoadReplacesTheRowsAndReadsBackTheSameBytes) {
  TKBSpreadCalcData source;
  source.Items(0)->Value = 10 * 10000;
  source.Items(0)->Flags = 0x11;  // "+" after an opening bracket
  source.Items(0)->Description = "Rent";
  auto* row = new TKBSpreadCalcRowData;
  row->Value = -5;
  row->Flags = 0x85;
  source.Add(row);
  source.DescriptionWidth = 350;
  source.DescriptionWidthSet = 1;
  source.Decimals = 0;
  source.Settings = 0xF0;
  Bytes bytes = Saved(source);

  TKBSpreadCalcData read;
  std::unique_ptr<TKBFiler> filer(NewFilerOver(bytes));
  read.Load(*filer);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0)->Description, "Rent");
  EXPECT_EQ(read.Items(1)->Flags, 0x85);
  EXPECT_EQ(read.DescriptionWidth, 350);
  EXPECT_EQ(read.Settings, 0xF0);
  EXPECT_EQ(Saved(read), bytes);
}

TEST(SpreadCalcData, ShortOrOverlongRecordsRaiseTheReadError) {
  Bytes whole = Saved(*std::make_unique<TKBSpreadCalcData>());
  for (std::size_t cut : {std::size_t{1}, std::size_t{9}, whole.size() - 1}) {
    TKBSpreadCalcData data;
    std::unique_ptr<TKBFiler> filer(NewFilerOver(Bytes(whole.begin(), whole.begin() + cut)));
    EXPECT_THROW(data.Load(*filer), EReadError) << cut;
  }
  Bytes huge = {0, 1, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  TKBSpreadCalcData data;
  std::unique_ptr<TKBFiler> filer(NewFilerOver(huge));
  EXPECT_THROW(data.Load(*filer), EReadError);
}

}  // namespace
