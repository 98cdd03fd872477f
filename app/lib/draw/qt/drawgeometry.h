// The geometry of the drawing routines: bounds, polar points, polygon and
// pie-slice regions, and the hatch step of a length on a device.
//
// Angles are counter-clockwise from the positive x axis with y pointing
// down: the point at angle A and radius R from C is
// (C.x + trunc(R cos A), C.y - trunc(R sin A)).
// Lengths in tenths of a millimetre become pixels with the device's DPI
// (HatchStep), so printed hatching has the screen's physical spacing.
#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <span>

// The least and greatest x and y of the points (Right and Bottom are the
// greatest coordinates); a result of zero width or height is (0, 0, 0, 0).
struct TBounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const TBounds&) const = default;
};
TBounds PolygonBounds(std::span<const QPoint> points);
QPoint PolarPoint(QPoint centre, double radius, double angleDegrees);
// Src with Right + dx and Bottom + dy.
QRect ExtendRect(const QRect& source, int dx, int dy);
// Pixels of a length in tenths of a millimetre at dpi, to the nearest
// whole pixel (halves to even).
int HatchStep(int tenthsMm, int dpi);

// Polygon (winding fill) of the points.
QRegion CreatePolygonRegion(std::span<const QPoint> points);
bool PtInPolygon(std::span<const QPoint> points, QPoint point);
// The elliptic sector of the ellipse inscribed in Rect (its width being
// Right - Left), between two whole-degree angles, pulled Offset pixels out
// along its middle angle.
QPainterPath PieSlicePath(const QRect& rect, int offset, int startAngle, int endAngle);
QRegion PieSliceRegion(const QRect& rect, int offset, int startAngle, int endAngle);
bool PtInPieSlice(const QRect& rect, int offset, int startAngle, int endAngle, QPoint point);
