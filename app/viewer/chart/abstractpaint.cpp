// Painting shared by the charts: fills, markers and the legend.
#include <QPainter>
#include <QPolygon>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/lib/draw/qt/drawhatch.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/chart/abstractgraph.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/chart/qtgeometry.h"
#include "base/pixelmath.h"

namespace {

constexpr std::int32_t kLegendMarkerSize = 10;  // tenths of a millimetre
constexpr std::int32_t kStarPoints = 10;

// Puts the corners in order, so a rectangle given from 50 up to 20 is filled from 20 to 50.
TRect Normalised(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

}  // namespace

TGraphColor TAbstractGraph::DrawColor(std::int32_t series) const {
  return FillType == ftBlackAndWhite ? clBlack : SeriesColor(series);
}

void TAbstractGraph::FillSwatch(QPainter& painter, const TRect& rect, std::int32_t series) const {
  if (FillType == ftColor) {
    painter.fillRect(ToQRect(Normalised(rect)), ToQColor(SeriesColor(series)));
    return;
  }
  // Listed round the edge so that the outline does not cross itself; this holds for corners in
  // either order, so nothing is normalised here.
  const std::vector<QPoint> corners = ToQPoints({TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Top},
                                                 TPoint{rect.Right, rect.Bottom}, TPoint{rect.Left, rect.Bottom}});
  THatchFill fill;
  fill.style = SeriesHatchStyle(series);
  fill.penColor = ToQColor(DrawColor(series));
  fill.size = SeriesHatchSize(series);
  fill.outline = true;
  FillPolygonHatched(painter, corners, fill);
}

void TAbstractGraph::DrawMarker(QPainter& painter, std::int32_t x, std::int32_t y, std::int32_t kind,
                                std::int32_t size) const {
  // Half the size in whole tenths, then scaled per axis: size 10 at 96 dpi gives 5 * 96 / 254 =
  // 1.89, so 2 pixels each way from the centre.
  const std::int32_t s = size / 2;
  const double kx = LogPixelsX() / 254.0, ky = LogPixelsY() / 254.0;
  const std::int32_t hx = RoundHalfEven(s * kx), hy = RoundHalfEven(s * ky);
  QPolygon shape;
  // The ellipse and the square are drawn at once and return; the other kinds only collect points
  // for the drawPolygon at the end. An unknown kind draws nothing.
  switch (kind) {
    case 0: painter.drawEllipse(QRect(x - hx, y - hy, 2 * hx, 2 * hy)); return;
    case 1: painter.drawRect(QRect(x - hx, y - hy, 2 * hx, 2 * hy)); return;
    case 2: shape << QPoint(x, y - hy) << QPoint(x + hx, y + hy) << QPoint(x - hx, y + hy); break;
    case 3: shape << QPoint(x, y - hy) << QPoint(x + hx, y) << QPoint(x, y + hy) << QPoint(x - hx, y); break;
    case 4:
      for (int i = 0; i < kStarPoints; ++i) {
        // Starts at 270 degrees, which is straight up because y grows downward, and turns 36
        // degrees a step. Even steps use the full radius and odd ones half of it, which makes five
        // tips.
        const double angle = 3 * std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? s : s / 2.0;
        shape << QPoint(x + RoundHalfEven(std::cos(angle) * radius * kx),
                        y + RoundHalfEven(std::sin(angle) * radius * ky));
      }
      break;
    case 5: shape << QPoint(x, y + hy) << QPoint(x + hx, y - hy) << QPoint(x - hx, y - hy); break;
    default: return;
  }
  painter.drawPolygon(shape);
}

void TAbstractGraph::DrawLegend(QPainter& painter) {
  // Without a chosen box there are no columns to lay the names out in.
  if (LegendRect.IsEmpty() || LegendColumns == 0) return;
  TPainterStateGuard guard(painter);
  const TChartTextMetrics& tm = Tm();
  painter.fillRect(ToQRect(LegendRect), ToQColor(LegendBorderColor));
  // What stays uncovered of the first fill is a border 2 pens wide. Of the 6 pen widths
  // ChooseLegend adds to each dimension the two borders use 4, leaving 2 inside.
  const TRect inner = LegendRect.Inflated(-2 * PenWidth, -2 * PenWidth);
  painter.fillRect(ToQRect(inner), Qt::white);
  const std::int32_t swatchWidth = SwatchWidth(), swatchHeight = SwatchHeight();
  const std::int32_t count = SeriesNames.Count();
  for (std::int32_t i = 0; i < count; ++i) {
    // Names run across before they run down: with 3 columns, name 4 stands in row 1, column 1. The
    // row height must match the one ChooseLegend sized the box with.
    const std::int32_t row = i / LegendColumns, column = i % LegendColumns;
    const std::int32_t baseline =
        row * (tm.Height + tm.ExternalLeading) + inner.Top + tm.ExternalLeading + tm.Ascent + PenWidth;
    const std::int32_t x0 = inner.Left + tm.AveCharWidth + column * LegendItemWidth;
    if (LegendUsesMarkers()) {
      const QColor colour = ToQColor(DrawColor(i));
      painter.setPen(QPen(colour, 1));
      painter.setBrush(colour);
      // The middle of the text line: its bottom is the baseline plus the descent, and half the
      // height goes back up from there.
      const std::int32_t y = baseline + tm.Descent - tm.Height / 2;
      DrawMarker(painter, x0 + swatchWidth / 2, y, i % kMarkerKinds, kLegendMarkerSize);
      // The marker's outline is 1 pixel wide, while the line through it takes the chart's pen
      // width, so the pen is set again.
      painter.setPen(QPen(colour, PenWidth));
      painter.drawLine(x0, y, x0 + swatchWidth, y);
    } else {
      FillSwatch(painter, {x0, baseline - swatchHeight, x0 + swatchWidth, baseline}, i);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The point given to drawText is the baseline's left end, on which the filled swatch also
    // stands; the leading blank parts the name from the swatch.
    painter.drawText(QPoint(x0 + swatchWidth, baseline), ScreenText(" " + SeriesName(i) + "   "));
  }
}
