// Text drawn at an angle: the painter turned about the text's origin.
#pragma once

#include <QPointF>

class QPainter;

// Turns the painter so that text drawn at (0, 0) reads from Origin at Angle
// tenths of a degree counter-clockwise, with outline glyphs antialiased.
// The caller's TPainterStateGuard undoes it.
void SetRotatedFont(QPainter& painter, QPointF origin, int angleTenths);
