// Paints the frame tree with a QPainter on any device (widget, image,
// printer, PDF): one path for screen and paper.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <functional>

#include "app/viewer/frames/framepainter.h"
#include "app/viewer/frames/frameviewer.h"

class QPainter;
struct TLineRun;
struct TTextLine;
class THTMLObject;

// The device font of a page font index with extra style bits; the viewer's
// fonts, the same ones its measuring uses.
using TFrameFontSource = std::function<QFont(uint8_t fontIndex, uint16_t style)>;

class TQtFramePainter : public IFramePainter {
 public:
  TQtFramePainter(QPainter& painter, TFrameFontSource fonts) : painter_(painter), fonts_(std::move(fonts)) {}

  void PaintBorderFrame(TBorderFrame& frame, const TFrameRect& rect) override;
  void PaintTextFrame(TTextFrame& frame, const TFrameRect& rect) override;
  void PaintTableFrame(TTableFrame& frame, const TFrameRect& rect) override;
  void PaintScrollBarFrame(TScrollBarFrame& frame, const TFrameRect& rect) override;
  void PaintDataFrame(TDataFrame& frame, const TFrameRect& rect) override;
  void PaintGraphicFrame(TGraphicFrame& frame, const TFrameRect& rect) override;
  void PaintGraphFrame(TGraphFrame& frame, const TFrameRect& rect) override;

  // Box, caption, background and shadow of a border frame; the subclasses'
  // painting starts with it.
  void PaintBox(TBorderFrame& frame);
  // Draws the caption and answers its left x (0 without a caption).
  int32_t DrawCaption(TBorderFrame& frame);
  // Paints the children meeting rect (content coordinates) until the viewer aborts.
  void PaintChildren(TBorderFrame& frame, const TFrameRect& rect);

 private:
  // Selects the object's font and colours; answers its background colour (kNoColor none).
  int32_t ApplyRunStyle(TTextFrame& frame, const THTMLObject& object);
  void PaintLine(TTextFrame& frame, const TTextLine& line);
  void PaintTextRun(TTextFrame& frame, const TTextLine& line, const TLineRun& run);
  void PaintFill(TTextFrame& frame, const TTextLine& line, const TLineRun& run);
  void PaintRule(TTextFrame& frame, const TTextLine& line, const TLineRun& run);

  QPainter& painter_;
  TFrameFontSource fonts_;
};

// The x where n copies of a leader w pixels wide end over a fill from x1 to
// x2: the last multiple of w not beyond x2, so leaders of all lines line up;
// n is (end - x1) div w.
struct TLeaderSpan {
  int32_t End = 0;
  int32_t Count = 0;
};
TLeaderSpan LeaderSpan(int32_t x1, int32_t x2, int32_t w);

// Draws glyph shape 0-9 at x on the baseline; answers its advance.
int32_t PaintGlyph(QPainter& painter, uint8_t glyph, const TTextMetrics& metrics, const QColor& color, int32_t baseline,
                   int32_t x);
// Paints a scroll bar into rect (the bar's content rectangle).
struct TScrollBarState;
void PaintScrollBar(QPainter& painter, const TFrameRect& rect, const TScrollBarState& state);
// Fills the band from left, top up to (not including) right, bottom; an
// empty band paints nothing.
void FillBand(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, const QColor& color);
// A page colour value (0x00BBGGRR); invalid for kNoColor.
QColor PageColor(int32_t color);
QRect ToQRect(const TFrameRect& rect);
// Top and left in light, bottom and right in dark, width pixels deep;
// rect shrinks by the width on each side.
void Frame3D(QPainter& painter, TFrameRect& rect, const QColor& light, int width, const QColor& dark);
// Darkens rect with the 8 x 8 checkerboard, aligned to origin.
void HatchShadow(QPainter& painter, const TFrameRect& rect, QPoint origin);
