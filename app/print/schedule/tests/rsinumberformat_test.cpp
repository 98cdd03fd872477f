/*
 * Checks number texts and the patterns behind them for schedules and listings. The tables run
 * values through the Format functions, while the pattern checks compare the Pattern functions'
 * output directly, so a failure can be traced to the pattern or to its use.
 */
#include "app/print/schedule/rsinumberformat.h"

#include <gtest/gtest.h>

namespace {

struct ScheduleCase {
  double Value;
  std::int16_t Decimals;
  bool Plain;
  bool HashFill;
  const char* Expected;
};

TEST(RSINumberFormat, ScheduleValues) {
  // The cases cross sign, decimals, plain form and fill. Grouped and plain rows share values, so
  // 1234.5 shows that only the blanks between digits differ.
  const ScheduleCase cases[] = {
      {1234567.891, 2, false, false, "1 234 567.89"},
      {-1234.5, 2, false, false, "# 1 234.50"},  // the marker stands in for the minus sign
      {-42, 0, false, false, "# 42"},
      {12, 0, false, false, "12"},
      {1234.5, 2, true, false, "1234.50"},
      {-1234.5, 2, true, false, "# 1234.50"},
      {-7, 0, true, false, "# 7"},
      {3.1, -2, false, false, "3.1"},  // negative decimals: "#" fill drops trailing zeros
      {3.1, 2, false, true, "3.1"},    // so does the hash-fill flag
      {0.25, 2, false, false, "0.25"},
  };
  for (const ScheduleCase& c : cases)
    EXPECT_EQ(FormatScheduleNumber(c.Value, c.Decimals, c.Plain, c.HashFill), c.Expected)
        << c.Value << " " << c.Decimals << " " << c.Plain << c.HashFill;
}

TEST(RSINumberFormat, SchedulePatterns) {
  // Without the plain form no blank is written after the marker, as the grouping supplies it.
  EXPECT_EQ(ScheduleNumberPattern(2, false, false), "# ### ### ### ##0.00;\"#\"# ### ### ### ##0.00");
  EXPECT_EQ(ScheduleNumberPattern(0, true, false), "#0;\"#\" #0");
  // Decimals of -3 give three places filled with "#".
  EXPECT_EQ(ScheduleNumberPattern(-3, true, false), "#0.###;\"#\" #0.###");
}

struct ListingCase {
  double Value;
  std::int16_t Decimals;
  bool HashFill;
  bool NotApplicable;
  const char* Expected;
};

TEST(RSINumberFormat, ListingValues) {
  // Zero appears with and without the flag: it prints as "0" or as "NA", and the decimals do not
  // matter to "NA".
  const ListingCase cases[] = {
      {1234.5, 2, false, false, "1234.50"},
      {-1234.5, 2, false, false, "**1234.50"},
      {-12, 0, false, false, "**12"},
      {12, 0, false, false, "12"},
      {0, 0, false, false, "0"},
      {0, 2, false, true, "NA"},
      {0, 0, false, true, "NA"},
      {2.5, 2, true, false, "2.5"},
  };
  for (const ListingCase& c : cases)
    EXPECT_EQ(FormatListingNumber(c.Value, c.Decimals, c.HashFill, c.NotApplicable), c.Expected)
        << c.Value << " " << c.Decimals;
  EXPECT_EQ(ListingNumberPattern(2, false, true), "#.00;\"**\"#.00;\"NA\"");
  // Without the flag there is no third section, and without decimals no point.
  EXPECT_EQ(ListingNumberPattern(0, false, false), "0;\"**\"#");
}

}  // namespace
