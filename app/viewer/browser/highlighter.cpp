/*
 * Builds highlighter marks as one flat list of points and paints them bit by bit. A point with a
 * colour starts a stroke, and one with kContinueStroke extends the stroke before it. Tick and
 * Ellipse append points and set the pace, RevealStep raises the count of points shown, and
 * PaintHighlighter draws only that many. The shapes do not clear earlier points, so call Clear
 * first for a mark that stands alone.
 */
#include "app/viewer/browser/highlighter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/lib/screen/qt/screencolor.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/frameviewer.h"

namespace {
constexpr int32_t kTickLift = 5;
constexpr int32_t kEllipseMargin = 5;
constexpr int32_t kEllipseStep = 10;
constexpr int32_t kOvershoot = 20;
// The square root of 2: a corner at half width and half height then gives 1/2 + 1/2 = 1 in the
// ellipse equation, so it lies on the curve.
constexpr double kCornerFactor = 1.41421356237;  // an ellipse of the box's shape through its corners
}  // namespace

void THighlighter::Clear() {
  Points.clear();
  Revealed = 0;
  PointsPerTick = 1;
}

TFrameRect THighlighter::Area() const {
  TFrameRect area;
  // Each point is widened by a full pen width on every side, which covers the round caps that
  // reach half a pen beyond it.
  for (const THighlightPoint& p : Points)
    area.Unite({p.X - kHighlighterPen, p.Y - kHighlighterPen, p.X + kHighlighterPen, p.Y + kHighlighterPen});
  return area;
}

void THighlighter::Tick(const TFrameRect& around, const IFrameViewer& scale, int32_t color) {
  auto sx = [&](int32_t units) { return scale.ScaleX(units); };
  auto sy = [&](int32_t units) { return scale.ScaleY(units); };
  // The tip of the tick sits a third of the way across and just above the box. The long stroke
  // comes down to it from the upper right, and two short strokes then end there as well.
  const int32_t x = around.Left + around.Width() / 3, y = around.Top - kTickLift;
  auto at = [&](int32_t dx, int32_t dy, bool start) {
    Points.push_back({x + dx, y + dy, start ? color : kContinueStroke, kPenCopy});
  };
  at(sx(70), -sy(135), true);
  at(sx(35), -sy(67), false);
  at(0, 0, false);
  at(-sx(15), -sy(40), true);
  at(0, 0, false);
  at(sx(40), -sy(15), true);
  at(0, 0, false);
  PointsPerTick = 1;
}

void THighlighter::Ellipse(const TFrameRect& around, int32_t color) {
  const double cx = (around.Left + around.Right) / 2.0, cy = (around.Top + around.Bottom) / 2.0;
  const double a = (around.Width() / 2.0 + kEllipseMargin) * kCornerFactor;
  const double b = (around.Height() / 2.0 + kEllipseMargin) * kCornerFactor;
  // For a box of 100 by 30, b is about 28.3, so steps is 56 / 10 = 5 and the curve gets 11 points.
  // The minimum of 2 keeps flat boxes from collapsing to a line.
  const int32_t steps = std::max<int32_t>(2, static_cast<int32_t>(2 * b) / kEllipseStep);
  // An angle: at the top the curve moves about a units per radian, so 20 / a overshoots by roughly
  // 20 units. The lower bound of 1 keeps the division sound.
  const double overshoot = kOvershoot / std::max(a, 1.0);
  // Down the right side from the top, then up the left, a little past the start.
  for (int32_t i = 0; i <= 2 * steps; ++i) {
    const double t = -M_PI / 2 + (2 * M_PI + overshoot) * i / (2 * steps);
    Points.push_back({static_cast<int32_t>(std::lround(cx + a * std::cos(t))),
                      static_cast<int32_t>(std::lround(cy + b * std::sin(t))), i == 0 ? color : kContinueStroke,
                      kPenCopy});
  }
  // Scales the pace with the size: 5 steps reveal 2 points at a time, so 11 points take 6 calls of
  // RevealStep.
  PointsPerTick = static_cast<std::size_t>(std::max(1, steps / 2));
}

// True while points remain hidden; the call that reveals the last one already returns false.
bool THighlighter::RevealStep() {
  Revealed = std::min(Points.size(), Revealed + PointsPerTick);
  return Revealed < Points.size();
}

void PaintHighlighter(QPainter& painter, const THighlighter& highlighter) {
  QPen pen(Qt::yellow, kHighlighterPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const std::size_t shown = std::min(highlighter.Revealed, highlighter.Points.size());
  const QPainter::CompositionMode mode = painter.compositionMode();
  // Combines the colours bit by bit with AND, so black text stays black under the stroke and white
  // paper takes the pen's colour.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  for (std::size_t i = 0; i < shown; ++i) {
    const THighlightPoint& p = highlighter.Points[i];
    if (p.Color != kContinueStroke) {
      pen.setColor(ToQColor(p.Color));
      continue;
    }
    // A continuing point at the very start has no predecessor to draw from.
    if (i == 0) continue;
    const THighlightPoint& q = highlighter.Points[i - 1];
    painter.setPen(pen);
    painter.drawLine(q.X, q.Y, p.X, p.Y);
  }
  painter.setCompositionMode(mode);
}
