// Taper relief of a disposal: days held after 16 March 1998 (one fewer for
// an asset acquired before 1 March 2000), the bonus year of an asset held
// before then, business and mixed use, and a settlor's own rate.
#include "module/calc/capitalgainstaper.h"

#include <gtest/gtest.h>

#include "base/daycount.h"
#include "module/calc/capitalgainsfields.h"
#include "module/datamodel/singlegroup.h"

namespace {

using namespace disposal;

// Dates are held in number fields as a day count times kAmountScale, so they are scaled like any
// other amount.
Amount Date(int year, int month, int day) { return DayCountOfDate(year, month, day) * kAmountScale; }
constexpr Amount Whole(std::int64_t n) { return n * kAmountScale; }

struct TaperCase {
  const char* what;
  Amount acquired, disposed;
  // A percentage in amount scale: Whole(40) is 40%, and a bare 5000 is 0.5%.
  Amount businessUse;
  // The percentage of the gain left after relief, so 100 means no relief.
  std::int32_t taper;
  std::int32_t nonBusinessTaper;  // 0: cleared, the asset not being in mixed use
};

// Three years count as 1,095 days. The asset bought on 1 February 2000 was held for 1,095 days but
// loses one, and 1,094 gives 100; the one bought on 1 March 2000 keeps them all and gets 95. An
// asset bought on 16 March 1998 has over four years to June 2002, and the bonus year takes it to
// the five-year rate of 85.
TEST(CalculateTaperRate, RatesByDaysHeldAndBusinessUse) {
  const TaperCase cases[] = {
      {"1,127 days counted as 1,126", Date(1999, 5, 1), Date(2002, 6, 1), 0, 95, 0},
      {"bought in 1997: the bonus year", Date(1997, 6, 1), Date(2002, 6, 1), 0, 85, 0},
      {"bought on 16 March 1998", Date(1998, 3, 16), Date(2002, 6, 1), 0, 85, 0},
      {"bought and sold in the year", Date(2002, 6, 1), Date(2003, 3, 1), 0, 100, 0},
      {"1,095 days, before 1 March 2000", Date(2000, 2, 1), Date(2003, 1, 31), 0, 100, 0},
      {"1,095 days, from 1 March 2000", Date(2000, 3, 1), Date(2003, 3, 1), 0, 95, 0},
      {"more than four years", Date(1998, 3, 17), Date(2003, 3, 1), 0, 90, 0},
      {"sold before the year", Date(1999, 1, 1), Date(2002, 3, 1), 0, 100, 0},
      {"business, 400 days", Date(2001, 12, 1), Date(2003, 1, 5), Whole(100), 50, 100},
      {"business, 800 days", Date(2000, 12, 1), Date(2003, 2, 9), Whole(100), 25, 100},
      {"business, 364 days", Date(2002, 4, 6), Date(2003, 4, 5), Whole(100), 100, 100},
      {"business, the bonus year", Date(1990, 1, 1), Date(2002, 6, 1), Whole(100), 25, 85},
      {"mixed use 40%, 400 days", Date(2001, 12, 1), Date(2003, 1, 5), Whole(40), 50, 100},
      {"business use 0.5% counts as none", Date(1997, 6, 1), Date(2002, 6, 1), 5000, 85, 0},
      {"business use above 100% counts as none", Date(2001, 12, 1), Date(2003, 1, 5), Whole(150), 100, 0},
  };
  for (const TaperCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new group for each case, so that no figure carries over from the case before.
    TSingleGroup d(nullptr, "", 0, 0, 47, 19, 21);
    d.SetNumber(kAcquired, c.acquired);
    d.SetNumber(kDisposed, c.disposed);
    d.SetNumber(kBusinessUse, c.businessUse);
    // No case expects -1, so the check below fails unless the calculation writes this field, even
    // where the result is zero.
    d.SetNumber(kNonBusinessTaper, Whole(-1));  // left by an earlier run
    EXPECT_EQ(CalculateTaperRate(d), c.taper);
    // The rate is returned as a whole percentage and also stored in the disposal in amount scale.
    EXPECT_EQ(d.GetNumber(kTaper), Whole(c.taper));
    EXPECT_EQ(d.GetNumber(kNonBusinessTaper), Whole(c.nonBusinessTaper));
  }
}

// These dates alone would give 85, as in the cases above, so a result of 75 shows that the
// settlor's rate replaces the count of days. The stored taper keeps the half per cent that the
// returned rate drops.
TEST(CalculateTaperRate, ASettlorsGainTakesItsOwnRateElseNone) {
  TSingleGroup d(nullptr, "", 0, 0, 47, 19, 21);
  d.SetChoice(kType, kSettlorsGain);
  d.SetNumber(kAcquired, Date(1997, 6, 1));
  d.SetNumber(kDisposed, Date(2002, 6, 1));
  d.SetNumber(kSettlorTaper, 755000);         // 75.5: the whole rate is 75
  d.SetNumber(kNonBusinessTaper, Whole(85));  // left by an earlier run
  EXPECT_EQ(CalculateTaperRate(d), 75);
  EXPECT_EQ(d.GetNumber(kTaper), 755000);
  EXPECT_EQ(d.GetNumber(kNonBusinessTaper), 0);
  // With no settlor's rate the result is 100; the dates are still set but are not used instead.
  d.SetNumber(kSettlorTaper, 0);
  EXPECT_EQ(CalculateTaperRate(d), 100);
}

}  // namespace
