// Mitred and 3-D frames and slider thumbs over a QPainter on any device.
// Rectangles are inclusive: right() and bottom() are covered.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

#include "app/lib/entry/colors.h"

class QPainter;

// Edge kinds of a 3-D edge.
enum TEdgeKind : int { ekFlat = 0, ekSunken = 1, ekRaised = 2 };

// Bits of the Sides argument of the frame routines.
enum : std::uint8_t {
  kSideAll = 1,
  kSideLeft = 2,
  kSideTop = 4,
  kSideRight = 8,
  kSideBottom = 16,
  kSideFill = 32,
  kSideAdjust = 64
};
// Bits of Draw3DFrame's Style.
enum : std::uint8_t { kInnerRaised = 1, kInnerSunken = 2, kOuterRaised = 4, kOuterSunken = 8 };

// The (top-left, bottom-right) colours of an edge kind; another kind
// leaves the pair as it was.
void EdgeColors(int kind, TColor& topLeft, TColor& bottomRight);

// Mitred sides in up to three layers (inner, middle, outer widths 0-255;
// width 0 not drawn), drawn left, right, top, bottom, each from the outside
// in. Sides: kSide* bits; kSideFill fills the inside in FillColour,
// kSideAdjust hands the rectangle inside the drawn sides back in Rect.
void DrawFrameSides(QPainter& painter, QRect& rect, std::uint8_t innerWidth, std::uint8_t middleWidth,
                    std::uint8_t outerWidth, const QColor& innerColor, const QColor& middleColor,
                    const QColor& outerColor, const QColor& fillColor, std::uint8_t sides);
// Outer and inner layers raised or sunken per Style, the middle layer
// button face.
void Draw3DFrame(QPainter& painter, QRect& rect, std::uint8_t innerWidth, std::uint8_t middleWidth,
                 std::uint8_t outerWidth, const QColor& fillColor, std::uint8_t sides, std::uint8_t style);
// A slider thumb Width wide whose base is row Y and whose point lies
// |Length| - 1 rows below (Length > 0) or above (Length < 0).
void DrawSliderThumb(QPainter& painter, int x, int y, int width, int length, const QColor& fillColor);
