/*
 * Turns the painter's coordinates, not the font, moving the origin before rotating about it.
 */
#include "app/lib/draw/qt/rotatedfont.h"

#include <QFont>
#include <QPainter>

void SetRotatedFont(QPainter& painter, QPointF origin, int angleTenths) {
  QFont font = painter.font();
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferAntialias));
  painter.setFont(font);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.translate(origin);
  // QPainter::rotate() turns clockwise, hence the minus sign.
  painter.rotate(-angleTenths / 10.0);
}
