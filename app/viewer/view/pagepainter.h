// Painting of a laid-out page: the frame tree through the Qt frame painter,
// the field frames (box, caption, box code, value, pence area, status
// column) and the review marks over them. One path for screen, image,
// printer and PDF.
#pragma once

#include "app/viewer/framepaint/qtframepainter.h"

class QPainter;
class TBasicFieldFrame;
class TFieldFrame;
class THTMLViewer;

class TPagePainter : public TQtFramePainter {
 public:
  TPagePainter(QPainter& painter, THTMLViewer& viewer);

  void PaintFieldFrame(TBasicFieldFrame& frame, const TFrameRect& rect) override;

 private:
  void PaintFieldBox(TBasicFieldFrame& frame, int32_t back);
  void PaintBoxLines(TBasicFieldFrame& frame, int32_t left, int32_t right);
  void PaintLabelFrame(TBasicFieldFrame& frame);
  void PaintCaption(TBasicFieldFrame& frame);
  void PaintCode(TBasicFieldFrame& frame, int32_t left);
  void PaintStatusColumn(TBasicFieldFrame& frame);
  void PaintValue(TFieldFrame& frame, int32_t back);
  void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t color);

  QPainter& qp_;
  THTMLViewer& viewer_;
};

// Paints the page's frames meeting rect (page coordinates), then its
// review marks.
void PaintPage(THTMLViewer& viewer, QPainter& painter, const TFrameRect& rect);

// Draws each field's review mark, "1"-"4" or "0", in a bold sans of 14
// points: red on screen, black when printing. Only with voShowReviewMarks.
void PaintReviewMarks(THTMLViewer& viewer, QPainter& painter);
