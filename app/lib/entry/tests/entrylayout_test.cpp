/*
 * Checks the layout helpers as plain functions, with no field or window behind them. A measurer
 * that counts ten pixels a character turns every width into simple arithmetic: a width of 80 holds
 * eight characters.
 */
#include "app/lib/entry/entrylayout.h"

#include <gtest/gtest.h>

#include <string>

#include "app/lib/entry/testing/entrytesting.h"

namespace {

const FixedWidthMeasurer kTen{10};

// Each result lists where lines start. The blank at 7 ends the first line, so the next starts at
// 8; a closing CR opens an empty line at the text's end.
TEST(WrapTextLines, BreaksAfterBlanksAndCarriageReturns) {
  EXPECT_EQ(WrapTextLines(kTen, "", 100), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(WrapTextLines(kTen, "abc def ghi", 80), (std::vector<std::int32_t>{0, 8}));
  EXPECT_EQ(WrapTextLines(kTen, "ab\rcd\r", 100), (std::vector<std::int32_t>{0, 3, 6}));
  EXPECT_EQ(WrapTextLines(kTen, "abcdefghij", 50), (std::vector<std::int32_t>{0, 5, 10}));  // inside the word
}

TEST(WrapTextLines, HundredLinesGiveAtMostNinety) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x\r";
  EXPECT_EQ(WrapTextLines(kTen, text, 100).size(), kMaxWrapLines);
}

TEST(ComputeTopMargin, CentresTheText) {
  EXPECT_EQ(ComputeTopMargin(13, bsSingle, 1, 25, true), 3);   // (25-13-4)/2-1
  EXPECT_EQ(ComputeTopMargin(13, bsSingle, 1, 25, false), 4);  // (25-13-4)/2-0
  EXPECT_EQ(ComputeTopMargin(13, bsNone, 1, 25, true), 5);     // (25-13-2)/2-(12%2)
  EXPECT_EQ(ComputeTopMargin(14, bsNone, 1, 25, true), 3);     // (25-14-2)/2-(11%2)
  // Text taller than the field gets a small fixed margin, not a negative one.
  EXPECT_EQ(ComputeTopMargin(30, bsSingle, 1, 25, true), 1);
  EXPECT_EQ(ComputeTopMargin(30, bsNone, 1, 25, true), 0);
}

TEST(ScrollToCaret, KeepsTheCaretInANarrowField) {
  const std::string text = "abcdefghijkl";  // 120 pixels
  const std::int32_t offset = ScrollToCaret(kTen, text, 0, 12, 0, 60, 1);
  EXPECT_GT(offset, 0);
  // From offset the rest must fit in under 59 pixels.
  EXPECT_LT(kTen.TextWidth(std::string_view(text).substr(static_cast<std::size_t>(offset))), 59);
  EXPECT_EQ(ScrollToCaret(kTen, text, offset, 0, 0, 60, 1), 0);  // Home
  EXPECT_EQ(ScrollToCaret(kTen, text, 8, 5, 0, 60, 1), 5);       // caret left of the view
}

}  // namespace
