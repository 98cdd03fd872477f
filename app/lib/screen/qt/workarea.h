// Work areas of the screens (screen minus task bars and panels), used to
// keep drop-down lists and pop-ups inside the visible screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The work area of the screen that holds the point, else of the nearest
// screen; the primary screen's with one screen.
QRect PointWorkArea(const QPoint& point);
// The work area of the screen that overlaps the rectangle most, else of
// the nearest screen; the primary screen's with one screen.
QRect RectWorkArea(const QRect& rect);

// The choices on a list of screen rectangles; -1 for an empty list.
int ScreenIndexForPoint(const QList<QRect>& screens, const QPoint& point);
int ScreenIndexForRect(const QList<QRect>& screens, const QRect& rect);
