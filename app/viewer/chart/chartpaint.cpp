// Painting of the bars, lines, areas and slices over the axes.
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <vector>

#include "app/lib/draw/qt/drawgeometry.h"
#include "app/lib/draw/qt/drawhatch.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/viewer/chart/bargraph.h"
#include "app/viewer/chart/linegraph.h"
#include "app/viewer/chart/piegraph.h"
#include "app/viewer/chart/qtgeometry.h"

namespace {

constexpr std::int32_t kMarkerSize = 10;  // tenths of a millimetre

}  // namespace

void TBarGraph::Paint(QPainter& painter) {
  TAxisGraph::Paint(painter);
  // The axes are already drawn here, so without a canvas or with a style above 1 the chart shows
  // axes only.
  if (!DrawCanvas || BarStyle > 1) return;
  TPainterStateGuard guard(painter);
  for (std::size_t i = 0; i < Items.size(); ++i) {
    std::vector<TBar> bars = ItemBars(i);
    // Side by side the last series is drawn first, so series 0 lies in front.
    if (BarStyle == 0) std::reverse(bars.begin(), bars.end());
    for (const TBar& bar : bars) FillSwatch(painter, bar.Rect, bar.Series);
  }
}

void TLineGraph::Paint(QPainter& painter) {
  TAxisGraph::Paint(painter);
  if (!DrawCanvas || LineStyle > 1) return;
  TPainterStateGuard guard(painter);
  // The pixel row of the axis baseline; segments with both ends on it are left out in both styles.
  const std::int32_t baseRow = YToPixel(YAxis.Baseline);
  for (std::size_t line = 0; line < LineSeries.size(); ++line) {
    const std::vector<TLinePoint>& points = LineSeries[line]->Points();
    if (points.empty()) continue;
    const std::int32_t series = static_cast<std::int32_t>(line);
    const QColor colour = ToQColor(DrawColor(series));
    const TPoint first = PointPixel(points.front());
    if (LineStyle == 0) {
      for (std::size_t k = 1; k < points.size(); ++k) {
        const TPoint q = PointPixel(points[k - 1]), p = PointPixel(points[k]);
        if (q.Y == baseRow && p.Y == baseRow) continue;  // nothing along the axis
        // Set anew for each segment, because the marker step below leaves a pen of width 1 behind.
        painter.setPen(QPen(colour, 2 * PenWidth));
        painter.drawLine(ToQPoint(q), ToQPoint(p));
        if (FillType == ftColor) continue;
        painter.setPen(QPen(colour, 1));
        painter.setBrush(colour);
        DrawMarker(painter, p.X, p.Y, series % kMarkerKinds, kMarkerSize);
        painter.setBrush(Qt::NoBrush);
      }
      continue;
    }
    // The areas stop one pen width above the baseline, which leaves the axis line uncovered.
    const std::int32_t floor = baseRow - PenWidth;
    std::int32_t currentX = first.X;
    if (FillType != ftColor) {
      painter.setPen(QPen(colour, PenWidth));
      if (first.Y != baseRow) painter.drawLine(first.X, floor, first.X, first.Y);
      // Moves the start of the area off the plot's left edge: with Left 50 and PenWidth 2, a first
      // point at 50 starts at 52 but keeps its height. The outline below starts from the same
      // currentX, so both must change together.
      currentX = std::max(first.X, PlotRect.Left + PenWidth);
    }
    QRegion area;
    TPoint q{currentX, first.Y};
    for (std::size_t k = 1; k < points.size(); ++k) {
      const TPoint p = PointPixel(points[k]);
      if (!(q.Y == baseRow && p.Y == baseRow)) {
        // Each segment adds the four-sided shape from the floor up to q, along to p and back down
        // to the floor. Uniting them lets the whole line be filled in one go.
        area = area.united(CreatePolygonRegion(ToQPoints({TPoint{q.X, floor}, q, p, TPoint{p.X, floor}})));
        if (FillType != ftColor) {
          painter.setPen(QPen(colour, PenWidth));
          painter.drawLine(ToQPoint(q), ToQPoint(p));
        }
      }
      q = p;
    }
    // The area is filled under its outline, then the outline drawn again.
    if (!area.isEmpty()) {
      if (FillType == ftColor) {
        painter.save();
        // Intersecting keeps whatever clip the painter already had; save and restore take this one
        // off again.
        painter.setClipRegion(area, Qt::IntersectClip);
        painter.fillRect(area.boundingRect(), ToQColor(SeriesColor(series)));
        painter.restore();
      } else {
        painter.save();
        painter.setClipRegion(area, Qt::IntersectClip);
        // White first covers the areas of lines drawn earlier, which would otherwise show through
        // the gaps of the hatching.
        painter.fillRect(area.boundingRect(), Qt::white);
        painter.restore();
        THatchFill fill;
        fill.style = SeriesHatchStyle(series);
        fill.penColor = colour;
        fill.size = SeriesHatchSize(series);
        FillRegionHatched(painter, area, fill);
        painter.setPen(QPen(colour, PenWidth));
        TPoint from{currentX, first.Y};
        for (std::size_t k = 1; k < points.size(); ++k) {
          const TPoint p = PointPixel(points[k]);
          if (!(from.Y == baseRow && p.Y == baseRow)) painter.drawLine(ToQPoint(from), ToQPoint(p));
          from = p;
        }
      }
    }
    // Repaints the strip at the plot's bottom in black after each line, over anything the fill or
    // outline left there.
    painter.fillRect(ToQRect({PlotRect.Left, PlotRect.Bottom - PenWidth, PlotRect.Right, PlotRect.Bottom}), Qt::black);
    if (FillType != ftColor) {
      // Closes the outline on the right, from the last point down to the floor, as the first
      // vertical line did on the left.
      const TPoint last = PointPixel(points.back());
      painter.setPen(QPen(colour, PenWidth));
      painter.drawLine(last.X, last.Y, last.X, floor);
    }
  }
}

void TPieGraph::Paint(QPainter& painter) {
  // Written as a negation so that a Total that is not a number is turned away too; the legend is
  // then not drawn either.
  if (!DrawCanvas || !(Total > 0)) return;
  TPainterStateGuard guard(painter);
  painter.setPen(QPen(Qt::black, PenWidth));
  const QRect pie = ToQRect(PieRect);
  // PieRect reaches one pixel further right and down than left and up, and the integer halving
  // drops that pixel: edges 50 and 151 give 100.
  const QPoint centre((PieRect.Left + PieRect.Right) / 2, (PieRect.Top + PieRect.Bottom) / 2);
  // The slice's edge points on the circle: the outline's radial lines end
  // there and its arc runs between their directions.
  const double radius = std::max(PieRect.Width(), PieRect.Height()) / 2;
  const auto angles = SliceAngles();
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const auto [start, end] = angles[i];
    // Angles are whole degrees, so a small value can leave its slice empty: a first slice of 1 in
    // 1000 is 0.36 degrees, which is cut to 0.
    if (start == end) continue;
    const std::int32_t series = static_cast<std::int32_t>(i);
    const QPoint startPoint = PolarPoint(centre, radius, start), endPoint = PolarPoint(centre, radius, end);
    THatchFill fill;
    fill.outline = true;
    if (FillType == ftColor) {
      if (startPoint == endPoint) {
        painter.setBrush(ToQColor(SeriesColor(series)));
        painter.drawEllipse(pie);
        continue;
      }
      fill.style = 0;
      fill.penColor = Qt::black;
      fill.brushColor = ToQColor(SeriesColor(series));
    } else {
      fill.style = SeriesHatchStyle(series);
      fill.penColor = ToQColor(DrawColor(series));
      fill.size = SeriesHatchSize(series);
    }
    FillPieSlice(painter, pie, 0, start, end, startPoint, endPoint, fill);
  }
  // Drawn last, so the legend lies over the slices where they meet.
  DrawLegend(painter);
}
