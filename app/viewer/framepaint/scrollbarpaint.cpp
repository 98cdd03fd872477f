// Painting of the page's owner-drawn scroll bars: a sunken well in the
// scroll-bar colour, two arrow buttons and a raised thumb.
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/viewer/framepaint/qtframepainter.h"
#include "app/viewer/frames/scrollbarframe.h"

namespace {

// Inclusive rectangle (right and bottom covered) of an exclusive one.
QRect Inclusive(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  QRect r;
  // QRect takes the last covered pixel, hence the - 1: 0 to 10 becomes 0..9, ten pixels wide.
  r.setCoords(left, top, right - 1, bottom - 1);
  return r;
}

// A push button with an arrow pointing left or right, sunk while pressed.
void PaintArrowButton(QPainter& painter, QRect rect, bool left, bool pressed) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  Draw3DFrame(painter, rect, 1, 0, 1, ToQColor(clBtnFace), kSideAll | kSideFill | kSideAdjust,
              pressed ? kInnerSunken | kOuterSunken : kInnerRaised | kOuterRaised);
  // For a rect of 15 x 15 size is 5: the left arrow has its tip 2 pixels left of the centre and
  // its base 3 pixels right of it, reaching 5 up and 5 down. At least 1 keeps an arrow on tiny
  // buttons.
  const int size = std::max(1, std::min(rect.width(), rect.height()) / 3);
  const QPoint c = rect.center() + (pressed ? QPoint(1, 1) : QPoint());
  const int tip = left ? c.x() - size / 2 : c.x() + size / 2;
  const int base = left ? tip + size : tip - size;
  TPainterStateGuard guard(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ToQColor(clBtnText));
  painter.drawPolygon(QPolygon(QList<QPoint>{{tip, c.y()}, {base, c.y() - size}, {base, c.y() + size}}));
}

}  // namespace

// Paints from back to front: well, arrow buttons, the pressed page area, then the thumb over it.
// The part rectangles worked out from state count from the bar's own corner and are offset by rect
// before use.
void PaintScrollBar(QPainter& painter, const TFrameRect& rect, const TScrollBarState& state) {
  TPainterStateGuard guard(painter);
  painter.setBrush(Qt::SolidPattern);
  QRect well = Inclusive(rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1);
  Draw3DFrame(painter, well, 1, 0, 0, ToQColor(clScrollBar), kSideAll | kSideFill, kInnerSunken);

  // One pixel in on each side, so the buttons leave the well's frame visible.
  const TFrameRect inner{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  const int32_t a = ScrollArrowLength(inner.Width(), inner.Height(), state.ArrowWidth);
  PaintArrowButton(painter, Inclusive(inner.Left, inner.Top, inner.Left + a, inner.Bottom), true,
                   state.Pressed == kPressedLeftArrow);
  PaintArrowButton(painter, Inclusive(inner.Right - a, inner.Top, inner.Right, inner.Bottom), false,
                   state.Pressed == kPressedRightArrow);
  // Without a thumb there are no page areas to show as pressed either.
  if (!ScrollBarHasThumb(state)) return;

  TFrameRect thumb = ScrollBarPartRect(state, kPartThumb);
  thumb.Offset(rect.Left, rect.Top);
  --thumb.Bottom;
  if (state.Pressed == kPressedThumb) {
    const int32_t length = ScrollThumbLength(state);
    // While dragged, the thumb follows ThumbPos but stops one pixel short of the right button, and
    // Left is derived from Right so its length holds. With rect.Left 0, ThumbPos 90, length 20,
    // inner.Right 119 and a 16, Right is min(110, 102) = 102 and Left 82.
    thumb.Right = std::min(state.ThumbPos + rect.Left + length, inner.Right - a - 1);
    thumb.Left = thumb.Right - length;
  }
  if (state.Pressed == kPressedPageRight || state.Pressed == kPressedPageLeft) {
    TFrameRect page = ScrollBarPartRect(state, state.Pressed == kPressedPageRight ? kPartPageRight : kPartPageLeft);
    page.Offset(rect.Left, rect.Top);
    if (!page.IsEmpty()) painter.fillRect(ToQRect(page), ToQColor(clBtnShadow));
  }
  QRect outer = Inclusive(thumb.Left, thumb.Top, thumb.Right, thumb.Bottom);
  // The thumb's relief is two rings: this outer one has only its dark right and bottom lines, over
  // a filled face.
  DrawFrameSides(painter, outer, 0, 0, 1, QColor(), QColor(), ToQColor(cl3DDkShadow), ToQColor(clBtnFace),
                 kSideRight | kSideBottom | kSideFill);
  QRect light = outer.adjusted(1, 1, -1, -1);
  DrawFrameSides(painter, light, 0, 0, 1, QColor(), QColor(), ToQColor(clBtnHighlight), QColor(), kSideLeft | kSideTop);
  // Taken from outer again, so highlight and shadow lie on the same second ring.
  QRect dark = outer.adjusted(1, 1, -1, -1);
  DrawFrameSides(painter, dark, 0, 0, 1, QColor(), QColor(), ToQColor(clBtnShadow), QColor(), kSideRight | kSideBottom);
}

void TQtFramePainter::PaintScrollBarFrame(TScrollBarFrame& frame, const TFrameRect&) {
  PaintBox(frame);
  // ClientRect is passed as it stands, because the painter is not translated here.
  PaintScrollBar(painter_, frame.ClientRect, frame.State);
}
