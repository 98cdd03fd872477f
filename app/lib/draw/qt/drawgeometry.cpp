// Bounds, polar points, and polygon and pie-slice regions.
#include "app/lib/draw/qt/drawgeometry.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

TBounds PolygonBounds(std::span<const QPoint> points) {
  if (points.empty()) return {};
  // Starting from the first point, not from zeros, keeps the origin out of the bounds of a polygon
  // that lies away from it.
  TBounds b{points[0].x(), points[0].y(), points[0].x(), points[0].y()};
  for (const QPoint& p : points) {
    b.left = std::min(b.left, p.x());
    b.top = std::min(b.top, p.y());
    b.right = std::max(b.right, p.x());
    b.bottom = std::max(b.bottom, p.y());
  }
  return b.IsEmpty() ? TBounds{} : b;
}

QPoint PolarPoint(QPoint centre, double radius, double angleDegrees) {
  const double radians = angleDegrees * std::numbers::pi / 180.0;
  // y is subtracted because rows grow downwards while angles run anticlockwise: radius 10 at 90
  // degrees lands 10 rows above the centre. Truncation pulls points towards the centre, so 45
  // degrees gives 7 and 7.
  return {centre.x() + static_cast<int>(std::trunc(radius * std::cos(radians))),
          centre.y() - static_cast<int>(std::trunc(radius * std::sin(radians)))};
}

QRect ExtendRect(const QRect& source, int dx, int dy) { return source.adjusted(0, 0, dx, dy); }

int HatchStep(int tenthsMm, int dpi) {
  // An inch has 254 tenths of a millimetre: 100 tenths at 300 dpi give 118. Small inputs can round
  // to 0, as 1 tenth at 96 dpi does.
  return static_cast<int>(std::nearbyint(static_cast<double>(tenthsMm) * dpi / 254.0));
}

QRegion CreatePolygonRegion(std::span<const QPoint> points) {
  return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::WindingFill);
}

bool PtInPolygon(std::span<const QPoint> points, QPoint point) { return CreatePolygonRegion(points).contains(point); }

QPainterPath PieSlicePath(const QRect& rect, int offset, int startAngle, int endAngle) {
  const int left = rect.left(), top = rect.top();
  // Left plus width is used because QRect's right() is one less.
  const int right = left + rect.width(), bottom = top + rect.height();
  const double w = right - left, h = bottom - top;
  // The full diagonal is twice the distance from centre to corner, so the wedge reaches well
  // beyond the ellipse.
  const int reach = static_cast<int>(std::trunc(std::sqrt(w * w + h * h)));
  const int mid = (startAngle + endAngle) / 2;
  const QPoint shift = PolarPoint(QPoint(0, 0), offset, mid);
  const QPoint apex = QPoint((left + right) / 2, (top + bottom) / 2) + shift;
  const int third = (endAngle - startAngle) / 3;
  QPolygon wedge;
  wedge << apex;
  // The points between keep the wedge's straight edges outside the ellipse on wide slices. From 0
  // to 360 the angles are 0, 120, 180, 240 and 360; a 120-degree chord passes the apex at half of
  // reach, about the distance to a corner.
  for (int angle : {startAngle, startAngle + third, mid, startAngle + 2 * third, endAngle})
    wedge << PolarPoint(apex, reach, angle);
  QPainterPath wedgePath;
  wedgePath.setFillRule(Qt::WindingFill);
  wedgePath.addPolygon(QPolygonF(wedge));
  wedgePath.closeSubpath();
  QPainterPath ellipse;
  // The ellipse moves by the same shift as the apex, so an offset slice keeps its shape.
  ellipse.addEllipse(QRectF(left + shift.x(), top + shift.y(), w, h));
  return ellipse.intersected(wedgePath);
}

QRegion PieSliceRegion(const QRect& rect, int offset, int startAngle, int endAngle) {
  // The curve is flattened and rounded to whole pixels here, so hit tests follow this region and
  // not the exact path.
  return QRegion(PieSlicePath(rect, offset, startAngle, endAngle).toFillPolygon().toPolygon(), Qt::WindingFill);
}

bool PtInPieSlice(const QRect& rect, int offset, int startAngle, int endAngle, QPoint point) {
  return PieSliceRegion(rect, offset, startAngle, endAngle).contains(point);
}
