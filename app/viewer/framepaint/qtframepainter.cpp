/*
 * Draws the box around a frame, its border, caption, background and shadow, as filled rectangles
 * and frame sides. PaintBox leads: it takes the margins off the bounds, draws either bevels or a
 * flat border, and uses the left x that DrawCaption answers to leave a gap in the border.
 * PaintChildren hands the painter on to the child frames. Page colours pass through the viewer and
 * then PageColor, where kNoColor becomes an invalid QColor.
 */
#include "app/viewer/framepaint/qtframepainter.h"

#include <QPainter>
#include <algorithm>

#include "app/lib/draw/qt/drawframes.h"
#include "app/lib/draw/qt/painterstateguard.h"
#include "app/lib/screen/qt/screencolor.h"
#include "app/lib/text/qt/screentext.h"
#include "app/viewer/frames/frame.h"
#include "framework/pageformat/formattedtext.h"
#include "framework/pageformat/pageframes.h"

void FillBand(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, const QColor& color) {
  if (right > left && bottom > top) painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

QColor PageColor(int32_t color) {
  if (color == kNoColor) return {};
  return ToQColor(static_cast<TColor>(color));
}

QRect ToQRect(const TFrameRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

// Passing the same rect on to a second call draws the next ring inside the first: width 3 turns
// 0..100 into 3..97. A rect narrower than two widths comes out inverted, which Fill and FillBand
// treat as empty.
void Frame3D(QPainter& painter, TFrameRect& rect, const QColor& light, int width, const QColor& dark) {
  if (width <= 0 || rect.IsEmpty()) return;
  // Capped before the cast to eight bits, where a width of 300 would wrap to 44.
  const auto w = static_cast<std::uint8_t>(std::min(width, 255));
  QRect a = ToQRect(rect);
  DrawFrameSides(painter, a, 0, 0, w, QColor(), QColor(), light, QColor(), kSideLeft | kSideTop);
  QRect b = ToQRect(rect);
  DrawFrameSides(painter, b, 0, 0, w, QColor(), QColor(), dark, QColor(), kSideRight | kSideBottom);
  rect = {rect.Left + width, rect.Top + width, rect.Right - width, rect.Bottom - width};
}

// A black checkerboard over a transparent background darkens every other
// pixel to black and leaves the rest: the same on raster and vector devices.
void HatchShadow(QPainter& painter, const TFrameRect& rect, QPoint origin) {
  if (rect.IsEmpty()) return;
  TPainterStateGuard guard(painter);
  painter.setBackgroundMode(Qt::TransparentMode);
  // Fixes the phase of the pattern, so separate strips given the same origin continue one
  // checkerboard.
  painter.setBrushOrigin(origin);
  painter.fillRect(ToQRect(rect), QBrush(Qt::black, Qt::Dense4Pattern));
}

namespace {

// Differs from FillBand in that an invalid colour paints nothing, so callers may pass a colour
// that came from kNoColor.
void Fill(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom, const QColor& color) {
  if (right > left && bottom > top && color.isValid())
    painter.fillRect(QRect(left, top, right - left, bottom - top), color);
}

}  // namespace

// Needs CaptionWidth and CaptionIndent to be set already: the start x follows from them, and then
// each segment moves x on by its measured width. Centred in bounds 0..100, a caption 30 wide
// starts at 35.
int32_t TQtFramePainter::DrawCaption(TBorderFrame& frame) {
  const THTMLFrame* object = frame.FrameObject();
  if (!frame.HasCaption()) return 0;
  IFrameViewer& viewer = *frame.Viewer;
  const TFrameRect& b = frame.Bounds;
  int32_t x;
  switch (object->CaptionAlign) {
    case 1: x = b.Right - frame.GetMargin(TBorderFrame::kLeft) - frame.CaptionIndent - frame.CaptionWidth; break;
    case 2: x = (b.Left + b.Right - frame.CaptionWidth) / 2; break;
    default: x = b.Left + frame.GetMargin(TBorderFrame::kLeft) + frame.CaptionIndent; break;
  }
  const int32_t left = x;
  const int32_t baseline = frame.CaptionBaseline();
  const int32_t captionBack = viewer.GetColor(object->CaptionBackColor);
  TPainterStateGuard guard(painter_);
  for (const TFormattedSegment& segment : ParseFormattedText(object->Caption)) {
    // Expressions are evaluated anew at each painting; an empty result takes no width.
    const std::string text = segment.Expression ? viewer.EvaluateText(segment.Text) : segment.Text;
    if (text.empty()) continue;
    ITextMeasure& measure = viewer.Measure();
    // The font must be selected before Metrics and Extent are asked, as both answer for the
    // selected font.
    measure.SelectFont(segment.Attr.Font, segment.Attr.Style & 0x0F);
    const TTextMetrics m = measure.Metrics();
    const TTextExtent extent = measure.Extent(text);
    int32_t back = viewer.GetColor(segment.Attr.BackColor);
    // A segment's own background wins over the caption's; with neither, what lies below shows
    // through.
    if (back == kNoColor) back = captionBack;
    if (back != kNoColor)
      Fill(painter_, x, baseline - m.Ascent - m.ExternalLeading / 2, x + extent.Width,
           baseline + extent.Height - m.Ascent, PageColor(back));
    painter_.setPen(PageColor(viewer.GetColor(segment.Attr.TextColor)));
    painter_.drawText(QPoint(x, baseline), ScreenText(text));
    x += extent.Width;
  }
  return left;
}

// Sides are numbered 0 left, 1 top, 2 right, 3 bottom in GetMargin and GetBorder. Bevelled frames
// return after the background; the flat border and the shadow belong to the other styles.
void TQtFramePainter::PaintBox(TBorderFrame& frame) {
  IFrameViewer& viewer = *frame.Viewer;
  const TFrameRect outer = frame.Bounds;
  TFrameRect box{outer.Left + frame.GetMargin(0), outer.Top + frame.GetMargin(1), outer.Right - frame.GetMargin(2),
                 outer.Bottom - frame.GetMargin(3)};
  // Kept because Frame3D shrinks box, while the inner bevel and the flat border are measured from
  // the full margin box.
  const TFrameRect marginBox = box;
  const bool bevelled = frame.BorderStyle == TBorderFrame::kRaised || frame.BorderStyle == TBorderFrame::kSunken;
  if (bevelled) {
    QColor light = PageColor(viewer.GetColor(frame.HighlightColor));
    QColor dark = PageColor(viewer.GetColor(frame.BorderColor));
    if (frame.BorderStyle == TBorderFrame::kSunken) std::swap(light, dark);
    Frame3D(painter_, box, light, frame.BevelWidth, dark);
    DrawCaption(frame);
    if (!frame.IsTable()) {
      const int32_t bevel = frame.BevelWidth;
      // Placed so that the inner bevel ends where the border ends: with GetBorder 6 and bevel 2 it
      // starts 4 pixels in and reaches 6. Its colours are swapped against the outer one, which
      // makes a ridge or a groove.
      box = {marginBox.Left + frame.GetBorder(0) - bevel, marginBox.Top + frame.GetBorder(1) - bevel,
             marginBox.Right - frame.GetBorder(2) + bevel, marginBox.Bottom - frame.GetBorder(3) + bevel};
      Frame3D(painter_, box, dark, bevel, light);
    }
  }
  const int32_t background = viewer.ResolveColor(frame.GetColors());
  // After bevels, box is what they left over; for a flat border it is the whole margin box, and
  // the border is painted over the fill.
  if (background != kNoColor) Fill(painter_, box.Left, box.Top, box.Right, box.Bottom, PageColor(background));
  if (bevelled) return;

  box = marginBox;
  // Drawn after the background, which would otherwise cover the text.
  const int32_t captionLeft = frame.PageObject ? DrawCaption(frame) : 0;
  const QColor border = PageColor(viewer.GetColor(frame.BorderColor));
  const uint8_t place = frame.CaptionPlace();
  // Captions at places 1 and 3 leave the border whole, as does a caption without width.
  const bool interrupts = frame.CaptionWidth > 0 && place != 1 && place != 3;
  const QColor captionBand =
      frame.FrameObject() && place == 5 ? PageColor(viewer.GetColor(frame.FrameObject()->CaptionBackColor)) : border;
  const int32_t bt = frame.GetBorder(1), bl = frame.GetBorder(0), br = frame.GetBorder(2), bb = frame.GetBorder(3);
  const int32_t captionRight = captionLeft + frame.CaptionWidth;
  if (bt > 0) {
    if (!interrupts || frame.CaptionOnBottom()) {
      Fill(painter_, box.Left, box.Top, box.Right, box.Top + bt, border);
    } else {
      // A caption from 10 to 40 in a box 0..100 leaves the pieces 0..10 and 40..100.
      Fill(painter_, box.Left, box.Top, captionLeft, box.Top + bt, captionBand);
      Fill(painter_, captionRight, box.Top, box.Right, box.Top + bt, captionBand);
    }
  }
  // The side bands stop at the top and bottom bands, which own the corners.
  if (bl > 0) Fill(painter_, box.Left, box.Top + bt, box.Left + bl, box.Bottom - bb, border);
  if (br > 0) Fill(painter_, box.Right - br, box.Top + bt, box.Right, box.Bottom - bb, border);
  if (bb > 0) {
    if (interrupts && frame.CaptionOnBottom()) {
      Fill(painter_, box.Left, box.Bottom - bb, captionLeft, box.Bottom, captionBand);
      Fill(painter_, captionRight, box.Bottom - bb, box.Right, box.Bottom, captionBand);
    } else {
      Fill(painter_, box.Left, box.Bottom - bb, box.Right, box.Bottom, border);
    }
  }
  const int32_t s = frame.ShadowWidth;
  if (s >= 1) {
    const int32_t mr = frame.Margin[2], mb = frame.Margin[3];
    const QPoint origin(outer.Left, outer.Top);
    // The bottom strip includes the corner, so the right strip ends one shadow width higher. With
    // bounds 100 x 60, border 2, shadow 4 and no margin besides the shadow, this one covers x
    // 6..100, y 56..60 and the other x 96..100, y 6..56.
    HatchShadow(painter_,
                {outer.Left + frame.GetMargin(0) + bl + s, outer.Bottom - frame.GetMargin(3), outer.Right - mr,
                 outer.Bottom - frame.GetMargin(3) + s},
                origin);
    HatchShadow(painter_,
                {outer.Right - mr - s, outer.Top + frame.GetMargin(1) + frame.Border[1] + s, outer.Right - mr,
                 outer.Bottom - mb - s},
                origin);
  }
}

// The painter must already be translated to the coordinates of the children's bounds. Children
// paint in list order, later ones over earlier ones.
void TQtFramePainter::PaintChildren(TBorderFrame& frame, const TFrameRect& rect) {
  for (const auto& child : frame.Children) {
    if (!child->Bounds.Intersects(rect)) continue;
    child->Paint(*this, rect);
    // Asked after a child has painted, so at least one child meeting rect is drawn even when the
    // viewer is aborting.
    if (frame.Viewer->PaintAborted()) break;
  }
}

void TQtFramePainter::PaintBorderFrame(TBorderFrame& frame, const TFrameRect&) { PaintBox(frame); }
