/*
 * Turns slice values into angles, fits the circle beside or below the legend and finds the slice
 * under the mouse. CalcRanges must have summed Total first, since the angles and percentages
 * divide by it. Sizes are compared in tenths of a millimetre and turned into pixels per direction,
 * which keeps the circle round when the two resolutions differ.
 */
#include "app/viewer/chart/piegraph.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/lib/draw/qt/drawgeometry.h"
#include "app/viewer/chart/qtgeometry.h"
#include "base/localefmt.h"
#include "base/numfmt.h"
#include "base/pixelmath.h"
#include "framework/amount.h"

namespace {

constexpr double kTenthsMmPerInch = 254.0;

TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> TPieGraph::SliceAngles() const {
  std::vector<std::pair<std::int32_t, std::int32_t>> angles;
  if (!(Total > 0)) return angles;
  std::int32_t start = 0;
  long double sum = 0;
  for (const TPieSlice& slice : Slices) {
    sum += slice.Value;
    // Truncates the running sum, not each slice, so rounding losses do not add up: seven equal
    // values end at 51, 102, 154, 205, 257, 308 and 360.
    const std::int32_t end = TruncToInt32(sum * 360 / Total);
    angles.emplace_back(start, end);
    start = end;
  }
  return angles;
}

void TPieGraph::CalcRanges() {
  Total = 0;
  for (const TPieSlice& slice : Slices) Total += slice.Value;
}

void TPieGraph::CalcLayout() {
  if (!TakeMetrics()) return;
  CountLayout();
  const TChartTextMetrics& tm = Tm();
  PlotRect = Bounds().Inflated(-2 * tm.AveCharWidth, -(tm.Height / 2));
  const std::int32_t cost = ChooseLegend({0, 0}, false);
  TPoint centre = Centre(PlotRect);
  // Centres the circle in the room the legend leaves: with a plot from 0 to 400 and a legend
  // starting at 300, X moves from 200 to 150. LegendCost assumes the same centres, so change both
  // together.
  if (centre.X < LegendRect.Left) centre.X = (LegendRect.Left + PlotRect.Left) / 2;
  else if (LegendRect.Right < centre.X) centre.X = (LegendRect.Right + PlotRect.Right) / 2;
  else centre.Y = (PlotRect.Bottom + LegendRect.Bottom) / 2;
  const double kx = LogPixelsX() / kTenthsMmPerInch, ky = LogPixelsY() / kTenthsMmPerInch;
  const std::int64_t legendRadius = std::llabs(static_cast<std::int64_t>(cost));
  // The smallest of the three limits wins. At 96 pixels per inch a radius of 200 becomes 76
  // pixels.
  const std::int32_t radius = static_cast<std::int32_t>(std::min<std::int64_t>(
      {legendRadius, RoundHalfEven((PlotRect.Height() / 2) / ky), RoundHalfEven((PlotRect.Width() / 2) / kx)}));
  // Moves the circle sideways until it touches the plot's left edge; its height in the plot stays.
  if (GraphJustify == gjLeft) centre.X = RoundHalfEven(radius * kx) + PlotRect.Left;
  const std::int32_t rx = RoundHalfEven(radius * kx), ry = RoundHalfEven(radius * ky);
  // Right and Bottom lie one past the last pixel, hence the extra 1.
  PieRect = {centre.X - rx, centre.Y - ry, centre.X + rx + 1, centre.Y + ry + 1};
}

// The cost is the possible radius as a negative number, so a larger circle costs less and std::max
// picks the tightest limit. CalcLayout drops the sign again.
std::int32_t TPieGraph::LegendCost(const TRect& box) {
  const TPoint centre = Centre(PlotRect);
  const double hx = kTenthsMmPerInch / std::max(1, LogPixelsX());
  const double hy = kTenthsMmPerInch / std::max(1, LogPixelsY());
  const std::int32_t halfHeight = RoundHalfEven(hy * ((PlotRect.Top - PlotRect.Bottom) / 2));
  // The distance from the shifted centre to the legend's lower corner on the circle's side.
  const auto besideDepth = [&](std::int32_t edge, std::int32_t nx) {
    return TruncToInt32(std::sqrt(std::pow(hx * (edge - nx), 2) + std::pow(hy * (box.Bottom - centre.Y), 2)));
  };
  if (centre.X < box.Left) {
    const std::int32_t nx = (box.Left + PlotRect.Left) / 2;
    return std::max({-besideDepth(box.Left, nx), RoundHalfEven(hx * (PlotRect.Left - nx)), halfHeight});
  }
  if (box.Right < centre.X) {
    const std::int32_t nx = (box.Right + PlotRect.Right) / 2;
    return std::max({-besideDepth(box.Right, nx), RoundHalfEven(hx * (nx - PlotRect.Right)), halfHeight});
  }
  // The legend is above the centre here, so the room below it and half the plot's width set the
  // limits.
  const std::int32_t ny = (box.Bottom + PlotRect.Bottom) / 2;
  return std::max(RoundHalfEven(hy * (box.Bottom - ny)), RoundHalfEven(hx * (centre.X - PlotRect.Right)));
}

bool TPieGraph::HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) {
  hint.clear();
  const auto angles = SliceAngles();
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (!PtInPieSlice(ToQRect(PieRect), 0, angles[i].first, angles[i].second, ToQPoint(point))) continue;
    anchor = point;
    color = SeriesColors[i % kSeriesColorCount];
    GetFlyOverText(SeriesName(static_cast<std::int32_t>(i)), static_cast<std::int32_t>(i), hint,
                   ValueToAmount(Slices[i].Value * 100 / Total), ValueToAmount(Slices[i].Value));
    return !hint.empty();
  }
  return false;
}

void TPieGraph::GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                               std::int64_t x) {
  TAbstractGraph::GetFlyOverText(name, z, hint, y, x);
  // The built-in text is only used when the base class gives none; it reads like "Rent 250.00,
  // 25.0%".
  if (!hint.empty()) return;
  const LocaleFormats formats = UserLocaleFormats();
  hint = name + " " + FormatCurrencySep("0.00", formats.decimalSeparator, formats.thousandSeparator, x) + ", " +
         FormatCurrencySep("0.0", formats.decimalSeparator, formats.thousandSeparator, y) + "%";
}

void TPieGraph::Clear() {
  Slices.clear();
  TGraphHeadSlots::Clear();
}

void TPieGraph::AddSlice(const std::string& name, std::int32_t extra, long double value) {
  Slices.push_back({value, extra});
  // The name goes in after the last one held, which keeps names and slices in step when both are
  // added here.
  SetSeriesName(SeriesNames.Count(), name);
  Refresh();
}
