// Painting of the data, picture and chart frames.
#include <QPainter>

#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/chart/chartcanvas.h"
#include "app/viewer/framepaint/picturepaint.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/graphicframe.h"
#include "app/viewer/graphframe/graphframe.h"
#include "framework/pageformat/pageframes.h"

namespace {

int DataTextFlags(uint8_t textAlign) {
  const int horizontal = textAlign == 1 ? Qt::AlignRight : textAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  return Qt::TextWordWrap | Qt::AlignTop | horizontal;
}

TGraphFillType FillTypeOf(uint8_t value) {
  return value <= ftColorPattern ? static_cast<TGraphFillType>(value) : ftBlackAndWhite;
}

}  // namespace

// The text is drawn word-wrapped from the top of the content, clipped to it;
// a background colour fills behind the text only.
void TQtFramePainter::PaintDataFrame(TDataFrame& frame, const TFrameRect&) {
  PaintBox(frame);
  const THTMLDataFrame* object = frame.DataObject();
  if (!object) return;
  IFrameViewer& viewer = *frame.Viewer;
  if (frame.HasSystemText()) frame.Text = frame.WorkOutText();
  TPainterStateGuard guard(painter_);
  painter_.setFont(fonts_(object->Attr.Font, object->Attr.Style & 0x0F));
  painter_.setPen(PageColor(viewer.GetColor(object->Attr.TextColor)));
  const int32_t back = viewer.GetColor(object->Attr.BackColor);
  painter_.setBackgroundMode(back == kNoColor ? Qt::TransparentMode : Qt::OpaqueMode);
  if (back != kNoColor) painter_.setBackground(PageColor(back));
  const QRect content = ToQRect(frame.ClientRect);
  painter_.setClipRect(content, Qt::IntersectClip);
  painter_.drawText(content, DataTextFlags(object->TextAlign), ScreenText(frame.Text));
}

void TQtFramePainter::PaintGraphicFrame(TGraphicFrame& frame, const TFrameRect&) {
  PaintBox(frame);
  const THTMLPicture* picture = frame.PictureToShow();
  const TFrameRect target = frame.Target();
  if (!picture || target.IsEmpty()) return;
  const QImage image = PictureImage(*picture);
  if (!image.isNull()) painter_.drawImage(ToQRect(target), image);
}

// The chart draws in its own coordinates from the content's top-left,
// clipped to the content, in built-in font 8 and black text.
void TQtFramePainter::PaintGraphFrame(TGraphFrame& frame, const TFrameRect&) {
  PaintBox(frame);
  if (!frame.Chart) return;
  TPainterStateGuard guard(painter_);
  painter_.translate(frame.ClientRect.Left, frame.ClientRect.Top);
  painter_.setClipRect(QRect(0, 0, frame.ClientRect.Width(), frame.ClientRect.Height()), Qt::IntersectClip);
  painter_.setFont(fonts_(kChartFont, 0));
  painter_.setPen(Qt::black);
  frame.Chart->FillType = FillTypeOf(frame.Viewer->ChartFillType());
  TQtChartDevice device(painter_);
  TChartCanvasLoan loan(*frame.Chart, device);
  frame.Chart->Paint(painter_);
}
