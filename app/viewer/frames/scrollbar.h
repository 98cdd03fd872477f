// The geometry and hit testing of the owner-drawn horizontal scroll bar of
// a page, over a plain state record. Bar coordinates have their origin at
// the top-left of the bar; rectangles exclude their right and bottom edges.
#pragma once

#include <cstdint>

#include "app/viewer/frames/framegeometry.h"

// The system's scroll-arrow width the arrows take when the bar is big enough.
constexpr int32_t kScrollArrowWidth = 17;

// What is drawn pressed.
enum : uint8_t {
  kPressedNone = 0,
  kPressedLeftArrow = 1,
  kPressedRightArrow = 2,
  kPressedThumb = 3,
  kPressedPageRight = 4,
  kPressedPageLeft = 5,
};

// Parts of the bar.
enum : uint8_t {
  kPartNone = 0,
  kPartLeftArrow = 1,
  kPartRightArrow = 2,
  kPartPageLeft = 3,
  kPartPageRight = 4,
  kPartThumb = 5,
  kPartTrack = 6,
};

struct TScrollBarState {
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t Max = 0;
  int32_t Min = 0;
  int32_t Position = 0;
  int32_t LineStep = 1;
  int32_t PageStep = 1;
  uint8_t Pressed = kPressedNone;
  int32_t ThumbPos = 0;  // the thumb's left edge while it is dragged
  int32_t ArrowWidth = kScrollArrowWidth;
};

// The arrows' length for a bar of that size: the system width, but at most
// the bar's height and 40% of its width.
int32_t ScrollArrowLength(int32_t width, int32_t height, int32_t arrowWidth);
// The thumb's length: its share of the track, at least 10 pixels.
int32_t ScrollThumbLength(const TScrollBarState& state);
// The rectangle of a part; (0, 0, 0, 0) for any other number.
TFrameRect ScrollBarPartRect(const TScrollBarState& state, uint8_t part);
// The first of parts 1-5 holding the point, else 0.
uint8_t ScrollBarHitTest(const TScrollBarState& state, int32_t x, int32_t y);
// ThumbPos := x kept within the track; true when it changed.
bool ScrollBarSetThumbPos(TScrollBarState& state, int32_t x);
// The position for a thumb whose left edge is at x (Min when the thumb
// fills the track).
int32_t ScrollBarPosFromThumb(const TScrollBarState& state, int32_t x);
// Whether there is anything to scroll (a thumb is drawn).
bool ScrollBarHasThumb(const TScrollBarState& state);
