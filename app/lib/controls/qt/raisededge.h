// A one-pixel raised edge: light on the top and left, dark on the bottom
// and right.
#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

inline void DrawRaisedEdge(QPainter& painter, const QRect& box, const QPalette& palette) {
  painter.setPen(palette.color(QPalette::Light));
  painter.drawLine(box.topLeft(), box.topRight());
  painter.drawLine(box.topLeft(), box.bottomLeft());
  painter.setPen(palette.color(QPalette::Dark));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomRight());
}
