// Grossing up at the basic rate and truncation to whole pounds.
#include <gtest/gtest.h>

#include "module/calc/calcarithmetic.h"

namespace {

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

}  // namespace
