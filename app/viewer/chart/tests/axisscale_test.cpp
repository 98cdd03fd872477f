/*
 * Pins down how a data range and a length in pixels become axis ticks. The number and date tests
 * set DataMin and DataMax on a TAxisScale, call a scaling function and read the step, ends and
 * tick count back from the same struct. The discrete test uses DataMax as an item count instead.
 * The tick unit test changes the user's locale settings, which are shared state, and puts them
 * back.
 */
#include "app/viewer/chart/axisscale.h"

#include <gtest/gtest.h>

#include "base/daycount.h"

namespace {

std::int32_t Day(int year, int month, int day) { return static_cast<std::int32_t>(DayCountOfDate(year, month, day)); }

// The results are counts of steps, not axis values: 10 with step 5 gives 3 and 1, so the ends
// would lie at 15 and 5, outside the data. Zero stays at 0 below. With step 1 the side towards
// zero keeps the value itself: 3 gives 3 below, -3 gives -3 above.
TEST(AxisArithmetic, StepAboveAndBelow) {
  struct Case {
    std::int64_t a, s, above, below;
  } cases[] = {{10, 5, 3, 1}, {0, 5, 1, 0}, {-5, 5, 0, -2}, {3, 1, 4, 3}, {-3, 1, -3, -4}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepAbove(c.a, c.s), c.above) << c.a << "/" << c.s;
    EXPECT_EQ(StepBelow(c.a, c.s), c.below) << c.a << "/" << c.s;
  }
}

// Start and Stop are whole steps: -37..12 with step 5 gives -8 and 3 steps, so -40 and 15. That is
// 11 steps, 12 ticks and 200 / 11 = 18 pixels. Baseline is 0 when the axis includes zero,
// otherwise the end nearest zero, such as 900 or -15.
TEST(ScaleNumberAxis, PicksTheSmallestStepThatFits) {
  struct Case {
    std::int32_t min, max, length;
    std::int32_t step, start, stop, ticks, pixels, unit, baseline;
  } cases[] = {
      {0, 95, 300, 10, 0, 100, 11, 30, 1, 0},
      {0, 5000, 100, 2000, 0, 6000, 4, 33, 1000, 0},
      {1000, 2000, 300, 100, 900, 2100, 13, 25, 1, 900},
      {7, 7, 300, 1, 7, 18, 12, 27, 1, 7},
      {-37, 12, 200, 5, -40, 15, 12, 18, 1, 0},
      {-90, -20, 300, 5, -95, -15, 17, 18, 1, -15},
      {0, 900000, 300, 100000, 0, 1000000, 11, 30, 1000, 0},
      {0, 2000000, 100, 500000, 0, 2500000, 6, 20, 1000000, 0},
  };
  for (const Case& c : cases) {
    TAxisScale axis;
    axis.DataMin = c.min;
    axis.DataMax = c.max;
    ScaleNumberAxis(axis, c.length, 16);
    EXPECT_EQ(axis.Step, c.step) << c.min << ".." << c.max;
    EXPECT_EQ(axis.Start, c.start) << c.min << ".." << c.max;
    EXPECT_EQ(axis.Stop, c.stop) << c.min << ".." << c.max;
    EXPECT_EQ(axis.TickCount, c.ticks) << c.min << ".." << c.max;
    EXPECT_EQ(axis.PixelsPerStep, c.pixels) << c.min << ".." << c.max;
    EXPECT_EQ(axis.TickUnit, c.unit) << c.min << ".." << c.max;
    EXPECT_EQ(axis.Baseline, c.baseline) << c.min << ".." << c.max;
  }
}

TEST(ScaleNumberAxis, RangeAcrossZeroOnATinyAxisEndsWithThreeTicks) {
  TAxisScale axis;
  axis.DataMin = -37;
  axis.DataMax = 12;
  ScaleNumberAxis(axis, 20, 16);  // room for 2 ticks only
  EXPECT_EQ(axis.TickCount, 3);
  EXPECT_LT(axis.Start, 0);
  EXPECT_GT(axis.Stop, 0);
}

TEST(ScaleDateAxis, DaysMonthsAndYears) {
  TAxisScale days;
  days.DataMin = Day(2003, 1, 1);
  days.DataMax = Day(2003, 1, 20);
  ScaleDateAxis(days, 300, 10, 0);  // room for 30 ticks
  EXPECT_EQ(days.Kind, atDays);
  // Both end days carry a tick, so 1 to 20 January makes 20.
  EXPECT_EQ(days.TickCount, 20);
  EXPECT_EQ(days.Step, 1);

  TAxisScale months;
  months.DataMin = Day(2003, 3, 15);
  months.DataMax = Day(2003, 11, 10);
  ScaleDateAxis(months, 120, 10, 0);  // room for 12 ticks
  EXPECT_EQ(months.Kind, atMonthsShort);
  EXPECT_EQ(months.Start, Day(2003, 3, 1));
  // The end moves up to the first of the next month; March to December then makes 10 ticks.
  EXPECT_EQ(months.Stop, Day(2003, 12, 1));
  EXPECT_EQ(months.TickCount, 10);

  TAxisScale years;
  years.DataMin = Day(1990, 1, 1);
  years.DataMax = Day(2020, 1, 1);
  ScaleDateAxis(years, 120, 10, 0);
  EXPECT_EQ(years.Kind, atYears);
  // 31 yearly ticks against room for 12 need a unit of 3, while TickCount still counts single
  // years.
  EXPECT_EQ(years.TickUnit, 3);
  EXPECT_EQ(years.Start, Day(1990, 1, 1));
  EXPECT_EQ(years.Stop, Day(2020, 1, 1));
  EXPECT_EQ(years.TickCount, 31);
  // An end on 1 January stays put, but one day later takes in the whole next year.
  years.DataMax = Day(2020, 1, 2);
  ScaleDateAxis(years, 120, 10, 0);
  EXPECT_EQ(years.Stop, Day(2021, 1, 1));
}

TEST(ScaleDateAxis, AnEmptyRangeIsTenDaysFromToday) {
  TAxisScale axis;
  ScaleDateAxis(axis, 300, 10, Day(2003, 4, 5));
  EXPECT_EQ(axis.Start, Day(2003, 4, 5));
  EXPECT_EQ(axis.Stop, Day(2003, 4, 15));
  EXPECT_EQ(axis.Kind, atDays);
}

TEST(ScaleDiscreteAxis, SlotsAreAtMostMaxSlotWide) {
  TAxisScale axis;
  axis.DataMax = 3;
  ScaleDiscreteAxis(axis, 300, 28, 7);
  EXPECT_EQ(axis.SlotWidth, 28);
  // Three items share 300 pixels at a pitch of 100; the slot stops at 28 and the gap takes the
  // other 72.
  EXPECT_EQ(axis.SlotGap, 72);
  axis.DataMax = 0;
  ScaleDiscreteAxis(axis, 300, 28, 7);
  EXPECT_EQ(axis.SlotWidth, 28);  // no items: one pitch of the whole length
}

}  // namespace

#include "app/viewer/chart/axisgraph.h"
#include "base/localefmt.h"

namespace {

TEST(TickUnitText, ZerosOfTheUnitWithTheThousandsSeparator) {
  const LocaleFormats saved = UserLocaleFormats();
  LocaleFormats formats = saved;
  formats.thousandSeparator = ',';
  // EXPECT carries on after a failure, so the restoring call at the end is still reached; an
  // ASSERT here could skip it.
  SetUserLocaleFormats(formats);
  EXPECT_EQ(TickUnitText(1), "");
  EXPECT_EQ(TickUnitText(1000), "000");
  EXPECT_EQ(TickUnitText(1000000), "000,000");
  SetUserLocaleFormats(saved);
}

}  // namespace
