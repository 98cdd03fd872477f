// Painting check boxes, radio buttons and sliders: a drawn circle or tick in
// the field box, the style's own check and radio indicators for box style 7,
// and the slider's sunken track, ticks and thumb.
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/view/devicefonts.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/pagepainter.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pagetypes.h"

namespace {

constexpr uint8_t kBoxStyleBare = 0, kBoxStyleButton = 7;
constexpr int kLongTick = 4, kShortTick = 3;

// A colour of the palette as the page's 0x00BBGGRR value.
int32_t PaletteColor(QPalette::ColorRole role) {
  const QColor c = QGuiApplication::palette().color(role);
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

TIndicatorPainter& IndicatorPainter() {
  static TIndicatorPainter painter = nullptr;
  return painter;
}

// The button indicator where no widget style draws it: a sunken square
// (white, button face while pressed) with a cross when checked.
void PaintOwnIndicator(QPainter& painter, QRect rect, bool on, bool pressed) {
  const QColor face = pressed ? QGuiApplication::palette().color(QPalette::Button) : QColor(Qt::white);
  Draw3DFrame(painter, rect, 1, 0, 1, face, kSideAll | kSideFill | kSideAdjust, kInnerSunken | kOuterSunken);
  if (!on) return;
  painter.setPen(QPen(Qt::black, std::max(rect.width() / 5, 1)));
  const QRect in = rect.adjusted(2, 2, -2, -2);
  painter.drawLine(in.topLeft(), in.bottomRight());
  painter.drawLine(in.bottomLeft(), in.topRight());
}

// The system's check or radio indicator, pressed and checked as the frame is.
void PaintButtonIndicator(QPainter& painter, const TCheckFrame& frame) {
  const QRect rect = ToQRect(frame.ClientRect);
  const bool radio = frame.CheckStyle == 1 || frame.CheckStyle == 2;
  if (TIndicatorPainter styled = IndicatorPainter()) {
    styled(painter, rect, radio, frame.Ticked, frame.Pressed);
  } else {
    PaintOwnIndicator(painter, rect, frame.Ticked, frame.Pressed);
  }
}

}  // namespace

void SetIndicatorPainter(TIndicatorPainter painter) { IndicatorPainter() = painter; }

void TPagePainter::PaintCheck(TCheckFrame& frame) {
  const THTMLField& field = frame.Field();
  const bool radio = frame.CheckStyle == 1 || frame.CheckStyle == 2;
  const bool focused = viewer_.FocusedFrame == &frame;
  const TFrameRect& text = frame.ClientRect;
  qp_.save();
  if (field.BoxStyle == kBoxStyleButton) {
    PaintButtonIndicator(qp_, frame);
  } else if (field.BoxStyle == kBoxStyleBare && radio) {
    const QRect cell(text.Left, text.Top, frame.BoxWidth, frame.BoxHeight);
    qp_.setRenderHint(QPainter::Antialiasing, false);
    qp_.setPen(QPen(Qt::black, std::max(viewer_.ScaleX(3), 1)));
    qp_.setBrush(frame.Pressed ? QGuiApplication::palette().color(QPalette::Button) : QColor(Qt::white));
    qp_.drawEllipse(cell);
    if (frame.Ticked) {
      const int inset = viewer_.ScaleX(8);
      qp_.setBrush(Qt::black);
      qp_.drawEllipse(cell.adjusted(inset, inset, -inset, -inset));
    }
    PaintCheckCode(frame);
  } else {
    const int32_t back = focused ? PaletteColor(QPalette::Highlight) : viewer_.GetColor(field.BackColor);
    PaintFieldBox(frame, back);
    if (viewer_.FieldCodeOption() != fcoNone) {
      PaintCheckCode(frame);  // in place of the tick
    } else if (frame.Ticked) {
      // A tick through three points of the text rectangle, its pen a third of the width.
      const int w = text.Width(), h = text.Height();
      QPen pen(focused ? QGuiApplication::palette().color(QPalette::HighlightedText) : QColor(Qt::black));
      pen.setWidth(std::max(w / 3, 1));
      qp_.setPen(pen);
      const QPoint points[] = {QPoint(text.Left + static_cast<int>(w / 8.5), text.Bottom - static_cast<int>(h / 2.1)),
                               QPoint(text.Left + static_cast<int>(w / 2.5), text.Bottom - static_cast<int>(w / 8.5)),
                               QPoint(text.Right - static_cast<int>(w / 8.5), text.Top + static_cast<int>(w / 8.5))};
      qp_.drawPolyline(points, 3);
    }
  }
  qp_.restore();
}

void TPagePainter::PaintCheckCode(TCheckFrame& frame) {
  const std::optional<std::string> code = frame.ShownFieldCode();
  if (!code || code->empty()) return;
  // At the text rectangle's left, a pixel above the frame's baseline.
  qp_.setFont(viewer_.MakeFont(kFieldCodeFont, 0));
  qp_.setPen(PageColor(kFieldTextBlack));
  qp_.drawText(QPoint(frame.ClientRect.Left, frame.Bounds.Top + frame.GetAscent() - 1), ScreenText(*code));
}

void TPagePainter::PaintSlider(TSliderFrame& frame) {
  const TSliderGeometry& g = frame.Slider;
  const TFrameRect& r = frame.ClientRect;
  const int32_t back = viewer_.GetColor(frame.Field().BackColor);
  qp_.save();
  if (back != kNoColor) Fill(r.Left, r.Top, r.Right, r.Bottom, back);
  // The track: a sunken edge round a white inside.
  QRect track(r.Left + 1, r.Top + g.ThumbWidth / 4, r.Width() - 2,
              std::max(g.TrackHeight - g.ThumbWidth / 2 - g.ThumbWidth / 4, 0));
  if (!track.isEmpty())
    Draw3DFrame(qp_, track, 1, 0, 1, Qt::white, kSideAll | kSideFill | kSideAdjust, kInnerSunken | kOuterSunken);
  // Ticks under the track: longer at both ends.
  qp_.setPen(QPen(Qt::black, 1));
  const int y = r.Top + g.TrackHeight + 1;
  for (int32_t i = g.MinPosition; i <= g.MaxPosition; ++i) {
    const bool end = i == g.MinPosition || i == g.MaxPosition;
    if (!end && (g.TickInterval <= 0 || i % g.TickInterval != 0)) continue;
    const int x = r.Left + g.OffsetOf(i, r.Width()) + g.ThumbWidth / 2;
    qp_.drawLine(x, y, x, y + (end ? kLongTick : kShortTick) - 1);
  }
  const bool focused = viewer_.FocusedFrame == &frame;
  const QColor face = QGuiApplication::palette().color(focused ? QPalette::Light : QPalette::Button);
  if (g.TrackHeight > 0 && g.ThumbWidth > 0)
    DrawSliderThumb(qp_, r.Left + g.OffsetOf(g.Position, r.Width()), r.Top, g.ThumbWidth, g.TrackHeight, face);
  qp_.restore();
}
