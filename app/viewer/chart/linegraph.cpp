/*
 * Holds the lines of a chart, works out the axis ranges from them and finds the point under the
 * mouse. AddLine hands out a TLineData, whose AddPoint inserts in X order and refreshes the chart.
 * CalcRanges relies on that order. Ranges are kept in axis units, and PointPixel is the one path
 * from a value to a pixel, shared by painting, legend placing and hit tests.
 */
#include "app/viewer/chart/linegraph.h"

#include <algorithm>

#include "app/lib/draw/qt/drawgeometry.h"
#include "app/viewer/chart/qtgeometry.h"
#include "base/pixelmath.h"

namespace {

constexpr std::int32_t kSlopeScale = 10000;

// Extends [Low, High] to hold Value; the first value starts it.
void Widen(bool& started, std::int32_t& low, std::int32_t& high, std::int32_t value) {
  if (!started) {
    low = high = value;
    started = true;
    return;
  }
  low = std::min(low, value);
  high = std::max(high, value);
}

// Multiplied in 64 bits: a distance of 50000 pixels squared is 2,500,000,000, too much for 32
// bits.
std::int64_t SquaredDistance(TPoint a, TPoint b) {
  const std::int64_t dx = a.X - b.X, dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

}  // namespace

// Answers no interface at all, IUnknown included, and clears the caller's pointer.
HRESULT TLineData::QueryInterface(const GUID&, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return E_NOINTERFACE;
}

void TLineData::AddPoint(long double x, long double y) {
  // Finds the first held X that is not below x: with 1, 3, 5 held, 4 goes in before 5. An X
  // already held returns without a refresh.
  const auto at = std::lower_bound(points_.begin(), points_.end(), x,
                                   [](const TLinePoint& held, long double key) { return held.X < key; });
  if (at != points_.end() && at->X == x) return;
  points_.insert(at, TLinePoint{x, y});
  chart_.Refresh();
}

TLineGraph::TLineGraph() {
  XAxis.Kind = atDays;
  // With no lines yet, this takes the fixed bounds as the data range. In a constructor the call
  // runs this class's version, even for a derived chart.
  CalcRanges();
}

TPoint TLineGraph::PointPixel(const TLinePoint& point) const {
  return {XToPixel(ValueToAxis(point.X)), YToPixel(ValueToAxis(point.Y))};
}

void TLineGraph::CalcRanges() {
  // With UseFixed the range counts as started, so the fixed bounds are its seed and data can only
  // widen it: 0 to 100 with values 20 and 130 gives 0 to 130. Otherwise the first value replaces
  // them, giving 20 to 130.
  bool xStarted = XAxis.UseFixed, yStarted = YAxis.UseFixed;
  std::int32_t xLow = XAxis.FixedMin, xHigh = XAxis.FixedMax;
  std::int32_t yLow = YAxis.FixedMin, yHigh = YAxis.FixedMax;
  for (const auto& line : LineSeries) {
    const std::vector<TLinePoint>& points = line->Points();
    if (points.empty()) continue;
    // Points are in ascending X, so the first and last give the X range; Y needs every point.
    Widen(xStarted, xLow, xHigh, ValueToAxis(points.front().X));
    Widen(xStarted, xLow, xHigh, ValueToAxis(points.back().X));
    for (const TLinePoint& point : points) Widen(yStarted, yLow, yHigh, ValueToAxis(point.Y));
  }
  XAxis.DataMin = xLow;
  XAxis.DataMax = xHigh;
  YAxis.DataMin = yLow;
  YAxis.DataMax = yHigh;
}

std::int32_t TLineGraph::LegendCost(const TRect& box) {
  if (LineStyle > 1) return 0;
  std::int32_t cost = 0;
  for (const auto& line : LineSeries) {
    const std::vector<TLinePoint>& points = line->Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const TPoint p1 = PointPixel(points[i - 1]), p2 = PointPixel(points[i]);
      // Segments without width are skipped, which also keeps the division below from dividing by
      // 0.
      if (p1.X >= p2.X) continue;
      const bool touches = (box.Left <= p1.X && p1.X <= box.Right) || (box.Left <= p2.X && p2.X <= box.Right);
      if (!touches) continue;
      // The slope is held in ten-thousandths: a rise of 30 pixels over 40 is -7500, as Y grows
      // downwards.
      const std::int64_t slope = RoundHalfEven(static_cast<double>(p2.Y - p1.Y) / (p2.X - p1.X) * kSlopeScale);
      const auto depthAt = [&](std::int32_t x) {
        // Counts the rows from the line down to the box's bottom, both included. With Bottom 100,
        // p1.Y 90 and slope -7500, 20 pixels along the line is at row 75, which gives 26.
        return static_cast<std::int32_t>(box.Bottom - p1.Y -
                                         (static_cast<std::int64_t>(x - p1.X) * slope) / kSlopeScale + 1);
      };
      cost = std::max({cost, depthAt(std::max(p1.X, box.Left)), depthAt(std::min(p2.X, box.Right))});
    }
  }
  return cost;
}

bool TLineGraph::Found(std::size_t line, const TLinePoint& point, TPoint& anchor, std::string& hint,
                       TGraphColor& color) {
  // AddLine stores colours only while the palette has room, so later lines reuse earlier colours.
  color = SeriesColors[line % kSeriesColorCount];
  anchor = PointPixel(point);
  GetFlyOverText(SeriesName(static_cast<std::int32_t>(line)), static_cast<std::int32_t>(line), hint,
                 ValueToAmount(point.Y), ValueToAmount(point.X));
  return !hint.empty();
}

bool TLineGraph::HitTest(TPoint point, TPoint& anchor, std::string& hint, TGraphColor& color) {
  hint.clear();
  if (!PlotRect.Contains(point) || LineStyle > 1) return false;
  if (LineStyle == 0) {
    std::int64_t best = INT64_MAX;
    const TLinePoint* nearest = nullptr;
    std::size_t nearestLine = 0;
    for (std::size_t line = 0; line < LineSeries.size(); ++line) {
      for (const TLinePoint& p : LineSeries[line]->Points()) {
        const std::int64_t distance = SquaredDistance(PointPixel(p), point);
        if (distance < best) {
          best = distance;
          nearest = &p;
          nearestLine = line;
        }
      }
    }
    // The limit is a squared distance: 22 pixels away (484) is a hit, 23 (529) is not. On equal
    // distances the point found first wins.
    if (!nearest || best >= kHitDistance) return false;
    return Found(nearestLine, *nearest, anchor, hint, color);
  }
  std::size_t line = 0;
  const std::int32_t index = NearestOnArea(point, line);
  if (index < 0) return false;
  return Found(line, LineSeries[line]->Points()[index], anchor, hint, color);
}

// Goes from the last line to the first, as painting puts later lines in front. Returns the index
// of a point and sets found, or returns -1 and leaves found alone.
std::int32_t TLineGraph::NearestOnArea(TPoint point, std::size_t& found) const {
  const std::int32_t baseRow = YToPixel(YAxis.Baseline);
  for (std::size_t line = LineSeries.size(); line-- > 0;) {
    const std::vector<TLinePoint>& points = LineSeries[line]->Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const TPoint q = PointPixel(points[i - 1]), p = PointPixel(points[i]);
      const std::vector<QPoint> area = ToQPoints({TPoint{q.X, baseRow}, q, p, TPoint{p.X, baseRow}});
      if (!PtInPolygon(area, ToQPoint(point))) continue;
      // Once the area is hit, the nearest point is sought along the whole line, not just at the
      // ends of this segment.
      std::int32_t nearest = 0;
      std::int64_t best = INT64_MAX;
      for (std::size_t k = 0; k < points.size(); ++k) {
        const std::int64_t distance = SquaredDistance(PointPixel(points[k]), point);
        if (distance < best) {
          best = distance;
          nearest = static_cast<std::int32_t>(k);
        }
      }
      found = line;
      return nearest;
    }
  }
  return -1;
}

void TLineGraph::Clear() {
  // Destroys the line objects, so pointers given out by AddLine end here.
  LineSeries.clear();
  TAxisGraphSlots::Clear();
}

void TLineGraph::AddLine(std::int32_t color, const std::string& name, IKBLineData*& line) {
  const std::size_t index = LineSeries.size();
  if (index < kSeriesColorCount) SeriesColors[index] = color;
  SetSeriesName(static_cast<std::int32_t>(index), name);
  // Each line is allocated on its own, so the pointer handed out stays valid while LineSeries
  // grows.
  LineSeries.push_back(std::make_unique<TLineData>(*this));
  line = LineSeries.back().get();
}

void TLineGraph::SetLineStyle(std::uint8_t value) {
  if (value == LineStyle) return;
  LineStyle = value;
  Refresh();
}
