// Mitred and 3-D frames and slider thumbs.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"

namespace {

struct TLayer {
  int width;
  QColor color;
};

void FillPolygon(QPainter& painter, const QColor& color, std::initializer_list<QPoint> points) {
  // The outline is drawn in the fill colour because Qt's polygon fill alone leaves out pixels on
  // the right and bottom edges.
  painter.setPen(QPen(color, 1, Qt::SolidLine));
  painter.setBrush(color);
  painter.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// One side, its layers from the outside in, starting at Pos and stepping
// Dir (+1 from the left or top, -1 from the right or bottom). Every layer's
// ends run from From to To, mitred at 45 degrees: they start from the
// undiminished rectangle and close in by the layer's width. Vertical sides
// have Pos on x, horizontal ones on y. Returns the position after the side.
int DrawSide(QPainter& painter, const std::array<TLayer, 3>& layers, int pos, int dir, int from, int to,
             bool vertical) {
  auto point = [vertical](int across, int along) { return vertical ? QPoint(across, along) : QPoint(along, across); };
  for (const TLayer& l : layers) {
    // Width 0 has to be skipped: inner would fall one pixel outside pos and the polygon would
    // still paint a line.
    if (l.width == 0) continue;
    const int w = l.width;
    // The last pixel the layer covers: from pos 10 with width 3, a left side covers 10 to 12 and
    // the next layer starts at 13. A right side from 99 covers 99 down to 97 and continues at 96.
    const int inner = pos + dir * (w - 1);
    FillPolygon(painter, l.color,
                {point(pos, from), point(inner, from + w - 1), point(inner, to - w + 1), point(pos, to)});
    // Shortening both ends by the same w carries the 45-degree mitre on into the next layer: after
    // a layer 2 wide, ends 0 and 99 become 2 and 97.
    pos += dir * w, from += w, to -= w;
  }
  return pos;
}

bool Has(std::uint8_t bits, std::uint8_t bit) { return (bits & bit) != 0; }

// The inside of an inclusive rectangle, filled out to its last column and row.
void FillInclusive(QPainter& painter, const QRect& rect, const QColor& color) {
  painter.fillRect(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), rect.bottom())), color);
}

}  // namespace

void DrawFrameSides(QPainter& painter, QRect& rect, std::uint8_t innerWidth, std::uint8_t middleWidth,
                    std::uint8_t outerWidth, const QColor& innerColor, const QColor& middleColor,
                    const QColor& outerColor, const QColor& fillColor, std::uint8_t sides) {
  TPainterStateGuard guard(painter);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Listed from the outermost, as DrawSide steps inwards, although the parameters come the other
  // way round.
  const std::array<TLayer, 3> layers{{{outerWidth, outerColor}, {middleWidth, middleColor}, {innerWidth, innerColor}}};
  const bool all = Has(sides, kSideAll);
  // Each side is drawn from the untouched rect, so that neighbouring sides meet on the same
  // diagonal. Only inner moves, and an edge whose side is not drawn stays where it was, so the
  // fill reaches right up to it.
  QRect inner = rect;
  if (all || Has(sides, kSideLeft))
    inner.setLeft(DrawSide(painter, layers, rect.left(), 1, rect.top(), rect.bottom(), true));
  if (all || Has(sides, kSideRight))
    inner.setRight(DrawSide(painter, layers, rect.right(), -1, rect.top(), rect.bottom(), true));
  if (all || Has(sides, kSideTop))
    inner.setTop(DrawSide(painter, layers, rect.top(), 1, rect.left(), rect.right(), false));
  if (all || Has(sides, kSideBottom))
    inner.setBottom(DrawSide(painter, layers, rect.bottom(), -1, rect.left(), rect.right(), false));
  if (Has(sides, kSideFill)) FillInclusive(painter, inner, fillColor);
  if (Has(sides, kSideAdjust)) rect = inner;
}

namespace {

// A width of 0 is flat whatever the style says, and the raised bit wins when both bits are set.
int EdgeKind(int width, std::uint8_t style, std::uint8_t raisedBit, std::uint8_t sunkenBit) {
  if (width == 0 || !(style & (raisedBit | sunkenBit))) return ekFlat;
  return (style & raisedBit) ? ekRaised : ekSunken;
}

}  // namespace

void Draw3DFrame(QPainter& painter, QRect& rect, std::uint8_t innerWidth, std::uint8_t middleWidth,
                 std::uint8_t outerWidth, const QColor& fillColor, std::uint8_t sides, std::uint8_t style) {
  // The two passes below mask the sides in pairs, which would drop kSideAll, so it is first
  // spelled out as the four single bits.
  if (Has(sides, kSideAll))
    sides = static_cast<std::uint8_t>((sides & ~kSideAll) | kSideLeft | kSideTop | kSideRight | kSideBottom);
  TColor outerTopLeft = clBtnFace, outerBottomRight = clBtnFace;
  TColor innerTopLeft = clBtnFace, innerBottomRight = clBtnFace;
  EdgeColors(EdgeKind(outerWidth, style, kOuterRaised, kOuterSunken), outerTopLeft, outerBottomRight);
  EdgeColors(EdgeKind(innerWidth, style, kInnerRaised, kInnerSunken), innerTopLeft, innerBottomRight);
  const QColor face = ToQColor(clBtnFace);

  // DrawFrameSides takes one colour for each layer, but a 3-D edge needs two, so the left and top
  // sides are drawn in one pass and the right and bottom in another. Each pass works on its own
  // copy with kSideAdjust added, which yields the moved edges without changing the caller's rect
  // yet.
  QRect a = rect;
  DrawFrameSides(painter, a, innerWidth, middleWidth, outerWidth, ToQColor(innerTopLeft), face, ToQColor(outerTopLeft),
                 QColor(), static_cast<std::uint8_t>((sides & (kSideLeft | kSideTop)) | kSideAdjust));
  QRect b = rect;
  DrawFrameSides(painter, b, innerWidth, middleWidth, outerWidth, ToQColor(innerBottomRight), face,
                 ToQColor(outerBottomRight), QColor(),
                 static_cast<std::uint8_t>((sides & (kSideRight | kSideBottom)) | kSideAdjust));
  QRect inner;
  // Each pass moved only its own edges, so the inner of the two values is taken. For columns 0 to
  // 99 and layers 4 wide in total, a spans 4 to 99 and b spans 0 to 95, which gives 4 to 95.
  inner.setCoords(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::min(a.right(), b.right()),
                  std::min(a.bottom(), b.bottom()));
  if (Has(sides, kSideAdjust)) rect = inner;
  if (Has(sides, kSideFill)) FillInclusive(painter, inner, fillColor);
}

void DrawSliderThumb(QPainter& painter, int x, int y, int width, int length, const QColor& fillColor) {
  // Length 0 gives no direction for the tip to point in.
  if (length == 0 || width < 0) return;
  const int sign = length > 0 ? 1 : -1;
  const int reach = std::abs(length);
  // The base row counts as part of the length: from y 10, a length of 8 puts the tip on row 17 and
  // a length of -8 puts it on row 3.
  const int tipY = y + length - sign;
  const int centre = x + width / 2;
  // An even width has two middle columns: with x 0, width 10 gives a tip on columns 4 and 5, while
  // width 9 gives the single column 4.
  const int tipLeft = width % 2 != 0 ? centre : centre - 1;
  const int tipRight = centre;
  // The shoulder lies as many rows from the tip as the tip lies columns from the left edge, which
  // makes the slope 45 degrees. For x 0, y 10, width 9 and length 12, the tip is on row 21 and the
  // shoulder on row 17. A thumb too short for that slopes straight from its base.
  const int shoulderY = (reach > 3 && tipLeft - x < reach) ? tipY - sign * (tipLeft - x) : y;
  const QPolygon outline(QList<QPoint>{
      {x, y}, {x, shoulderY}, {tipLeft, tipY}, {tipRight, tipY}, {x + width - 1, shoulderY}, {x + width - 1, y}});
  TPainterStateGuard guard(painter);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.setBrush(fillColor);
  painter.drawPolygon(outline);
  // Smaller thumbs have too little room inside the outline for shading lines on both sides.
  if (width > 4 && reach > 3) {
    // These lie one pixel inside the outline; sign moves base towards the tip in either direction.
    const int l = x + 1, r = x + width - 2, base = y + sign;
    const QColor highlight = ToQColor(clBtnHighlight), shadow = ToQColor(clBtnShadow);
    painter.setPen(QPen(highlight, 1));
    // The light comes from the top left. When the thumb points up, its base is the lower edge and
    // belongs to the shadow; otherwise the base is the upper edge and belongs to the highlight.
    // The base line stops one pixel short of the opposite side's column, leaving that corner to
    // the other colour.
    if (length < 0) {
      painter.drawPolyline(QPolygon(QList<QPoint>{{l, base}, {l, shoulderY}, {tipLeft, tipY - sign}}));
      painter.setPen(QPen(shadow, 1));
      painter.drawPolyline(QPolygon(QList<QPoint>{{x + 2, base}, {r, base}, {r, shoulderY}, {tipRight, tipY - sign}}));
    } else {
      painter.drawPolyline(
          QPolygon(QList<QPoint>{{x + width - 3, base}, {l, base}, {l, shoulderY}, {tipLeft, tipY - sign}}));
      painter.setPen(QPen(shadow, 1));
      painter.drawPolyline(QPolygon(QList<QPoint>{{r, base}, {r, shoulderY}, {tipRight, tipY - sign}}));
    }
  }
  // Drawn a second time so that the outline covers shading that touches it; without a brush the
  // inside keeps its shading.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(outline);
}

// A raised edge is light at the top left and dark at the bottom right, and a sunken one swaps the
// two.
void EdgeColors(int kind, TColor& topLeft, TColor& bottomRight) {
  switch (kind) {
    case ekFlat:
      topLeft = clBtnFace;
      bottomRight = clBtnFace;
      break;
    case ekSunken:
      topLeft = clBtnShadow;
      bottomRight = clBtnHighlight;
      break;
    case ekRaised:
      topLeft = clBtnHighlight;
      bottomRight = clBtnShadow;
      break;
    default: break;
  }
}
