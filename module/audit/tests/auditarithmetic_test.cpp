// Whole pounds, the tax-at-rate forms and year counts as the audit compares
// them.
#include <gtest/gtest.h>

#include "module/audit/auditarithmetic.h"

namespace {

constexpr Amount Pence(std::int64_t pence) { return pence * 100; }

TEST(AuditArithmetic, WholePoundsTakeHalvesToTheEvenPound) {
  const struct {
    Amount Value;
    std::int64_t Pounds;
  } cases[] = {{Pence(2249), 22}, {Pence(2250), 22}, {Pence(2350), 24}, {Pence(2251), 23},
               {Pence(-50), 0},   {Pence(-150), -2}, {Pence(-151), -2}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(WholePounds(c.Value), c.Pounds) << c.Value;
}

// 102.50 at 0.20 is 20.50: through the amount type it is exact and goes to
// the even 20; as long double from the double 0.2 it lies just above the
// half and goes to 21.
TEST(AuditArithmetic, AmountAndFloatRatesRoundTheirOwnWay) {
  EXPECT_EQ(WholeAtRate(Pence(10250), Amount{2000}), 20);
  EXPECT_EQ(WholeAtRate(Pence(10250), 0.2), 21);
  EXPECT_EQ(WholeAtRate(Pence(10000), 0.22), 22);
}

TEST(AuditArithmetic, TaxAtRateForms) {
  const struct {
    const char* Name;
    TRateForm Form;
    Amount Net, Tax, Gross;
    TRateFinding Expected;
  } cases[] = {
      {"equal: 80 + 20 = 100 at 20%", TRateForm::Equal, Pence(8000), Pence(2000), Pence(10000), TRateFinding::None},
      {"equal: 20.49 is 20 pounds but the sum is off", TRateForm::Equal, Pence(8000), Pence(2049), Pence(10000),
       TRateFinding::Sum},
      {"equal: 21 is not 20", TRateForm::Equal, Pence(7900), Pence(2100), Pence(10000), TRateFinding::Rate},
      {"at most: 21 exceeds 20", TRateForm::AtMost, 0, Pence(2100), Pence(10000), TRateFinding::Rate},
      {"at most: 100 covers 80 + 19", TRateForm::AtMost, Pence(8000), Pence(1900), Pence(10000), TRateFinding::None},
      {"at most: 100 does not cover 82 + 19", TRateForm::AtMost, Pence(8200), Pence(1900), Pence(10000),
       TRateFinding::Sum},
      {"rate only: no sum test", TRateForm::AtMostRateOnly, Pence(9000), Pence(1900), Pence(10000), TRateFinding::None},
      {"no tax and no gross: nothing to test", TRateForm::Equal, Pence(5000), 0, 0, TRateFinding::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckRate(c.Form, c.Net, c.Tax, c.Gross, WholeAtRate(c.Gross, Amount{2000})), c.Expected) << c.Name;
  }
}

TEST(AuditArithmetic, TaxAtARateIsRoundedToThePennyBeforeWholePounds) {
  // 102.50 at the double 0.2 lies just above 20.50; to the penny it is 20.50
  // and goes to the even 20, as a tax the calculation wrote would.
  EXPECT_EQ(WholeAtRate(Pence(10250), 0.2), 21);
  EXPECT_EQ(WholeAtRateToPenny(Pence(10250), 0.2), 20);
  EXPECT_EQ(WholeAtRateToPenny(Pence(500), 0.1), 0);
  EXPECT_EQ(WholeAtRateToPenny(Pence(10750), 0.2), 22);
  EXPECT_EQ(WholeAtRateToPenny(Pence(-10250), 0.2), -20);
}

TEST(AuditArithmetic, YearCountsAreWholeAndBelowAHundred) {
  struct Case {
    Amount years;
    bool outOfRange;
  };
  const Case cases[] = {
      {0, false},         {Pence(100), false}, {Pence(9900), false}, {Pence(10000), true}, {Pence(-100), true},
      {Pence(-50), true}, {Pence(50), true},   {Pence(9950), true},  {Pence(9999), true},  {1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(YearCountOutOfRange(c.years), c.outOfRange) << c.years;
}

}  // namespace
