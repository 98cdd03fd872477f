// Rounding up to the pound and the positive-only additions.
#include <gtest/gtest.h>

#include <limits>

#include "module/calc/amountsteps.h"

namespace {

// Amounts count ten-thousandths of a pound. 120100 has 100 left over after whole pounds, so it
// moves up to 130000; a negative amount comes back unchanged, pence included.
TEST(RoundUpToPoundTest, OnlyPositivePenceGoUp) {
  struct Case {
    Amount amount, expected;
  };
  const Case cases[] = {
      {120100, 130000},    // 12.01 -> 13.00
      {120000, 120000},    // whole pounds stay
      {-125000, -125000},  // negative amounts with pence stay
      {0, 0},
      {1, 10000},  // 0.0001 -> 1.00
      {129999, 130000},
      {-1, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundUpToPound(c.amount), c.expected) << c.amount;
}

TEST(RoundUpToPoundTest, NextPoundBeyondTheRangeRaises) {
  constexpr Amount kMax = std::numeric_limits<Amount>::max();
  EXPECT_THROW(RoundUpToPound(kMax), EAmountOverflow);
  // Taking off the remainder gives the highest whole pound that an Amount can hold. It needs no
  // rounding, so it must pass where the maximum itself raises.
  const Amount lastWholePound = kMax - kMax % kAmountScale;
  EXPECT_EQ(RoundUpToPound(lastWholePound), lastWholePound);
}

TEST(AddIfPositiveTest, ZeroAndNegativeValuesAreLeftOut) {
  Amount total = 5;
  AddIfPositive(total, 3);
  AddIfPositive(total, 0);
  AddIfPositive(total, -10);
  EXPECT_EQ(total, 8);

  std::int32_t count = 1;
  // The integer version takes the value first and the total second, the reverse of AddIfPositive.
  AddIfPositiveInt(2, count);
  AddIfPositiveInt(-4, count);
  AddIfPositiveInt(0, count);
  EXPECT_EQ(count, 3);
}

// The range is checked before the total is stored, so a caller that catches the exception still
// has the old figure. Reaching the maximum exactly is allowed.
TEST(AddIfPositiveTest, ASumBeyondTheRangeRaisesAndLeavesTheTotal) {
  constexpr Amount kMax = std::numeric_limits<Amount>::max();
  Amount total = kMax - 1;
  EXPECT_THROW(AddIfPositive(total, 2), EAmountOverflow);
  EXPECT_EQ(total, kMax - 1);
  AddIfPositive(total, 1);
  EXPECT_EQ(total, kMax);

  std::int32_t count = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW(AddIfPositiveInt(1, count), EAmountOverflow);
  EXPECT_EQ(count, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
