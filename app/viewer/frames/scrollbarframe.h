// TScrollBarFrame: the horizontal scroll bar a page places beside a row
// group that shows only a window of its rows. Its position is the first
// row shown by its scroll frame (the nearest enclosing frame with a scroll
// group); mouse actions scroll those rows through the page viewer, once on
// release. Mouse points are in the frame's content coordinates.
#pragma once

#include <cstdint>

#include "app/viewer/frames/frame.h"
#include "app/viewer/frames/scrollbar.h"

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

class TScrollBarFrame : public TBorderFrame {
 public:
  using TBorderFrame::TBorderFrame;

  int32_t DragOffset = 0;
  uint8_t HotPart = kPartNone;
  TScrollBarState State;

  // The frame whose rows the bar scrolls; null when there is none.
  TBorderFrame* ScrollFrame() const;
  // The rows its window shows (1 without a scroll frame).
  int32_t WindowRows() const;

  void Layout(int32_t width, int32_t height) override;
  void LoadData() override;
  void ScrollRows(int16_t group, int32_t delta) override;
  void Paint(IFramePainter& painter, const TFrameRect& rect) override;

  // The bar's own mouse operations, in its content coordinates; the border
  // frame's MouseMove stays for the tree's hover handling.
  using TBorderFrame::MouseMove;
  void MouseDown(TMouseButton button, int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(TMouseButton button, int32_t x, int32_t y);

  // Moves to Value kept within Min..Max and scrolls the rows along; when
  // the viewer declines the scroll (the focused entry cannot be left) the
  // bar keeps its old position, so bar and rows always agree.
  void SetPosition(int32_t value);
  void DragThumb(int32_t x);

 private:
  uint8_t PressedFor(uint8_t part) const;
  void SetPressed(uint8_t pressed, bool repaint);
  void Repaint();
};
