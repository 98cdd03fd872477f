/*
 * Turns the data ranges of two axes into pixel geometry and supplies the default hover text.
 * CalcLayout drives the work: it takes the text metrics, sets aside room for labels, scales both
 * axes and centres the plot rectangle, then lets the legend choose a place and may scale once
 * more. XToPixel and YToPixel read the scales and PlotRect left by that run, so a layout has to
 * come before them.
 */
#include "app/viewer/chart/axisgraph.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/pixelmath.h"
#include "framework/amount.h"
#include "framework/eval/mask.h"

namespace {

constexpr std::int16_t kMaxCaptionAngle = 90;

std::string AmountText(std::int64_t amount) {
  const LocaleFormats formats = UserLocaleFormats();
  return FormatCurrencySep("0.00", formats.decimalSeparator, formats.thousandSeparator, amount);
}

std::int32_t LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int32_t>(DayCountOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

double Radians(std::int32_t degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// Cutting at the first zero drops the leading 1 and the separator after it: with comma separators
// 1,000,000 becomes "000,000".
std::string TickUnitText(std::int32_t tickUnit) {
  const LocaleFormats formats = UserLocaleFormats();
  const std::string digits = FormatCurrencyText(1, 0, zdZero, static_cast<std::int64_t>(tickUnit) * kAmountScale, 0,
                                                formats.decimalSeparator, formats.thousandSeparator);
  const std::size_t zero = digits.find('0');
  return zero == std::string::npos ? std::string() : digits.substr(zero);
}

TAxisGraph::TAxisGraph() : Today(LocalToday()) {}

void TAxisGraph::SetGridLines(bool value) {
  if (GridLines == value) return;
  GridLines = value;
  Refresh();
}

void TAxisGraph::SetXAxisType(std::uint8_t kind) {
  if (XAxis.Kind == kind) return;
  XAxis.Kind = kind;
  Refresh();
}

void TAxisGraph::SetXMinMax(bool value) {
  if (XAxis.UseFixed == value) return;
  XAxis.UseFixed = value;
  Refresh();
}

void TAxisGraph::SetYMinMax(bool value) {
  if (YAxis.UseFixed == value) return;
  YAxis.UseFixed = value;
  Refresh();
}

void TAxisGraph::SetCaptionAngle(std::int16_t value) {
  if (value >= 0 && value <= kMaxCaptionAngle) CaptionAngle = value;
}

std::string TAxisGraph::GetXLabel(std::int32_t) { return {}; }

std::int32_t TAxisGraph::XToPixel(std::int32_t value) const {
  // For discrete items the value is a slot index and the result is the slot's left edge, half a
  // gap in: with width 20 and gap 6, index 2 lies 3 + 52 = 55 pixels from the plot's left.
  if (XAxis.Kind == atDiscrete) return PlotRect.Left + XAxis.SlotGap / 2 + value * (XAxis.SlotWidth + XAxis.SlotGap);
  return PlotRect.Left + MulDiv(value - XAxis.Start, XAxis.PixelsPerStep, XAxis.Step);
}

std::int32_t TAxisGraph::YToPixel(std::int32_t value) const {
  return PlotRect.Bottom - MulDiv(value - YAxis.Start, YAxis.PixelsPerStep, YAxis.Step);
}

void TAxisGraph::CalcLayout() {
  if (!TakeMetrics()) return;
  CountLayout();
  const TChartTextMetrics& tm = Metrics();
  LabelRise = tm.Ascent / 2 - tm.InternalLeading - tm.ExternalLeading;
  TickLength = tm.Ascent / 2;
  LabelGap = tm.AveCharWidth / 4;
  AvailWidth = Bounds().Width() - 8 * tm.AveCharWidth;
  AvailHeight = Bounds().Height() - 5 * tm.Height;
  if (CaptionAngle > 0 && XAxis.Kind == atDiscrete) {
    std::int32_t widest = 0;
    for (std::int32_t i = XAxis.DataMin; i < XAxis.DataMax; ++i) widest = std::max(widest, TextWidth(GetXLabel(i)));
    const double angle = Radians(CaptionAngle);
    // A slanted caption reaches sin * width down and cos * width to the left; the margins take
    // just what exceeds the room already set aside. At 90 degrees a 100-pixel caption with
    // 16-pixel text adds 84 below and nothing at the left.
    BottomMargin = std::max(0, TruncToInt32(std::sin(angle) * widest) - tm.Height);
    LeftMargin = std::max(0, TruncToInt32(std::cos(angle) * widest) - 4 * tm.AveCharWidth);
    AvailWidth -= LeftMargin;
  } else {
    BottomMargin = 0;
  }
  PlaceAxes();
  const std::int32_t cost = ChooseLegend({2 * tm.AveCharWidth, tm.Height / 2}, true);
  if (cost > 0 && cost != kNoLegendCost && !LegendRect.IsEmpty()) {
    // Raise the y maximum so that the data stay below the legend.
    const double divisor = static_cast<double>(YAxis.PixelsPerStep) * (PlotRect.Bottom + cost - LegendRect.Bottom);
    if (divisor != 0) {
      // With cost 20, step 10, 40 pixels per step, plot height 200 and the legend's bottom 180
      // above the axis, the raise is 20 * 10 * 200 / (40 * 200) = 5 value units.
      const double raise = static_cast<double>(cost) * YAxis.Step * PlotRect.Height() / divisor;
      YAxis.DataMax = std::clamp<std::int64_t>(static_cast<std::int64_t>(YAxis.Stop) + TruncToInt32(raise),
                                               -kAxisValueLimit, kAxisValueLimit);
    } else {
      YAxis.DataMax = YAxis.Stop;
    }
    PlaceAxes();
  }
}

void TAxisGraph::ScaleXAxis() {
  const TChartTextMetrics& tm = Metrics();
  switch (XAxis.Kind) {
    case atNumbers: ScaleNumberAxis(XAxis, AvailWidth, 2 * tm.AveCharWidth); break;
    case atDays:
    case atMonthsLetter:
    case atMonthsShort:
    case atYears:
      // Years are scaled again too, so that new data move the year scale.
      ScaleDateAxis(XAxis, AvailWidth, 2 * tm.AveCharWidth, Today);
      // Names fall back to single letters once one of them is too wide for a month's step.
      // ScaleDateAxis sets the short form again whenever it picks months, so a wider chart gets
      // its names back.
      for (int month = 1; month <= 12 && XAxis.Kind == atMonthsShort; ++month) {
        const std::string name = FormatDateTimeLang("mmm", static_cast<double>(DayCountOfDate(2000, month, 1)), 0);
        if (TextWidth(name) + tm.AveCharWidth / 2 >= XAxis.PixelsPerStep) XAxis.Kind = atMonthsLetter;
      }
      break;
    case atDiscrete: ScaleDiscreteAxis(XAxis, AvailWidth, 4 * tm.AveCharWidth, tm.AveCharWidth); break;
    default: break;
  }
}

void TAxisGraph::PlaceAxes() {
  const TChartTextMetrics& tm = Metrics();
  ScaleXAxis();
  ScaleNumberAxis(YAxis, AvailHeight - BottomMargin, tm.Height);
  if (XAxis.PixelsPerStep == 0) XAxis.PixelsPerStep = -1;
  if (YAxis.PixelsPerStep == 0) YAxis.PixelsPerStep = -1;
  // The y scale must be ready here, because its end divided by TickUnit is the label being
  // measured: 50000 with unit 1000 needs room for "50".
  LeftMargin = std::max(LeftMargin, TextWidth(std::to_string(YAxis.Stop / YAxis.TickUnit)) + tm.AveCharWidth / 4);
  const std::int32_t plotWidth = XAxis.Kind == atDiscrete
                                     ? std::max(XAxis.DataMax, 1) * (XAxis.SlotWidth + XAxis.SlotGap)
                                     : MulDiv(XAxis.Stop - XAxis.Start, XAxis.PixelsPerStep, XAxis.Step);
  const std::int32_t plotHeight = MulDiv(YAxis.Stop - YAxis.Start, YAxis.PixelsPerStep, YAxis.Step);
  const TRect& b = Bounds();
  // Spare width is split evenly once the label margin is taken off: a width of 400 with a plot of
  // 300 and a margin of 40 leaves 30 + 40 = 70 at the left and 30 at the right.
  PlotRect.Left = b.Left + (b.Width() - plotWidth - LeftMargin) / 2 + LeftMargin;
  PlotRect.Top = b.Top + (b.Height() - plotHeight - BottomMargin) / 2;
  PlotRect.Right = PlotRect.Left + plotWidth;
  PlotRect.Bottom = PlotRect.Top + plotHeight;
}

void TAxisGraph::GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                                std::int64_t x) {
  // Text from the base class wins; the defaults below apply when it leaves the hint empty.
  TAbstractGraph::GetFlyOverText(name, z, hint, y, x);
  if (!hint.empty()) return;
  switch (XAxis.Kind) {
    case atNumbers: hint = std::to_string(x / kAmountScale) + " " + name + "\r" + AmountText(y); break;
    case atDiscrete: hint = name + ":" + AmountText(y); break;
    default:
      hint = name + " " + FormatDatePicture("yyyy/mm/dd", nullptr, false, static_cast<double>(x / kAmountScale)) +
             "\r" + AmountText(y);
      break;
  }
}

std::string TAxisGraph::UnitCaption() const { return UnitMeasure + TickUnitText(YAxis.TickUnit); }
