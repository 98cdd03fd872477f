// The worksheet record of a field attachment.
#include <gtest/gtest.h>

#include <limits>

#include "framework/spreadcalcdata.h"
#include "framework/tests/filertestutil.h"

namespace {

// Saves into a filer that starts with no bytes and returns what its stream then holds, so tests
// can compare whole records byte by byte.
Bytes Saved(TKBSpreadCalcData& data) {
  std::unique_ptr<TKBFiler> filer(NewFilerOver());
  data.Save(*filer);
  return StreamBytes(*filer);
}

TEST(SpreadCalcData, NewWorksheetHasOneEmptyRowAndItsStoredForm) {
  TKBSpreadCalcData data;
  ASSERT_EQ(data.Count(), 1);
  EXPECT_EQ(data.Items(0)->Value, 0);
  // The 1, 0, 0, 0 after the two leading bytes is the row count, low byte first.
  Bytes expected = {0x00, 0x01, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1};
  EXPECT_EQ(Saved(data), expected);
}

TEST(SpreadCalcData, LoadReplacesTheRowsAndReadsBackTheSameBytes) {
  TKBSpreadCalcData source;
  // Amounts are whole numbers with four decimals, so 10 * 10000 stands for 10.00.
  source.Items(0)->Value = 10 * 10000;
  source.Items(0)->Flags = 0x11;  // "+" after an opening bracket
  source.Items(0)->Description = "Rent";
  TKBSpreadCalcRowData row;
  row.Value = -5;
  row.Flags = 0x85;
  source.Add(row);
  source.DescriptionWidth = 350;
  source.DescriptionWidthSet = 1;
  source.Decimals = 0;
  source.Settings = 0xF0;
  Bytes bytes = Saved(source);

  // The reading tape starts with a row of its own; a Load that appended would end with three rows
  // instead of two.
  TKBSpreadCalcData read;
  std::unique_ptr<TKBFiler> filer(NewFilerOver(bytes));
  read.Load(*filer);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0)->Description, "Rent");
  EXPECT_EQ(read.Items(1)->Flags, 0x85);
  EXPECT_EQ(read.DescriptionWidth, 350);
  EXPECT_EQ(read.Settings, 0xF0);
  // Comparing the saved bytes also covers what is not checked singly, such as Decimals and
  // DescriptionWidthSet.
  EXPECT_EQ(Saved(read), bytes);
}

TEST(SpreadCalcData, ShortOrOverlongRecordsRaiseTheReadError) {
  // Saved takes a non-const reference, which a plain temporary cannot bind to; the dereferenced
  // pointer can, and its object lives until the statement ends.
  Bytes whole = Saved(*std::make_unique<TKBSpreadCalcData>());
  // The cuts fall inside the leading bytes, three bytes behind the six that end with the row
  // count, and just before the final byte.
  for (std::size_t cut : {std::size_t{1}, std::size_t{9}, whole.size() - 1}) {
    TKBSpreadCalcData data;
    std::unique_ptr<TKBFiler> filer(NewFilerOver(Bytes(whole.begin(), whole.begin() + cut)));
    EXPECT_THROW(data.Load(*filer), EReadError) << cut;
  }
  // Here the count bytes claim 0x07FFFFFF rows with only 11 bytes behind them, so Load has to
  // raise the read error.
  Bytes huge = {0, 1, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  TKBSpreadCalcData data;
  std::unique_ptr<TKBFiler> filer(NewFilerOver(huge));
  EXPECT_THROW(data.Load(*filer), EReadError);
}

// Callers pass the result as *Row(...), and that row is destroyed when the statement ends. Reading
// it back later works only if the tape holds a row of its own.
std::unique_ptr<TKBSpreadCalcRowData> Row(Amount value, std::uint8_t flags, const std::string& description) {
  auto row = std::make_unique<TKBSpreadCalcRowData>();
  row->Value = value;
  row->Flags = flags;
  row->Description = description;
  return row;
}

TEST(SpreadCalcData, CloneKeepsSettingsFlagsAndTextsAndMayZeroTheValues) {
  TKBSpreadCalcData data;
  data.Clear();
  data.SetValue(0, 10 * kAmountScale);
  data.SetOperator(0, '+');
  data.SetDescription(0, "Rent");
  data.Add(*Row(20 * kAmountScale, 0, ""));
  data.Decimals = 0;
  data.DescriptionWidth = 300;
  // The zeroing clone comes first, so the second pass also shows that it left the source values
  // alone: row 0 still gives 10 * kAmountScale.
  for (bool zero : {true, false}) {
    std::unique_ptr<TKBSpreadCalcData> clone = data.Clone(zero);
    ASSERT_EQ(clone->Count(), 2);
    EXPECT_EQ(clone->GetValue(0), zero ? 0 : 10 * kAmountScale);
    EXPECT_EQ(clone->GetOperatorChar(0), '+');
    EXPECT_EQ(clone->GetDescription(0), "Rent");
    EXPECT_EQ(clone->GetValue(1), zero ? 0 : 20 * kAmountScale);
    EXPECT_EQ(clone->Decimals, 0);
    EXPECT_EQ(clone->DescriptionWidth, 300);
  }
}

TEST(SpreadCalcData, TotalsEmptinessAndResultRows) {
  TKBSpreadCalcData data;
  EXPECT_TRUE(data.IsEmpty());
  data.SetDescription(0, "x");
  EXPECT_FALSE(data.IsEmpty());  // a text alone makes the tape non-empty

  data.SetValue(0, 5 * kAmountScale);
  // The "=" on row 0 makes row 1 a result row. The total is that row's own value, -7, not the sum
  // of 5 and -7.
  data.SetOperator(0, '=');
  data.Add(*Row(-7 * kAmountScale, 0, ""));
  EXPECT_TRUE(data.FollowsEquals(1));
  EXPECT_FALSE(data.FollowsEquals(0));
  EXPECT_TRUE(data.HasTotal());
  EXPECT_EQ(data.GetTotal(), -7 * kAmountScale);
  // An error in the result row takes the total away, and the row's text becomes "Error" in place
  // of its number.
  data.SetError(1, true);
  EXPECT_FALSE(data.HasTotal());
  EXPECT_EQ(data.GetTotal(), 0);
  EXPECT_EQ(data.FormatValue(1, false), "Error");

  data.FreeAll();
  EXPECT_FALSE(data.HasTotal());
  EXPECT_EQ(data.GetTotal(), 0);
}

TEST(SpreadCalcData, OperatorsBracketsAndSignsLeaveTheOtherBits) {
  TKBSpreadCalcData data;
  data.SetOpenBracket(0, true);
  data.SetOperator(0, '*');
  // Neither "x" nor a blank is taken as an operator, so the "*" set before them stays.
  data.SetOperator(0, 'x');
  data.SetOperator(0, ' ');
  EXPECT_EQ(data.GetOperatorChar(0), '*');
  EXPECT_TRUE(data.HasOpenBracket(0));
  EXPECT_FALSE(data.HasCloseBracket(0));
  data.SetCloseBracket(0, true);
  data.SetOpenBracket(0, false);
  // 0x20 is the closing bracket and 3 the index of "*"; the opening bracket's 0x10 has been
  // cleared without touching either.
  EXPECT_EQ(data.Items(0)->Flags, 0x23);
  data.Items(0)->Flags = 0x0E;  // an operator index beyond "="
  EXPECT_EQ(data.GetOperatorChar(0), ' ');

  data.SetValue(0, 3);
  data.SetNegative(0, true);
  EXPECT_EQ(data.GetValue(0), -3);
  // SetNegative sets the sign and does not flip it, so a repeated call leaves -3 as it is.
  data.SetNegative(0, true);
  EXPECT_EQ(data.GetValue(0), -3);
  data.SetNegative(0, false);
  EXPECT_EQ(data.GetValue(0), 3);
  // The smallest Amount has no positive counterpart, so making it positive gives the largest
  // Amount instead of overflowing.
  data.SetValue(0, std::numeric_limits<Amount>::min());
  data.SetNegative(0, false);
  EXPECT_EQ(data.GetValue(0), std::numeric_limits<Amount>::max());
}

TEST(SpreadCalcData, InvalidRowsAnswerNeutrallyAndIgnoreChanges) {
  TKBSpreadCalcData data;
  data.SetValue(0, 9);
  // With one row, 1 is the first index past the end. Insert ignores it too, so a row goes at the
  // end only through Add.
  for (std::int32_t index : {-1, 1, 1000}) {
    data.SetValue(index, 4);
    data.SetDescription(index, "no");
    data.SetError(index, true);
    data.SetOperator(index, '+');
    data.Insert(index, *Row(1, 0, ""));
    data.Delete(index);
    EXPECT_EQ(data.GetValue(index), 0);
    EXPECT_EQ(data.GetDescription(index), "");
    EXPECT_EQ(data.GetOperatorChar(index), ' ');
    EXPECT_FALSE(data.IsError(index));
    EXPECT_FALSE(data.IsNegative(index));
    EXPECT_FALSE(data.FollowsEquals(index));
    EXPECT_EQ(data.FormatValue(index, true), "");
  }
  ASSERT_EQ(data.Count(), 1);
  EXPECT_EQ(data.GetValue(0), 9);

  // The row holding 9 moves to index 1 and returns to 0 once the inserted row is deleted.
  data.Insert(0, *Row(1, 0, "first"));
  data.Add(*Row(2, 0, "last"));
  EXPECT_EQ(data.GetDescription(0), "first");
  data.Delete(0);
  EXPECT_EQ(data.GetValue(0), 9);
  data.Clear();
  ASSERT_EQ(data.Count(), 1);
  EXPECT_TRUE(data.IsEmpty());
}

TEST(SpreadCalcData, ValuesFormattedWithTheTapeDecimals) {
  struct Case {
    Amount value;
    std::uint8_t decimals;
    bool brackets;
    const char* text;
  };
  // Values are divided by 10000 and rounded to the tape's decimals: -15000 is -1.50, and 5000 is
  // 0.5, which shows as 1 with no decimals.
  const Case cases[] = {
      {12345670000, 2, false, "1,234,567.00"},
      {-15000, 2, false, "-1.50"},
      {-15000, 2, true, "(1.50)"},
      {0, 2, false, "0.00"},
      {0, 0, false, "0"},
      {12345, 4, false, "1.2345"},
      {12345, 9, false, "1.2345"},  // more than four decimals are not stored in an amount
      {5000, 0, false, "1"},
  };
  for (const Case& c : cases) {
    TKBSpreadCalcData data;
    data.Decimals = c.decimals;
    data.SetValue(0, c.value);
    EXPECT_EQ(data.FormatValue(0, c.brackets), c.text) << c.value;
  }
}

}  // namespace

namespace {

// Cleared as a collection, the tape frees its rows and keeps one empty row,
// as when cleared as itself.
TEST(SpreadCalcData, ClearedAsACollectionItFreesItsRowsAndKeepsOneEmptyRow) {
  TKBSpreadCalcData data;
  data.SetValue(0, 5 * kAmountScale);
  data.Add(*Row(20 * kAmountScale, 0, "Rates"));
  // Calling through the base type reaches the tape's behaviour only by virtual dispatch; merely
  // emptying the list would leave Count at 0.
  TKBCollection& list = data;
  list.Clear();
  ASSERT_EQ(data.Count(), 1);
  EXPECT_EQ(data.GetValue(0), 0);
  EXPECT_EQ(data.GetDescription(0), "");
}

}  // namespace
