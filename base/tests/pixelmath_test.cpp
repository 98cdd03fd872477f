/*
 * Checks 32-bit scaling and rounding at their edges: halves, signs, a zero divisor and results too
 * large to hold.
 */
#include "base/pixelmath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PixelMath, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    // 2 * 96 / 254 is 0.76 and rounds to 1. A zero divisor gives -1, and an oversized result stops
    // at the maximum.
    std::int32_t a, b, c, expected;
  } cases[] = {
      {2, 96, 254, 1}, {2, 600, 254, 5},
      {5, 1, 2, 3},    {-5, 1, 2, -3},
      {5, -1, 2, -3},  {-5, -1, -2, -3},
      {7, 3, 0, -1},   {std::numeric_limits<std::int32_t>::max(), 4, 2, std::numeric_limits<std::int32_t>::max()}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(PixelMath, RoundingAndTruncation) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(TruncToInt32(-7.9L), -7);
  EXPECT_EQ(TruncToInt32(1e20L), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
