// One axis of a bar or line chart and its scaling: the tick step, the axis
// range and the pixels per step for numbers, dates (days, months, years)
// and discrete items. Values are whole numbers; dates are day numbers.
#pragma once

#include <cstdint>

enum TAxisType : std::uint8_t { atNumbers, atDays, atMonthsLetter, atMonthsShort, atYears, atDiscrete };

struct TAxisScale {
  std::uint8_t Kind = atNumbers;  // the x axis's TAxisType; unused on the y axis
  std::int32_t Baseline = 0;      // where bars and areas rise from
  std::int32_t DataMin = 0;
  std::int32_t DataMax = 0;
  std::int32_t Start = 0;
  std::int32_t Stop = 0;
  std::int32_t Step = 0;       // value units per tick (dates: 1, 31, 366)
  std::int32_t SlotWidth = 0;  // discrete axis
  std::int32_t SlotGap = 0;
  std::int32_t TickCount = 2;
  std::int32_t FixedMin = 0;
  std::int32_t FixedMax = 0;
  bool UseFixed = false;
  std::int32_t PixelsPerStep = 0;
  std::int32_t TickUnit = 0;  // numbers: label divisor; years: year step
};

// Data values are kept within this magnitude so that no step, tick or
// pixel computation leaves the 32-bit range.
inline constexpr std::int32_t kAxisValueLimit = 1000000000;

// The multiples of S strictly above A and strictly below A (with step 1: one
// unit of room above a non-negative A and below a negative one), in steps.
std::int64_t StepAbove(std::int64_t a, std::int64_t s);
std::int64_t StepBelow(std::int64_t a, std::int64_t s);
std::int32_t AxisTickCount(std::int64_t min, std::int64_t max, std::int64_t s);

// The numeric scale: the smallest step of 1, 2, 5, 10, 20, 50 ... whose
// ticks are at most Length div MinSpacing (and 2 at the least).
void ScaleNumberAxis(TAxisScale& axis, std::int32_t length, std::int32_t minSpacing);
// The date scale; sets the kind to days (1), months (3) or years (4). Today
// is the day number taken for an empty range.
void ScaleDateAxis(TAxisScale& axis, std::int32_t length, std::int32_t minSpacing, std::int32_t today);
// The slots of DataMax discrete items; slots are at most MaxSlot wide and
// keep a gap of max(2, AveCharWidth div 5).
void ScaleDiscreteAxis(TAxisScale& axis, std::int32_t length, std::int32_t maxSlot, std::int32_t aveCharWidth);
