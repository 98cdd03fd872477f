// Painting of a laid-out page: the frame tree through the Qt frame painter,
// the field frames (box, caption, box code, value, pence area, status
// column) and the review marks over them. One path for screen, image,
// printer and PDF.
#pragma once

#include "app/viewer/framepaint/qtframepainter.h"

class QPainter;
class QRect;
class TBasicFieldFrame;
class TCheckFrame;
class TFieldFrame;
class TSliderFrame;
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
  void PaintAttachmentMark(TFieldFrame& frame);
  // Check boxes, radio buttons and sliders (checkpaint.cpp).
  void PaintCheck(TCheckFrame& frame);
  // The field's code over a check frame while field codes are shown.
  void PaintCheckCode(TCheckFrame& frame);
  void PaintSlider(TSliderFrame& frame);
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

// Draws the widget style's check (or radio) indicator in rect; the widget
// layer installs it. Without one the page painter draws its own.
using TIndicatorPainter = void (*)(QPainter& painter, const QRect& rect, bool radio, bool on, bool pressed);
void SetIndicatorPainter(TIndicatorPainter painter);
