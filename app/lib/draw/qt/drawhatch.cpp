// Hatching, and the hatched or filled pie slices, polygons and regions.
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "app/lib/draw/qt/drawgeometry.h"
#include "app/lib/draw/qt/drawhatch.h"
#include "app/lib/draw/qt/painterstateguard.h"

namespace {

// The multiple of Step at or toward zero from Value (integer division
// truncates), so neighbouring hatched areas share their lines.
int Anchor(int value, int step) { return step * (value / step); }

// QRect::right() is left + width - 1, so the exclusive edge is summed here: a rectangle at 10 with
// width 20 gives 30, not 29.
int RightOf(const QRect& rect) { return rect.left() + rect.width(); }
int BottomOf(const QRect& rect) { return rect.top() + rect.height(); }

// Horizontal over vertical DPI. The diagonals scale their height by it to get their horizontal
// run, so they stand at 45 physical degrees where the two resolutions differ: 600 by 300 DPI gives
// 2.
double DpiRatio(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return static_cast<double>(device->logicalDpiX()) / device->logicalDpiY();
}

}  // namespace

void HatchHorizontal(QPainter& painter, const QRect& rect, int step) {
  if (step < 1) return;
  // The first line can lie above the rectangle, which is why the caller has to clip: top 10 and
  // step 4 start at 8.
  for (int y = Anchor(rect.top(), step); y < BottomOf(rect); y += step)
    painter.drawLine(rect.left(), y, RightOf(rect), y);
}

void HatchVertical(QPainter& painter, const QRect& rect, int step) {
  if (step < 1) return;
  for (int x = Anchor(rect.left(), step); x < RightOf(rect); x += step)
    painter.drawLine(x, rect.top(), x, BottomOf(rect));
}

void HatchFallingDiagonal(QPainter& painter, const QRect& rect, int step) {
  if (step < 1) return;
  int xBottom = Anchor(rect.left(), step);
  // The first multiple of the step beyond the bottom edge: bottom 30 and step 8 give 8 * (3 + 1) =
  // 32.
  const int yBottom = step * (BottomOf(rect) / step + 1);
  // The first line starts far enough to the left to reach the lower left corner. For the rectangle
  // (10, 10, 20, 20), step 8 and equal DPI it runs from (8 - 22, 10) = (-14, 10) to (8, 32).
  int xTop = xBottom - static_cast<int>(std::nearbyint(DpiRatio(painter) * (yBottom - rect.top())));
  // Both ends move by the same step, which keeps the lines parallel. A falling line only goes
  // right on its way down, so one whose top end is at the right edge or beyond has nothing left to
  // cross.
  for (; xTop < RightOf(rect); xTop += step, xBottom += step) painter.drawLine(xTop, rect.top(), xBottom, yBottom);
}

void HatchRisingDiagonal(QPainter& painter, const QRect& rect, int step) {
  if (step < 1) return;
  int xTop = Anchor(rect.left(), step);
  const int yTop = Anchor(rect.top(), step);
  int xBottom = xTop - static_cast<int>(std::nearbyint((BottomOf(rect) - yTop) * DpiRatio(painter)));
  // A rising line's leftmost point is its bottom end, so the loop tests that one; stopping on xTop
  // would leave the lower right corner without lines.
  for (; xBottom < RightOf(rect); xTop += step, xBottom += step) painter.drawLine(xTop, yTop, xBottom, BottomOf(rect));
}

// The diagonals take stepX because their loops space the lines along x.
void DrawHatch(QPainter& painter, const QRect& rect, int style, int stepX, int stepY) {
  switch (style) {
    case 2: HatchHorizontal(painter, rect, stepY); break;
    case 3: HatchVertical(painter, rect, stepX); break;
    case 4: HatchFallingDiagonal(painter, rect, stepX); break;
    case 5: HatchRisingDiagonal(painter, rect, stepX); break;
    case 6:
      HatchHorizontal(painter, rect, stepY);
      HatchVertical(painter, rect, stepX);
      break;
    case 7:
      HatchFallingDiagonal(painter, rect, stepX);
      HatchRisingDiagonal(painter, rect, stepX);
      break;
    default: break;
  }
}

namespace {

// Each axis gets its own DPI, so the spacing is physically equal in both directions. A size that
// rounds to 0 pixels draws nothing, as the step checks return early.
void DrawHatchOfSize(QPainter& painter, const QRect& rect, int style, int size) {
  const QPaintDevice* device = painter.device();
  DrawHatch(painter, rect, style, HatchStep(size, device->logicalDpiX()), HatchStep(size, device->logicalDpiY()));
}

void SolidPen(QPainter& painter, const QColor& color) { painter.setPen(QPen(color, 1, Qt::SolidLine)); }

// The angle, in sixteenths of a degree as the painter's arcs take it, of
// the ellipse's own parameter at the point where the ray from the centre
// through Point crosses the ellipse.
int ArcAngle(const QRectF& ellipse, QPoint point) {
  // Dividing by the radii maps the ellipse to a circle, and y is negated because it points down.
  // With radii 20 and 10, a point 20 right of and 10 above the centre gives atan2(1, 1), 45
  // degrees, and so 720.
  const QPointF c = ellipse.center();
  const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
  const double radians = std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx);
  return static_cast<int>(std::lround(radians * 180.0 / std::numbers::pi * 16));
}

void OutlinePieSlice(QPainter& painter, const QRect& rect, QPoint startPoint, QPoint endPoint) {
  painter.setBrush(Qt::NoBrush);
  // The outline covers the rectangle's pixels as an ellipse of the same
  // rectangle fills them: right and bottom excluded.
  const QRect box = rect.adjusted(0, 0, -1, -1);
  if (startPoint == endPoint) {
    painter.drawEllipse(box);
    return;
  }
  // Halving the width of the full rectangle differs from QRect::center() for even sizes: left 10
  // and width 40 give 30, not 29.
  const QPoint centre(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
  painter.drawLine(centre, startPoint);
  painter.drawLine(centre, endPoint);
  const int from = ArcAngle(QRectF(box), startPoint);
  int span = ArcAngle(QRectF(box), endPoint) - from;
  // atan2 jumps from 180 to -180 degrees, so the difference can come out negative although the arc
  // runs counter-clockwise. From 135 degrees (2160) to 270 (-1440) it is -3600, and a full turn
  // added makes 2160, or 135 degrees.
  if (span <= 0) span += 360 * 16;
  painter.drawArc(box, from, span);
}

}  // namespace

void FillPieSlice(QPainter& painter, const QRect& rect, int offset, int startAngle, int endAngle, QPoint startPoint,
                  QPoint endPoint, const THatchFill& fill) {
  if (rect.isEmpty()) return;
  TPainterStateGuard guard(painter);
  SolidPen(painter, fill.penColor);
  {
    // The painter's transform takes the clip to device units.
    TPainterStateGuard clipGuard(painter);
    // The clip lives only in the inner guard's scope: the outline below must be drawn under the
    // caller's clip, or the slice's edge would cut it. The pen set before that scope stays in
    // force for the hatch lines.
    painter.setClipPath(PieSlicePath(rect, offset, startAngle, endAngle), Qt::IntersectClip);
    if (fill.style != 0) DrawHatchOfSize(painter, rect, fill.style, fill.size);
    else painter.fillRect(rect, fill.brushColor);
  }
  if (fill.outline) OutlinePieSlice(painter, rect, startPoint, endPoint);
}

void FillPolygonHatched(QPainter& painter, std::span<const QPoint> points, const THatchFill& fill) {
  const TBounds bounds = PolygonBounds(points);
  // This returns ahead of the outline, so a flat polygon leaves no line even with fill.outline
  // set.
  if (bounds.IsEmpty()) return;
  TPainterStateGuard guard(painter);
  SolidPen(painter, fill.penColor);
  const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
  // The outline goes first, while only the caller's clip applies; the path clip set below would
  // cut off its pixels outside the filled area.
  if (fill.outline) {
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(polygon, Qt::WindingFill);
  }
  QPainterPath path;
  // QPainterPath defaults to the odd-even rule, under which doubly wound areas of a self-crossing
  // polygon would stay unhatched.
  path.setFillRule(Qt::WindingFill);
  path.addPolygon(QPolygonF(polygon));
  path.closeSubpath();
  painter.setClipPath(path, Qt::IntersectClip);
  DrawHatchOfSize(painter, QRect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top),
                  fill.style, fill.size);
}

namespace {

// The pixels of the region that touch a pixel outside it.
QRegion RegionBorder(const QRegion& region) {
  // A pixel is inner when its left, right, upper and lower neighbours are all in the region;
  // diagonal neighbours don't count. A 20 by 20 square at (10, 10) keeps 11 to 28 on both axes,
  // leaving a border one pixel wide.
  const QRegion inner =
      region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1) & region.translated(0, -1);
  return region - inner;
}

}  // namespace

void FillRegionHatched(QPainter& painter, const QRegion& region, const THatchFill& fill) {
  if (region.isEmpty()) return;
  TPainterStateGuard guard(painter);
  if (fill.outline)
    for (const QRect& part : RegionBorder(region)) painter.fillRect(part, fill.penColor);
  painter.setClipRegion(region, Qt::IntersectClip);
  SolidPen(painter, fill.penColor);
  DrawHatchOfSize(painter, region.boundingRect(), fill.style, fill.size);
}
