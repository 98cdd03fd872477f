/*
 * Checks nine-digit numbers against their check digit, and years of two or four digits against an
 * epoch, through tables of input and expected result; the calls need no setup and no order.
 */
#include "app/viewer/frames/checkdigit.h"

#include <gtest/gtest.h>

namespace {

// Doubling every second digit, 04645428 gives 0+8+6+8+5+8+2+7 = 44; 6 more reaches 50, hence the
// final 6.
TEST(NineDigitNumber, TheNinthDigitMustBeTheCheckDigitOfTheFirstEight) {
  struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"046454286", true},  {"046454287", false}, {"04645428", false}, {"0464542860", false},
      {"046 54286", false}, {"046-54286", false}, {"", false},         {"130692544", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNineDigitNumber(c.text), c.valid) << c.text;
  // A two-digit product counts as the sum of its digits: 9 x 2 = 18 gives 9.
  EXPECT_EQ(CheckDigit("0900"), 1);
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a"));
}

// With epoch 1950, 49 lies below 50 and moves on to 2049; one digit, a sign, a letter or nothing
// gives 0.
TEST(YearRule, TwoDigitYearsFallInTheHundredYearsFromTheEpoch) {
  EXPECT_EQ(EpochRule(0), 1900);
  EXPECT_EQ(EpochRule(50), 1950);
  EXPECT_EQ(EpochRule(1980), 1980);
  struct {
    const char* text;
    int32_t epoch;
    int32_t year;
  } cases[] = {
      {"03", 1900, 1903}, {"49", 1950, 2049}, {"50", 1950, 1950}, {"1999", 1950, 1999},
      {"0", 1950, 0},     {"-5", 1950, 0},    {"x", 1950, 0},     {"", 1950, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(YearRule(c.text, c.epoch), c.year) << c.text << " " << c.epoch;
}

}  // namespace
