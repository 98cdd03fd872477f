/*
 * Ties the scroll bar's state record to the rows of the enclosing scroll frame. Layout sets the
 * size and steps and resets Position, and LoadData sets Max from the row count. A left press
 * captures the mouse and remembers the part in HotPart; the mouse scrolls only while that capture
 * holds. Arrow and page presses scroll on release, a thumb drag already on each move, and both go
 * through SetPosition, which asks the viewer to scroll the rows.
 */
#include "app/viewer/frames/scrollbarframe.h"

#include <algorithm>

#include "app/viewer/frames/framepainter.h"
#include "framework/pageformat/pageframes.h"

TBorderFrame* TScrollBarFrame::ScrollFrame() const {
  for (TBasicFrame* p = Parent; p; p = p->Parent)
    if (auto* border = dynamic_cast<TBorderFrame*>(p); border && border->ScrollGroup >= 0) return border;
  return nullptr;
}

int32_t TScrollBarFrame::WindowRows() const {
  const TBorderFrame* frame = ScrollFrame();
  const auto* object = frame ? dynamic_cast<const THTMLTextFrame*>(frame->PageObject) : nullptr;
  return object ? object->RowMode : 1;
}

void TScrollBarFrame::Layout(int32_t width, int32_t height) {
  const THTMLFrame* object = FrameObject();
  // Width or height 0 asks for the page object's own size; with a negative OuterWidth the
  // ContentWidth counts, otherwise the insets come off the outer width.
  if (width == 0 && object) {
    width = object->OuterWidth < 0
                ? Viewer->ScaleX(object->ContentWidth)
                : std::max(0, Viewer->ScaleX(object->OuterWidth) - GetInset(kLeft) - GetInset(kRight));
  }
  if (height == 0 && object) height = Viewer->ScaleY(object->ContentHeight);
  if (height == 0) height = 20;
  State.Min = 0;
  State.Position = 0;
  State.Width = width;
  State.Height = height;
  State.LineStep = 1;
  State.PageStep = WindowRows();
  TBorderFrame::Layout(width, height);
  Bounds = {0, 0, width + GetInset(kLeft) + GetInset(kRight), height + GetInset(kTop) + GetInset(kBottom)};
  ClientRect = {GetInset(kLeft), GetInset(kTop), GetInset(kLeft) + width, GetInset(kTop) + height};
}

void TScrollBarFrame::LoadData() {
  const TBorderFrame* frame = ScrollFrame();
  const int32_t rows = frame && Viewer->HasClient() ? Viewer->GetRowCount(frame->ScrollGroup) : 1;
  const int32_t max = frame ? std::max(1, rows - WindowRows() + 1) : rows;
  if (max == State.Max) return;
  State.Max = max;
  Repaint();
}

// Takes over a scroll that the rows pass on. Going through SetPosition here would ask the viewer
// to scroll again.
void TScrollBarFrame::ScrollRows(int16_t, int32_t delta) {
  State.Position += delta;
  Repaint();
}

void TScrollBarFrame::Paint(IFramePainter& painter, const TFrameRect& rect) {
  painter.PaintScrollBarFrame(*this, rect);
}

// Parts and pressed codes are numbered differently, the thumb being part 5 but code 3, so a cast
// would not do.
uint8_t TScrollBarFrame::PressedFor(uint8_t part) const {
  switch (part) {
    case kPartLeftArrow: return kPressedLeftArrow;
    case kPartRightArrow: return kPressedRightArrow;
    case kPartPageLeft: return kPressedPageLeft;
    case kPartPageRight: return kPressedPageRight;
    case kPartThumb: return kPressedThumb;
    default: return kPressedNone;
  }
}

void TScrollBarFrame::SetPressed(uint8_t pressed, bool repaint) {
  if (pressed == State.Pressed) return;
  State.Pressed = pressed;
  if (repaint) Repaint();
}

void TScrollBarFrame::Repaint() { InvalidateRect({0, 0, ClientRect.Width(), ClientRect.Height()}); }

void TScrollBarFrame::MouseDown(TMouseButton button, int32_t x, int32_t y) {
  HotPart = ScrollBarHitTest(State, x, y);
  if (button != mbLeft || HotPart == kPartNone) return;
  Viewer->SetCaptureFrame(this);
  if (HotPart == kPartThumb) {
    const TFrameRect thumb = ScrollBarPartRect(State, kPartThumb);
    // The grip distance stays fixed during the drag, so the thumb does not jump to the pointer: a
    // press at 40 on a thumb starting at 34 keeps 6 pixels.
    DragOffset = std::min(thumb.Width(), std::max(0, x - thumb.Left));
    ScrollBarSetThumbPos(State, x - DragOffset);
  }
  const uint8_t pressed = PressedFor(HotPart);
  SetPressed(pressed, pressed != kPressedThumb);
}

void TScrollBarFrame::MouseMove(int32_t x, int32_t y) {
  if (Viewer->GetCaptureFrame() != this) return;
  if (HotPart == kPartThumb) {
    DragThumb(x);
    return;
  }
  const bool onPart = ScrollBarHitTest(State, x, y) == HotPart;
  // The pressed look goes when the pointer leaves the part and returns with it.
  SetPressed(onPart ? PressedFor(HotPart) : static_cast<uint8_t>(kPressedNone), true);
}

void TScrollBarFrame::MouseUp(TMouseButton button, int32_t x, int32_t y) {
  if (Viewer->GetCaptureFrame() == this && button == mbLeft) {
    // Leaving the part before the release cancels an arrow or page click; the capture is given
    // back either way.
    if (ScrollBarHitTest(State, x, y) == HotPart) {
      switch (HotPart) {
        case kPartLeftArrow: SetPosition(State.Position - State.LineStep); break;
        case kPartRightArrow: SetPosition(State.Position + State.LineStep); break;
        case kPartPageLeft: SetPosition(State.Position - State.PageStep); break;
        case kPartPageRight: SetPosition(State.Position + State.PageStep); break;
        case kPartThumb: DragThumb(x); break;
        default: break;
      }
    }
    Viewer->SetCaptureFrame(nullptr);
  }
  SetPressed(kPressedNone, true);
  HotPart = kPartNone;
  if (button == mbRight) Viewer->PopupLinkMenu(PageObject, this, {x, y});
}

void TScrollBarFrame::SetPosition(int32_t value) {
  value = std::min(std::max(value, State.Min), State.Max);
  if (value == State.Position) return;
  TBorderFrame* frame = ScrollFrame();
  const int32_t old = State.Position;
  if (frame && !Viewer->ScrollFrameRows(*frame, value - old)) return;
  // The scroll frame's rows pass the scroll on to this bar, which moved
  // Position by the same amount; set it outright all the same.
  State.Position = value;
  Repaint();
}

void TScrollBarFrame::DragThumb(int32_t x) {
  const TFrameRect thumb = ScrollBarPartRect(State, kPartThumb);
  // Repaints even when the row position stays the same, since many pixels can map to one position
  // and SetPosition then returns early.
  if (x != thumb.Left + DragOffset && ScrollBarSetThumbPos(State, x - DragOffset)) Repaint();
  SetPosition(ScrollBarPosFromThumb(State, State.ThumbPos));
  Viewer->UpdateNow();
}
