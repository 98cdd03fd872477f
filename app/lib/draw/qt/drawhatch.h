// Hatching over a QPainter on any device (widget, QImage, QPrinter,
// QPdfWriter), and the hatched or filled pie slices, polygons and regions.
// They keep no state; a routine that changes the painter's clip, pen or brush
// restores it before it returns (TPainterStateGuard).
//
// Hatch styles: 2 horizontal, 3 vertical, 4 falling "\", 5 rising "/",
// 6 horizontal and vertical, 7 both diagonals; any other value draws nothing.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <span>

class QPainter;

// Hatching: the caller clips; lines in the painter's current pen.
// Lines anchored on multiples of Step from the rectangle's Left/Top to its
// Right/Bottom (the exclusive edges, left() + width(), top() + height()).
// A step below 1 draws nothing.
void HatchHorizontal(QPainter& painter, const QRect& rect, int step);
void HatchVertical(QPainter& painter, const QRect& rect, int step);
void HatchFallingDiagonal(QPainter& painter, const QRect& rect, int step);
void HatchRisingDiagonal(QPainter& painter, const QRect& rect, int step);
void DrawHatch(QPainter& painter, const QRect& rect, int style, int stepX, int stepY);

struct THatchFill {
  int style = 0;      // 0: solid brush (pie slices only), else a hatch style
  QColor penColor;    // hatch lines and outline
  QColor brushColor;  // solid fill of a pie slice
  int size = 0;       // hatch spacing in tenths of a millimetre
  bool outline = false;
};
// One pie slice; StartPoint and EndPoint are the caller's points on the
// ellipse at the two angles (equal for a whole circle). An empty rectangle
// draws nothing.
void FillPieSlice(QPainter& painter, const QRect& rect, int offset, int startAngle, int endAngle, QPoint startPoint,
                  QPoint endPoint, const THatchFill& fill);
// Hatches the inside of a polygon in fill.penColor; empty bounds draw nothing.
void FillPolygonHatched(QPainter& painter, std::span<const QPoint> points, const THatchFill& fill);
// Hatches the inside of a region in fill.penColor; an empty region draws nothing.
void FillRegionHatched(QPainter& painter, const QRegion& region, const THatchFill& fill);
