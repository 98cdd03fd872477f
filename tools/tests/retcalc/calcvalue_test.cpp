// The calculator's values: what an input line's value reads as, what it
// refuses, and how output values are written.
#include "tools/lib/retcalc/calcvalue.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/daycount.h"

namespace retcalc {
namespace {

// Number is counted in ten-thousandths, so 1,234.56 is 12345600. It is 0 for a text, and Text is
// empty for an amount or a date.
struct Good {
  const char* Line;
  const char* Reference;
  ValueKind Kind;
  Amount Number;
  const char* Text;
  bool Override;
};

TEST(CalcValue, ReadsAmountsDatesTextsAndOverrides) {
  // A date shares the amount's scale: its day count is multiplied by kAmountScale, so both kinds
  // fit the one Number field.
  const Amount april6 = DayCountOfDate(2003, 4, 6) * kAmountScale;
  // Inside quotes a doubled quote stands for one, and an equals sign is plain text, so "O""Neil =
  // x" is read whole. A closing exclamation mark sets Override, with or without a space before it.
  const Good cases[] = {
      {"SA100.R[2] = 1,234.56", "SA100.R[2]", ValueKind::Amount, 12345600, "", false},
      {"SA100.R[2] = 12,345,678", "SA100.R[2]", ValueKind::Amount, 123456780000, "", false},
      {"  SA100.R[2]=-12.5", "SA100.R[2]", ValueKind::Amount, -125000, "", false},
      {"SA100.R[2] = 0.2200", "SA100.R[2]", ValueKind::Amount, 2200, "", false},
      {"SA100.R[2] = 7 !", "SA100.R[2]", ValueKind::Amount, 70000, "", true},
      {"SA100.R[1] = 06/04/2003", "SA100.R[1]", ValueKind::Date, april6, "", false},
      {"SPOUSE.SAInfo.S[2] = \"O\"\"Neil = x\"", "SPOUSE.SAInfo.S[2]", ValueKind::Text, 0, "O\"Neil = x", false},
      {"SAInfo.S[2] = \"\"!", "SAInfo.S[2]", ValueKind::Text, 0, "", true},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.Line);
    const InputLine line = ParseInputLine(c.Line);
    EXPECT_EQ(line.Reference, c.Reference);
    EXPECT_EQ(line.Value.Kind, c.Kind);
    EXPECT_EQ(line.Value.Number, c.Number);
    EXPECT_EQ(line.Value.Text, c.Text);
    EXPECT_EQ(line.Value.Override, c.Override);
  }
}

TEST(CalcValue, RefusesWhatIsNoValue) {
  // Commas may be left out, but where they stand they must part groups of three: 1234,567 fails on
  // its first group and 1,23.00 on its last. At most four decimals are taken, so 1.23456 is
  // refused and not rounded.
  for (const char* line :
       {"SA100.R[2]", "= 5", "SA100.R[2] =", "SA100.R[2] = 1.23456", "SA100.R[2] = 12a", "SA100.R[2] = 1.",
        "SA100.R[2] = ,5", "SA100.R[2] = 31/02/2003", "SA100.R[2] = \"open", "SA100.R[2] = \"a\" b",
        "SA100.R[2] = 99999999999999999", "SA100.R[2] = !", "SA100.R[2] = 1,2,3,4", "SA100.R[2] = 4,,,,00",
        "SA100.R[2] = 400,", "SA100.R[2] = 1234,567", "SA100.R[2] = 1,23.00", "SA100.R[2] = -,100"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(ParseInputLine(line), std::runtime_error);
  }
}

TEST(CalcValue, AmountsAtTheEdgeOfTheRangeAreHeldAndBeyondItRefused) {
  constexpr Amount kLargest = INT64_MAX;
  EXPECT_EQ(ParseInputLine("SA100.R[2] = 922,337,203,685,477.5807").Value.Number, kLargest);
  EXPECT_EQ(ParseInputLine("SA100.R[2] = -922337203685477.5807").Value.Number, -kLargest);
  // Each goes over at a different step: 477.5808 by one ten-thousandth, 477.9999 only once the
  // decimals are added to a whole part that fits, and 478 by its whole part alone. The negative
  // one would fit an int64, but the input range is symmetrical.
  for (const char* line : {"SA100.R[2] = 922337203685477.5808", "SA100.R[2] = 922337203685477.9999",
                           "SA100.R[2] = -922337203685477.5808", "SA100.R[2] = 922337203685478"}) {
    SCOPED_TRACE(line);
    try {
      ParseInputLine(line);
      ADD_FAILURE() << "read as an amount";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(),
                   "the amount is outside the range an amount field holds "
                   "(-922,337,203,685,477.5807 to 922,337,203,685,477.5807)");
    }
  }
}

TEST(CalcValue, SkipsBlankLinesAndComments) {
  EXPECT_TRUE(IsBlankLine("   "));
  EXPECT_TRUE(IsBlankLine("  # a note"));
  EXPECT_FALSE(IsBlankLine("SA100.R[2] = 1"));
}

TEST(CalcValue, WritesAmountsDatesAndTexts) {
  // Two decimals are written at least, and all four as soon as the third or fourth is not zero:
  // 2200 gives 0.22, while 2250 gives 0.2250.
  EXPECT_EQ(FormatAmount(12345600), "1,234.56");
  EXPECT_EQ(FormatAmount(-125000), "-12.50");
  EXPECT_EQ(FormatAmount(2200), "0.22");
  EXPECT_EQ(FormatAmount(2250), "0.2250");
  EXPECT_EQ(FormatAmount(0), "0.00");
  // This value cannot be read as input but must still be written; it has no positive counterpart
  // in an int64, so simply negating it would overflow.
  EXPECT_EQ(FormatAmount(INT64_MIN), "-922,337,203,685,477.5808");
  // The thousands commas about a group's edge.
  EXPECT_EQ(FormatAmount(9990000), "999.00");
  EXPECT_EQ(FormatAmount(10000000), "1,000.00");
  EXPECT_EQ(FormatAmount(-1000000000001), "-100,000,000.0001");
  EXPECT_EQ(FormatDate(DayCountOfDate(2003, 4, 6) * kAmountScale), "06/04/2003");
  // Quotes are doubled as the input rule expects, so a text written out can be read in again.
  EXPECT_EQ(QuoteText("Flat \"B\""), "\"Flat \"\"B\"\"\"");
}

}  // namespace
}  // namespace retcalc
