// The ten glyph shapes, drawn in the glyph's text colour at a baseline.
#include <QPainter>
#include <QPolygon>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/glyphs.h"

namespace {

// The current pen strokes the outline and the current brush fills it, so the corner points
// themselves are covered.
void Polygon(QPainter& painter, std::initializer_list<QPoint> points) {
  painter.drawPolygon(QPolygon(QList<QPoint>(points)));
}

// The right-pointing triangle of shapes 3, 4 and 5, set lower than shape 0.
void LowTriangle(QPainter& painter, int X, int Y, int a) {
  // For a = 12 this gives c = 2, u = 2 and h = 7: the left edge runs from Y + 2 up to Y - 9 and
  // the tip lies at X + 6, Y - 4, about halfway up that edge.
  const int c = a / 8 + 1, u = a / 12 + 1, h = a / 2 + 1;
  Polygon(painter, {{X, Y + u}, {X, Y + u + c - a - 1}, {X + h - c / 2, Y + u + c / 2 - h}});
}

// With a = 12 the corners are X + 2, Y - 12 and X + 7, Y - 10. A QRect made of two points includes
// both of them.
void HorizontalBar(QPainter& painter, int X, int Y, int a) {
  const int c = a / 8 + 1, u = a / 12 + 1, h = a / 2 + 1;
  painter.drawRect(QRect(QPoint(X + c, Y + c - a - u), QPoint(X + h, Y + c - a)));
}

}  // namespace

// All shapes are built from the two font measures by integer division, so they grow with the font.
// A glyph number above 9 draws nothing but still answers the width GlyphSize gives it.
int32_t PaintGlyph(QPainter& painter, uint8_t glyph, const TTextMetrics& metrics, const QColor& color, int32_t baseline,
                   int32_t x) {
  const int A = GlyphA(metrics), a = Glyph_a(metrics);
  const int X = x, Y = baseline;
  // Forced odd so that round and square shapes have a middle pixel: A = 16 gives 9, A = 14 gives
  // 7.
  const int b = (A / 2) | 1;
  TPainterStateGuard guard(painter);
  painter.setPen(QPen(color, 1));
  painter.setBrush(color);
  switch (glyph) {
    case 0: Polygon(painter, {{X, Y}, {X, Y - a - 1}, {X + a / 2 + 1, Y - a / 2 - 1}}); break;
    case 1: painter.drawEllipse(QRect(QPoint(X, Y - b - b / 2), QPoint(X + b - 1, Y - b / 2 - 1))); break;
    case 2:
      painter.fillRect(QRect(QPoint(X + b / 2, Y - A), QPoint(X + b / 2 + b / 4 - 1, Y - 1)), color);
      painter.fillRect(QRect(QPoint(X, Y - 2 * A / 3 - b / 4), QPoint(X + b - 1, Y - 2 * A / 3 - 1)), color);
      break;
    case 3: LowTriangle(painter, X, Y, a); break;
    case 4: {
      LowTriangle(painter, X, Y, a);
      HorizontalBar(painter, X, Y, a);
      // Repeats the sizes of HorizontalBar so that the upright crosses it in the middle: for a =
      // 12 both are centred on row Y - 11.
      const int c = a / 8 + 1, u = a / 12 + 1, h = a / 2 + 1, mid = X + (c + h) / 2;
      painter.drawRect(QRect(QPoint(mid - u / 2, Y - a - u), QPoint(mid + u / 2, Y + 2 * c - a)));
      break;
    }
    case 5:
      LowTriangle(painter, X, Y, a);
      HorizontalBar(painter, X, Y, a);
      break;
    case 6: {
      const int c = a / 8 + 1, u = a / 12 + 1, v = a / 5 + 1, g = u / 2, h = a / 2 + 1, X1 = X + c;
      Polygon(painter, {{X, Y - u}, {X, Y + c - a - u - 1}, {X + h - c / 2, Y + c / 2 - h - u}});
      // The two strokes are mirror images over the same columns, X1 - g to X1 + v + g, and so form
      // a cross below the triangle, which sits higher here than in LowTriangle.
      Polygon(painter, {{X1, Y + u}, {X1 - g, Y + u - g}, {X1 + v, Y + u - 2 * g - v}, {X1 + v + g, Y + u - g - v}});
      Polygon(painter, {{X1 + v, Y + u}, {X1 + v + g, Y + u - g}, {X1, Y + u - 2 * g - v}, {X1 - g, Y + u - g - v}});
      break;
    }
    case 7: painter.drawEllipse(QRect(QPoint(X, Y - b), QPoint(X + b - 1, Y - 1))); break;
    case 8: painter.fillRect(QRect(QPoint(X, Y - b - b / 2), QPoint(X + b - 1, Y - b / 2 - 1)), color); break;
    case 9: Polygon(painter, {{X, Y - a}, {X + a, Y - a}, {X + a / 2 + 1, Y}}); break;
    default: break;
  }
  return GlyphSize(glyph, metrics).Width;
}
