// Paints the frame tree with a QPainter on any device (widget, image,
// printer, PDF): one path for screen and paper.
#pragma once

#include <QColor>
#include <QRect>

#include "app/viewer/frames/framepainter.h"
#include "app/viewer/frames/frameviewer.h"

class QPainter;

class TQtFramePainter : public IFramePainter {
 public:
  explicit TQtFramePainter(QPainter& painter) : painter_(painter) {}

  void PaintBorderFrame(TBorderFrame& frame, const TFrameRect& rect) override;

  // Box, caption, background and shadow of a border frame; the subclasses'
  // painting starts with it.
  void PaintBox(TBorderFrame& frame);
  // Draws the caption and answers its left x (0 without a caption).
  int32_t DrawCaption(TBorderFrame& frame);
  // Paints the children meeting rect (content coordinates) until the viewer aborts.
  void PaintChildren(TBorderFrame& frame, const TFrameRect& rect);

 private:
  QPainter& painter_;
};

// A page colour value (0x00BBGGRR); invalid for kNoColor.
QColor PageColor(int32_t color);
QRect ToQRect(const TFrameRect& rect);
// Top and left in light, bottom and right in dark, width pixels deep;
// rect shrinks by the width on each side.
void Frame3D(QPainter& painter, TFrameRect& rect, const QColor& light, int width, const QColor& dark);
// Darkens rect with the 8 x 8 checkerboard, aligned to origin.
void HatchShadow(QPainter& painter, const TFrameRect& rect, QPoint origin);
