// The mapping file's entries and the target line of an item.
#include <gtest/gtest.h>

#include "app/import/scdmapping.h"

namespace {

TEST(SCDMapping, ReadsKeyCodeAndTrimmedTextOfEntryLinesOnly) {
  // Three lines drop out: the header has no leading digit, the 300 line holds "End Form", and the
  // 400 line starts with a blank. The last entry counts although no line end follows it.
  const TSCDMapping mapping = ParseSCDMapping(
      "Header line\r\n"
      "100 SALES  3.24 Turnover  \r"
      "\n"
      "200\tWAGES\t3.30 Wages\n"
      "300 END End Form here\n"
      " 400 X indented\n"
      "500 A.B rest");
  ASSERT_EQ(mapping.size(), 3u);
  EXPECT_EQ(mapping.at(100).Code, "SALES");
  EXPECT_EQ(mapping.at(100).Text, "3.24 Turnover");
  EXPECT_EQ(mapping.at(200).Code, "WAGES");
  EXPECT_EQ(mapping.at(200).Text, "3.30 Wages");
  // A token is a run of name characters or one other character.
  EXPECT_EQ(mapping.at(500).Code, "A");
  // The dot is no name character, so it ends the code and stays at the front of the text.
  EXPECT_EQ(mapping.at(500).Text, ".B rest");
}

TEST(SCDMapping, AKeyThatIsNoIntegerIsZeroAndTheFirstOfAKeyCounts) {
  // "12AB" is one token but no integer, and 99999999999 does not fit 32 bits. Both become 0, so
  // all three lines compete for one key.
  const TSCDMapping mapping = ParseSCDMapping("12AB X first\n0 Y second\n99999999999 Z third\n");
  ASSERT_EQ(mapping.size(), 1u);
  EXPECT_EQ(mapping.at(0).Text, "first");
}

TEST(SCDMapping, TheTargetIsTheTextsLineNumberElseTheItemsOwnNumber) {
  const TSCDMapping mapping = ParseSCDMapping(
      "10 A 1000 Turnover\n"
      "11 B Sales without a line\n"
      "12 C 12x4 broken number\n"
      "13 D 7\n");
  const struct { std::int32_t scd, target; } cases[] = {{10, 1000}, {11, 11}, {12, 0}, {13, 7}, {14, 14}};
  for (const auto& c : cases) EXPECT_EQ(TargetOf(mapping, c.scd), c.target) << c.scd;
}

}  // namespace
