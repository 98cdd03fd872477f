/*
 * Picks a screen for a point or a rectangle and returns its available geometry. Both public work
 * area functions pass a chooser to WorkAreaOfChoice, which collects the screen rectangles, calls
 * the chooser and maps the index back to a screen. The choosers see only rectangles, so they can
 * be called without any real screen.
 */
#include "app/lib/screen/qt/workarea.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

namespace {

// Squared distance from the point to the nearest point of the rectangle.
qint64 DistanceSquared(const QRect& rect, const QPoint& point) {
  // QRect::right() is the last column inside: for a 1024 wide screen at 0 it is 1023, so x = 1500
  // is 477 away.
  const qint64 dx = point.x() < rect.left()    ? rect.left() - point.x()
                    : point.x() > rect.right() ? point.x() - rect.right()
                                               : 0;
  const qint64 dy = point.y() < rect.top()      ? rect.top() - point.y()
                    : point.y() > rect.bottom() ? point.y() - rect.bottom()
                                                : 0;
  return dx * dx + dy * dy;
}

// The choice uses full geometries, so a point on a task bar still belongs to its screen. The list
// must keep the order of screens, because the index is used on both.
QRect WorkAreaOfChoice(int (*choose)(const QList<QRect>&, const QRect&), const QRect& target) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  if (screens.size() <= 1) return primary ? primary->availableGeometry() : QRect();
  QList<QRect> geometries;
  for (QScreen* screen : screens) geometries.append(screen->geometry());
  const int index = choose(geometries, target);
  return index >= 0 ? screens[index]->availableGeometry() : primary->availableGeometry();
}

int ChooseForPoint(const QList<QRect>& screens, const QRect& target) {
  return ScreenIndexForPoint(screens, target.topLeft());
}

}  // namespace

int ScreenIndexForPoint(const QList<QRect>& screens, const QPoint& point) {
  int best = -1;
  qint64 bestDistance = std::numeric_limits<qint64>::max();
  for (int i = 0; i < screens.size(); ++i) {
    const qint64 distance = DistanceSquared(screens[i], point);
    // The strict comparison keeps the earlier screen on a tie.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int ScreenIndexForRect(const QList<QRect>& screens, const QRect& rect) {
  int best = -1;
  qint64 bestArea = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const QRect overlap = screens[i].intersected(rect);
    // Widened before multiplying, so a large overlap cannot overflow int.
    const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
    if (area > bestArea) {
      best = i;
      bestArea = area;
    }
  }
  return best >= 0 ? best : ScreenIndexForPoint(screens, rect.center());
}

QRect PointWorkArea(const QPoint& point) { return WorkAreaOfChoice(ChooseForPoint, QRect(point, QSize(1, 1))); }

QRect RectWorkArea(const QRect& rect) { return WorkAreaOfChoice(ScreenIndexForRect, rect); }
