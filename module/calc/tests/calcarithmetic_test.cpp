// Grossing up at the basic rate, truncation and rounding to whole pounds.
#include <gtest/gtest.h>

#include "module/calc/calcarithmetic.h"

namespace {

// The gross is the net divided by 0.78, so 78 pounds gives 100. Ten pounds gives 12.820512...,
// stored as 128205 ten-thousandths; a negative net gives the same figure with its sign changed.
TEST(CalcArithmetic, GrossUpAtBasicRateRoundsToFourDecimals) {
  struct Case {
    Amount net, gross;
  };
  const Case cases[] = {
      {78 * kAmountScale, 100 * kAmountScale},
      {10 * kAmountScale, 128205},    // 12.820512... down
      {1 * kAmountScale, 12821},      // 1.282051... up
      {-10 * kAmountScale, -128205},  // a negative figure mirrors
      {1, 1},                         // 0.0001 gives 0.000128...
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GrossUpAtBasicRate(c.net), c.gross) << c.net;
}

// -12.9999 becomes -12, not -13: the pence are dropped on both sides of zero, and anything under a
// pound becomes 0.
TEST(CalcArithmetic, TruncateToPoundsDropsThePenceTowardsZero) {
  struct Case {
    Amount value, pounds;
  };
  const Case cases[] = {
      {129999, 12 * kAmountScale},
      {-129999, -12 * kAmountScale},
      {9999, 0},
      {12 * kAmountScale, 12 * kAmountScale},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateToPounds(c.value), c.pounds) << c.value;
}

// Only an exact half is a tie: 2.50 goes to 2 and 3.50 to 4, while 2.5001 goes up to 3 as the
// nearest pound. Negative amounts follow the same rule, and 0.50 goes to the even pound 0.
TEST(CalcArithmetic, RoundToPoundsHalfEvenTakesTiesToTheEvenPound) {
  struct Case {
    Amount value, pounds;
  };
  const Case cases[] = {
      {25000, 2 * kAmountScale},  // 2.50
      {35000, 4 * kAmountScale},  // 3.50
      {24999, 2 * kAmountScale},
      {25001, 3 * kAmountScale},
      {-25000, -2 * kAmountScale},
      {-35000, -4 * kAmountScale},
      {-25001, -3 * kAmountScale},
      {5000, 0},  // 0.50
      {7 * kAmountScale, 7 * kAmountScale},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToPoundsHalfEven(c.value), c.pounds) << c.value;
}

}  // namespace
