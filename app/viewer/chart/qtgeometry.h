// Our points and rectangles as Qt's, for the drawing routines.
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

#include "app/lib/draw/rect.h"

inline QPoint ToQPoint(TPoint p) { return {p.X, p.Y}; }
// Width and height are Right - Left and Bottom - Top.
inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
inline std::vector<QPoint> ToQPoints(std::initializer_list<TPoint> points) {
  std::vector<QPoint> result;
  for (TPoint p : points) result.push_back(ToQPoint(p));
  return result;
}
