/*
 * Checks the rounding and overflow rules of currency arithmetic on amounts held in
 * ten-thousandths, so 12345 stands for 1.2345. Tables of inputs and expected results go through
 * free functions that share no state here, so the tests can run in any order. Two rounding rules
 * are kept apart: rounding to the penny sends halves away from zero, while products and quotients
 * send them to the even neighbour. A result too large for an amount raises EAmountOverflow. The
 * last tests cover comparisons, float and integer helpers, and the year of a day count.
 */
#include "framework/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr Amount kMax = std::numeric_limits<Amount>::max();
constexpr Amount kMin = std::numeric_limits<Amount>::min();

struct AmountCase {
  Amount input;
  Amount expected;
};

// A penny is 100 units, so a remainder of 50 decides: -12350 becomes -12400 and -12349 becomes
// -12300. At the ends of the range, adding 50 before dividing would overflow; kMax lies 7 above a
// whole penny and must still come down to kMax - 7.
TEST(RoundToPennyTest, HalfPennyGoesAwayFromZero) {
  const AmountCase cases[] = {
      {12345, 12300},    // 1.2345 -> 1.23
      {12350, 12400},    // 1.2350 -> 1.24
      {-12350, -12400},  // -1.2350 -> -1.24
      {-12349, -12300},  // -1.2349 -> -1.23
      {0, 0},           {49, 0},          {50, 100},
      {-50, -100},      {-49, 0},         {12300, 12300},         // already whole pence
      {kMax, kMax - 7}, {kMin, kMin + 8}, {kMax - 57, kMax - 7},  // ...750 rounds up to the largest whole penny
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToPenny(c.input), c.expected) << c.input;
}

// Serves the multiplication table too, where the first two fields are simply the factors.
struct DivideCase {
  Amount divisor;
  Amount dividend;
  Amount expected;
};

// The divisor is the first argument: {80000, 12, 2} is 0.0012 / 8, or 1.5 units, which goes to 2,
// and 2.5 units goes to 2 as well.
TEST(DivideCurrencyTest, QuotientRoundedToFourDecimalsHalvesToEven) {
  const DivideCase cases[] = {
      {40000, 30000, 7500},      // 3.00 / 4.00 = 0.75
      {30000, 10000, 3333},      // 1.00 / 3.00 = 0.3333
      {780000, 1000000, 12821},  // 100.00 / 78 = 1.2821
      {0, 50000, 0},             // zero divisor gives 0
      {0, 0, 0},
      // Quotients in ten-thousandths ending in exactly one half go to even.
      {80000, 4, 0},     // raw 0.5 -> 0
      {80000, 3, 0},     // raw 0.375 -> 0
      {80000, 12, 2},    // raw 1.5 -> 2
      {80000, 20, 2},    // raw 2.5 -> 2
      {80000, 28, 4},    // raw 3.5 -> 4
      {80000, 36, 4},    // raw 4.5 -> 4
      {-80000, 20, -2},  // negative tie to even
      {80000, -28, -4},
      {-30000, -10000, 3333},
      {90000, 1000000, 111111},  // 100 / 9 = 11.1111
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DivideCurrency(c.divisor, c.dividend), c.expected) << c.dividend << " / " << c.divisor;
  }
}

TEST(DivideCurrencyTest, QuotientOutsideTheAmountRangeRaises) {
  EXPECT_THROW(DivideCurrency(1, kMax), EAmountOverflow);
  // Dividing by one gives kMax back exactly, although kMax times the scale does not itself fit an
  // amount.
  EXPECT_EQ(DivideCurrency(kAmountScale, kMax), kMax);
}

// The raw product is divided by 10,000: 15 x 5000 gives 7.5 and goes to 8, 5 x 5000 gives 2.5 and
// goes to 2.
TEST(MultiplyCurrencyTest, ProductRoundedToFourDecimalsHalvesToEven) {
  const DivideCase cases[] = {
      // a, b, expected
      {123456 * 10000, 2200, 271603200},  // 123,456 x 0.22 = 27,160.32
      {15, 5000, 8},                      // 0.0015 x 0.5 = 0.00075 -> 0.0008 (tie, to even)
      {5, 5000, 2},                       // 0.00025 -> 0.0002 (tie, to even)
      {-5, 5000, -2},
      {3, 3333, 1},  // 0.9999 raw -> 1
      {0, kMax, 0},
      {kMax, 10000, kMax},  // x 1 is exact
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MultiplyCurrency(c.divisor, c.dividend), c.expected) << c.divisor << " x " << c.dividend;
  }
  EXPECT_THROW(MultiplyCurrency(kMax, 20000), EAmountOverflow);
}

TEST(AmountComparisonsTest, MinMaxClampAndNonNegative) {
  EXPECT_EQ(MaxCurrency(5, 7), 7);
  EXPECT_EQ(MaxCurrency(7, 5), 7);
  EXPECT_EQ(MinCurrency(5, 7), 5);
  EXPECT_EQ(MinCurrency(7, -5), -5);
  const struct {
    Amount value, low, high, expected;
  } clamps[] = {{5, 10, 20, 10}, {25, 10, 20, 20}, {15, 10, 20, 15}, {10, 10, 20, 10}, {20, 10, 20, 20}};
  for (const auto& c : clamps) EXPECT_EQ(ClampCurrency(c.value, c.low, c.high), c.expected) << c.value;
  EXPECT_EQ(NonNegativeCurrency(-1), 0);
  EXPECT_EQ(NonNegativeCurrency(0), 0);
  EXPECT_EQ(NonNegativeCurrency(3), 3);
}

TEST(NumberHelpersTest, FloatAndIntegerVariants) {
  EXPECT_EQ(MaxFloat(1.5L, 2.5L), 2.5L);
  EXPECT_EQ(MinFloat(1.5L, 2.5L), 1.5L);
  // On a tie A is returned: +0 and -0 compare equal, the sign shows which.
  EXPECT_TRUE(std::signbit(MaxFloat(-0.0L, 0.0L)));
  EXPECT_TRUE(std::signbit(MinFloat(-0.0L, 0.0L)));
  EXPECT_EQ(NonNegativeFloat(-0.5L), 0.0L);
  EXPECT_EQ(NonNegativeFloat(0.5L), 0.5L);
  EXPECT_EQ(MinInteger(-3, 2), -3);
  EXPECT_EQ(MaxInteger(-3, 2), 2);
  EXPECT_EQ(NonNegativeInteger(-3), 0);
  EXPECT_EQ(NonNegativeInteger(4), 4);
}

// The fraction is the time of day. Year 0 marks a value without a year: NaN, infinity, a day past
// 9999, and also day 0, though day 1 already falls in 1899.
TEST(YearOfDateTest, DayCountsToYears) {
  const struct {
    double date;
    int year;
  } cases[] = {
      {37716, 2003},              // 5 April 2003
      {0, 0},                     // the day count 0
      {1, 1899},                  // 31 December 1899
      {2, 1900},                  // 1 January 1900
      {37621.9999, 2002},         // 31 December 2002 late in the evening
      {37621.99999999999, 2003},  // rounds to the next midnight
      {-693593, 1},               // 1 January 0001
      {2958465, 9999},            // 31 December 9999
      {2958466, 0},               // beyond the calendar
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(YearOfDate(c.date), c.year) << c.date;
}

}  // namespace
