/*
 * Fits an axis to a length in pixels by choosing its range, step and pixels per step. Number axes
 * search a series of round steps, date axes switch from days to months to years as the range
 * grows, and discrete axes are cut into equal slots. The caller fills in the data limits first;
 * the functions adjust those limits in place, then write the results into the same TAxisScale,
 * which layout and painting read.
 */
#include "app/viewer/chart/axisscale.h"

#include <algorithm>
#include <cstdlib>

#include "base/daycount.h"

namespace {

constexpr std::int32_t kMonthStep = 31;
constexpr std::int32_t kYearStep = 366;

std::int64_t RoomOffset(std::int64_t s) { return s != 1 ? 1 : 0; }

std::int32_t MaxTicksFor(std::int32_t length, std::int32_t minSpacing) {
  return std::max<std::int32_t>(2, length / std::max<std::int32_t>(1, minSpacing));
}

std::int32_t PixelsPer(std::int32_t length, std::int32_t tickCount) {
  return length / std::max<std::int32_t>(1, tickCount - 1);
}

// The next step of the series 1, 2, 5, 10, 20, 50 ...
std::int64_t NextStep(std::int64_t step, int& phase) {
  // Phase tracks the place in the 1, 2, 5 cycle: 1 doubles to 2, 2 becomes 2 / 2 * 5 = 5, and 5
  // doubles to 10, where the cycle restarts.
  const std::int64_t next = phase == 1 ? (step / 2) * 5 : step * 2;
  phase = (phase + 1) % 3;
  return next;
}

std::int32_t MonthIndex(std::int64_t year, int month) { return static_cast<std::int32_t>(year * 12 + month); }

}  // namespace

// Integer division truncates towards zero, hence the separate negative branches: StepAbove(20, 5)
// is 25 / 5 = 5, and StepAbove(-10, 5) is -9 / 5 = -1. By the same truncation StepBelow(0, 5) is
// 0, so an axis starting at zero gets no room below it.
std::int64_t StepAbove(std::int64_t a, std::int64_t s) { return a >= 0 ? (a + s) / s : (a + RoomOffset(s)) / s; }

std::int64_t StepBelow(std::int64_t a, std::int64_t s) { return a >= 0 ? (a - RoomOffset(s)) / s : (a - s) / s; }

std::int32_t AxisTickCount(std::int64_t min, std::int64_t max, std::int64_t s) {
  return static_cast<std::int32_t>(std::max<std::int64_t>(StepAbove(max, s) - StepBelow(min, s) + 1, 2));
}

void ScaleNumberAxis(TAxisScale& axis, std::int32_t length, std::int32_t minSpacing) {
  axis.DataMin = std::clamp(axis.DataMin, -kAxisValueLimit, kAxisValueLimit);
  axis.DataMax = std::clamp(axis.DataMax, -kAxisValueLimit, kAxisValueLimit);
  if (axis.DataMin == axis.DataMax) axis.DataMax = axis.DataMin + 10;
  const std::int32_t maxTicks = MaxTicksFor(length, minSpacing);
  // A range across zero keeps three ticks however large the step: once the
  // step passes both ends the count cannot fall, so the search ends there.
  const std::int64_t widest = std::max<std::int64_t>(std::llabs(axis.DataMin), std::llabs(axis.DataMax));
  // For data 0 to 47, length 200 and spacing 16, at most 12 ticks fit: step 1 gives 49, step 2
  // gives 25 and step 5 gives 11, so the axis runs from 0 to 50 with 20 pixels per step.
  std::int64_t step = 1;
  int phase = 0;
  std::int32_t ticks = AxisTickCount(axis.DataMin, axis.DataMax, step);
  while (ticks > maxTicks && step <= widest) {
    step = NextStep(step, phase);
    ticks = AxisTickCount(axis.DataMin, axis.DataMax, step);
  }
  axis.Step = static_cast<std::int32_t>(step);
  axis.TickCount = ticks;
  axis.Start = static_cast<std::int32_t>(StepBelow(axis.DataMin, step) * step);
  axis.Stop = static_cast<std::int32_t>(StepAbove(axis.DataMax, step) * step);
  if (axis.Start >= axis.Stop) axis.Stop = axis.Start + axis.Step;
  axis.PixelsPerStep = PixelsPer(length, ticks);
  // Half a thousand counts as well as a whole one, so step 500 gives unit 1000, while step 200
  // keeps unit 1.
  std::int64_t unit = 1;
  while (step % (unit * 1000) == 0 || step % (unit * 1000) == unit * 500) unit *= 1000;
  axis.TickUnit = static_cast<std::int32_t>(unit);
  // Bars rise from zero if the range contains it, otherwise from the end nearest to zero.
  axis.Baseline = axis.Stop < 0 ? axis.Stop : (axis.Start > 0 ? axis.Start : 0);
}

void ScaleDateAxis(TAxisScale& axis, std::int32_t length, std::int32_t minSpacing, std::int32_t today) {
  // The 400 days held back leave room for the 10-day widening and for an end moved to the next
  // month or year.
  axis.DataMin = std::clamp<std::int32_t>(axis.DataMin, kFirstDayCount, kLastDayCount - 400);
  axis.DataMax = std::clamp<std::int32_t>(axis.DataMax, kFirstDayCount, kLastDayCount - 400);
  if (axis.DataMin == axis.DataMax) {
    if (axis.DataMin == 0) axis.DataMin = today;
    axis.DataMax = axis.DataMin + 10;
  }
  const std::int32_t maxTicks = MaxTicksFor(length, minSpacing);
  axis.TickUnit = 1;
  std::int64_t y1 = 0, y2 = 0;
  int m1 = 0, d1 = 0, m2 = 0, d2 = 0;
  DateOfDayCount(axis.DataMin, y1, m1, d1);
  DateOfDayCount(axis.DataMax, y2, m2, d2);
  if (static_cast<std::int64_t>(axis.DataMax) - axis.DataMin < maxTicks) {
    axis.Kind = atDays;
    axis.Start = axis.DataMin;
    axis.Stop = axis.DataMax;
    axis.TickCount = std::max(axis.DataMax - axis.DataMin + 1, 2);
    axis.Step = 1;
  } else if (MonthIndex(y2, m2) - MonthIndex(y1, m1) < maxTicks) {
    axis.Kind = atMonthsShort;
    axis.Start = static_cast<std::int32_t>(DayCountOfDate(y1, m1, 1));
    axis.Stop = static_cast<std::int32_t>(m2 == 12 ? DayCountOfDate(y2 + 1, 1, 1) : DayCountOfDate(y2, m2 + 1, 1));
    axis.TickCount = MonthIndex(y2, m2) + 1 - MonthIndex(y1, m1) + 1;
    axis.Step = kMonthStep;
  } else {
    axis.Kind = atYears;
    // Unless the data end exactly on 1 January, the axis runs on to the next one. The unit then
    // grows until the ticks fit: 74 years with at most 10 ticks give 74 / 8 = 9, so unit 8.
    if (m2 > 1 || d2 > 1) ++y2;
    while ((y2 - y1) / axis.TickUnit >= maxTicks) ++axis.TickUnit;
    axis.Start = static_cast<std::int32_t>(DayCountOfDate(y1, 1, 1));
    axis.Stop = static_cast<std::int32_t>(DayCountOfDate(y2, 1, 1));
    // Counts single years whatever the unit, so PixelsPerStep is the width of one year, which
    // PaintYearTicks multiplies by the unit.
    axis.TickCount = static_cast<std::int32_t>(y2 - y1 + 1);
    axis.Step = kYearStep;
  }
  axis.PixelsPerStep = PixelsPer(length, axis.TickCount);
}

void ScaleDiscreteAxis(TAxisScale& axis, std::int32_t length, std::int32_t maxSlot, std::int32_t aveCharWidth) {
  axis.DataMin = 0;
  axis.Start = 0;
  axis.Stop = axis.DataMax;
  const std::int32_t minGap = std::max(2, aveCharWidth / 5);
  const std::int32_t pitch = axis.DataMax > 0 ? length / axis.DataMax : length;
  // Five items on 200 pixels have a pitch of 40; with a minimum gap of 2 and slots of at most 28,
  // the slot is 28 and the gap takes the other 12. A pitch below the minimum gap gives width 0.
  axis.SlotWidth = std::max(0, std::min(pitch - minGap, maxSlot));
  axis.SlotGap = pitch - axis.SlotWidth;
}
