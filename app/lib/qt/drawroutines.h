// Free drawing routines over a QPainter on any device (widget, QImage,
// QPrinter, QPdfWriter): hatching, mitred and 3-D frames, slider thumbs, pie
// slices and hatched polygons and regions, rotated text, palettes. They keep
// no state; a routine that changes the painter's clip, pen or brush for its
// own work restores the painter before it returns, also when an exception
// passes (TPainterStateGuard).
//
// Angles are counter-clockwise from the positive x axis with y pointing
// down: the point at angle A and radius R from C is
// (C.x + trunc(R cos A), C.y - trunc(R sin A)).
// Hatch styles: 2 horizontal, 3 vertical, 4 falling "\", 5 rising "/",
// 6 horizontal and vertical, 7 both diagonals; any other value draws nothing.
// Lengths in tenths of a millimetre become pixels with the device's DPI
// (HatchStep), so printed hatching has the screen's physical spacing.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/lib/entry/colors.h"
#include "app/lib/qt/screencolor.h"

class QPainter;

// Saves the painter's state on construction and restores it on every path
// out of the scope.
class TPainterStateGuard {
 public:
  explicit TPainterStateGuard(QPainter& painter);
  ~TPainterStateGuard();
  TPainterStateGuard(const TPainterStateGuard&) = delete;
  TPainterStateGuard& operator=(const TPainterStateGuard&) = delete;

 private:
  QPainter& painter_;
};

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

// ---- Geometry ----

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

// ---- Hatching (the caller clips; lines in the painter's current pen) ----

// Lines anchored on multiples of Step from the rectangle's Left/Top to its
// Right/Bottom (the exclusive edges, left() + width(), top() + height()).
// A step below 1 draws nothing.
void HatchHorizontal(QPainter& painter, const QRect& rect, int step);
void HatchVertical(QPainter& painter, const QRect& rect, int step);
void HatchFallingDiagonal(QPainter& painter, const QRect& rect, int step);
void HatchRisingDiagonal(QPainter& painter, const QRect& rect, int step);
void DrawHatch(QPainter& painter, const QRect& rect, int style, int stepX, int stepY);

// ---- Frames (rectangles inclusive: right() and bottom() are covered) ----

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

// ---- Filled shapes ----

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

// ---- Text and palettes ----

// Turns the painter so that text drawn at (0, 0) reads from Origin at Angle
// tenths of a degree counter-clockwise, with outline glyphs antialiased.
// The caller's TPainterStateGuard undoes it.
void SetRotatedFont(QPainter& painter, QPointF origin, int angleTenths);

// A logical palette entry: a colour value's bytes as they lie in memory.
struct TPaletteEntry {
  std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const TPaletteEntry&) const = default;
};
inline constexpr std::size_t kMaxPaletteEntries = 256;
// The entry list of a palette of the colours for a display whose system
// palette is SystemPalette (SIZEPALETTE entries): the colours alone below
// 16 entries, else the first 8 system entries, the colours and the last 8.
// At most 256 entries: colours beyond that are left out.
std::vector<TPaletteEntry> CreatePaletteFromColors(std::span<const TColor> colors,
                                                   std::span<const TPaletteEntry> systemPalette);
// True-colour displays have no system palette.
std::vector<TPaletteEntry> ScreenSystemPalette();
