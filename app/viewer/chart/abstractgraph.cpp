/*
 * Keeps what the charts share: bounds, text metrics, pen width, nested updates and the choice of a
 * legend box. Refresh has the derived chart work out its ranges first and then, with a canvas
 * lent, the layout; a nonzero UpdateCount holds both back. The base CalcLayout takes the metrics
 * and pen width before it counts the layout. ChooseLegend builds on those metrics and on a
 * PlotRect already set, and leaves its result in the legend fields for painting.
 */
#include "app/viewer/chart/abstractgraph.h"

#include <algorithm>
#include <cmath>

#include "app/viewer/chart/axisscale.h"
#include "app/viewer/flyover/flyover.h"
#include "base/pixelmath.h"

namespace {

constexpr std::array<std::int32_t, 6> kSeriesPatterns = {4, 7, 5, 3, 2, 6};
constexpr std::int32_t kMaxLegendColumns = 4;
constexpr std::int32_t kMarkerSwatchLine = 10;  // tenths of a millimetre

}  // namespace

// Negative series count as 0 and the six patterns repeat, so series 7 takes entry 1, as series 1
// does.
std::int32_t SeriesHatchStyle(std::int32_t series) { return kSeriesPatterns[std::max(series, 0) % 6]; }

std::int32_t SeriesHatchSize(std::int32_t series) { return (std::max(series, 0) / 6) * 5 + 10; }

TAbstractGraph::TAbstractGraph()
    : SeriesColors{0x0000FF, 0xFF0000, 0x800080, 0x008080, 0x000080, 0x800000, 0x008000, 0x000000, 0xFF00FF, 0x808080},
      UnitMeasure("\xA3") {}

void TAbstractGraph::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  bounds_ = {left, top, left + std::max(width, kMinChartExtent), top + std::max(height, kMinChartExtent)};
  if (UpdateCount == 0 && DrawCanvas) CalcLayout();
}

void TAbstractGraph::Refresh() {
  if (UpdateCount != 0) return;
  CalcRanges();
  if (DrawCanvas) CalcLayout();
  CloseBalloonFlyOver();
}

// Nested updates refresh once, when the count is back at 0, so every BeginUpdate needs its
// EndUpdate or the chart stays frozen.
void TAbstractGraph::EndUpdate() {
  --UpdateCount;
  Refresh();
}

void TAbstractGraph::Clear() {
  SeriesNames.FreeAll();
  Refresh();
}

void TAbstractGraph::GetFlyOverText(const std::string& name, std::int32_t z, std::string& hint, std::int64_t y,
                                    std::int64_t x) {
  hint.clear();
  if (OnFlyOverGraph) OnFlyOverGraph(name, x, y, z, hint);
}

void TAbstractGraph::CalcLayout() {
  if (!TakeMetrics()) return;
  CountLayout();
}

bool TAbstractGraph::TakeMetrics() {
  if (!DrawCanvas) return false;
  metrics_ = DrawCanvas->Metrics();
  CalcPenWidth();
  return true;
}

// Two tenths of a millimetre, with 254 tenths to the inch: 300 dpi gives 600 / 254, so 2 pixels.
void TAbstractGraph::CalcPenWidth() { PenWidth = std::max(1, MulDiv(2, LogPixelsX(), 254)); }

std::int32_t TAbstractGraph::TextWidth(std::string_view text) const {
  return DrawCanvas ? DrawCanvas->TextWidth(text) : 0;
}

std::int32_t TAbstractGraph::LogPixelsX() const { return DrawCanvas ? DrawCanvas->LogPixelsX() : 96; }

std::int32_t TAbstractGraph::LogPixelsY() const { return DrawCanvas ? DrawCanvas->LogPixelsY() : 96; }

std::int32_t TAbstractGraph::SwatchHeight() const { return metrics_.Ascent - metrics_.InternalLeading; }

std::int32_t TAbstractGraph::SwatchWidth() const {
  if (LegendUsesMarkers()) return RoundHalfEven(kMarkerSwatchLine * LogPixelsX() / 254.0) + 2 * metrics_.AveCharWidth;
  const std::int32_t dpiY = std::max(1, LogPixelsY());
  // Scaled by the ratio of the two resolutions, so the box measures the same both ways even where
  // the device's dots are not square.
  return RoundHalfEven(static_cast<double>(LogPixelsX()) * SwatchHeight() / dpiY);
}

std::int32_t TAbstractGraph::ChooseLegend(TPoint offset, bool bothSides) {
  const std::int32_t count = SeriesNames.Count();
  // Cleared before anything can return, so that no box of an earlier layout survives; zero columns
  // make DrawLegend draw nothing.
  LegendItemWidth = 0;
  LegendColumns = 0;
  LegendRect = {};
  if (count == 0) return kNoLegendCost;
  std::int32_t widest = 0;
  for (std::int32_t key = 0; key < count; ++key) widest = std::max(widest, TextWidth(SeriesName(key)));
  LegendItemWidth = widest + SwatchWidth() + 3 * metrics_.AveCharWidth;

  std::int32_t best = kNoLegendCost;
  std::int64_t bestArea = INT64_MAX;
  const std::int32_t rowHeight = metrics_.Height + metrics_.ExternalLeading;
  for (int side = 0; side < (bothSides ? 2 : 1); ++side) {
    for (std::int32_t columns = 1; columns <= std::min(count, kMaxLegendColumns); ++columns) {
      // Rounds up: 5 names in 2 columns need (5 - 1) / 2 + 1 = 3 rows.
      const std::int32_t rows = (count - 1) / columns + 1;
      const std::int32_t width = columns * LegendItemWidth + 6 * PenWidth;
      const std::int32_t height = 6 * PenWidth + rows * rowHeight;
      const std::int32_t left = side == 0 ? PlotRect.Right - width : PlotRect.Left + offset.X;
      const std::int32_t top = PlotRect.Top - offset.Y;
      const TRect box{left, top, left + width, top + height};
      // A box reaching outside the plot's sides is never taken, not even
      // when no box fits: then the chart has no legend.
      if (box.Right > PlotRect.Right || box.Left < PlotRect.Left) continue;
      const std::int32_t cost = LegendCost(box);
      const std::int64_t area = static_cast<std::int64_t>(width) * height;
      // Equal costs go to the smaller box, and a full tie keeps the one tried first, which favours
      // the right side and then fewer columns.
      if (cost < best || (cost == best && area < bestArea)) {
        best = cost;
        bestArea = area;
        LegendColumns = columns;
        LegendRect = box;
      }
    }
  }
  return best;
}

TPoint TAbstractGraph::GetClientOrigin() const {
  if (OnGetClientToScreen) return OnGetClientToScreen({0, 0}, false);
  return {bounds_.Left, bounds_.Top};
}

TPoint TAbstractGraph::ClientToScreenPoint(TPoint point, bool restrain) const {
  if (OnGetClientToScreen) return OnGetClientToScreen(point, restrain);
  return {point.X + bounds_.Left, point.Y + bounds_.Top};
}

std::int64_t ValueToAmount(long double value) {
  constexpr long double kLimit = 9.2e18L;
  const long double scaled = std::round(value * 10000.0L);
  // Tested before the clamp, which would let a NaN through to a cast that is undefined for it. The
  // limit lies just inside the 64-bit range for the same reason; 1.5 gives 15000.
  if (std::isnan(scaled)) return 0;
  return static_cast<std::int64_t>(std::clamp(scaled, -kLimit, kLimit));
}

std::int32_t ValueToAxis(long double value) {
  return std::clamp(TruncToInt32(value), -kAxisValueLimit, kAxisValueLimit);
}
