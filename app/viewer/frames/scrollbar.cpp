/*
 * Works out where the parts of a horizontal scroll bar lie, and turns points into parts and thumb
 * places into positions, all from one state record. The arrow length fixes the track, the track
 * and the scroll range fix the thumb's length, and Position fixes its offset; hit testing uses the
 * same rectangles. Dragging runs the other way: ThumbPos is set first and then converted into a
 * position.
 */
#include "app/viewer/frames/scrollbar.h"

#include <algorithm>

#include "base/pixelmath.h"

int32_t ScrollArrowLength(int32_t width, int32_t height, int32_t arrowWidth) {
  return std::min(MulDiv(width, 4, 10), std::min(arrowWidth, height));
}

namespace {

int32_t ArrowLength(const TScrollBarState& s) { return ScrollArrowLength(s.Width, s.Height, s.ArrowWidth); }

TFrameRect Track(const TScrollBarState& s) {
  const int32_t arrow = ArrowLength(s);
  return {arrow + 1, 1, s.Width - arrow - 1, s.Height - 1};
}

// The thumb's offset from the track's left. Before the first load Max is
// Min, and a thumb as long as the track has nowhere to go: both stay at 0.
int32_t ThumbOffset(const TScrollBarState& s, int32_t trackLength, int32_t thumbLength) {
  if (s.Max <= s.Min) return 0;
  const double share = static_cast<double>(s.Position - s.Min) / (s.Max - s.Min);
  const int32_t offset = RoundHalfEven(share * (trackLength - thumbLength));
  // With a track of 64, a thumb of 16, Min 0 and Max 3, position 1 gives 16, while position 3
  // gives 48 and is cut to 47.
  return std::max(0, std::min(trackLength - thumbLength - 1, offset));
}

TFrameRect Thumb(const TScrollBarState& s) {
  const TFrameRect track = Track(s);
  const int32_t length = ScrollThumbLength(s);
  const int32_t left = track.Left + ThumbOffset(s, track.Width(), length);
  return {left, 1, left + length, s.Height - 1};
}

}  // namespace

int32_t ScrollThumbLength(const TScrollBarState& s) {
  const int32_t span = std::max(1, s.LineStep + s.Max - s.Min);
  return std::max(10, RoundHalfEven(static_cast<double>(s.LineStep) / span * Track(s).Width()));
}

bool ScrollBarHasThumb(const TScrollBarState& s) { return s.Max - s.Min >= s.LineStep; }

TFrameRect ScrollBarPartRect(const TScrollBarState& s, uint8_t part) {
  const int32_t arrow = ArrowLength(s);
  switch (part) {
    case kPartLeftArrow: return {0, 1, arrow, s.Height - 1};
    case kPartRightArrow: return {s.Width - arrow, 1, s.Width, s.Height - 1};
    case kPartTrack: return Track(s);
    case kPartThumb: return Thumb(s);
    case kPartPageLeft: return {arrow + 1, 1, Thumb(s).Left - 1, s.Height - 1};
    case kPartPageRight: return {Thumb(s).Right + 1, 1, s.Width - arrow - 1, s.Height - 1};
    default: return {};
  }
}

uint8_t ScrollBarHitTest(const TScrollBarState& s, int32_t x, int32_t y) {
  // The arrows come before the thumb, so where a 10 pixel thumb outgrows a tiny track and covers
  // an arrow, the arrow wins.
  for (uint8_t part = kPartLeftArrow; part <= kPartThumb; ++part)
    if (ScrollBarPartRect(s, part).Contains({x, y})) return part;
  return kPartNone;
}

bool ScrollBarSetThumbPos(TScrollBarState& s, int32_t x) {
  const TFrameRect track = Track(s);
  x = std::min(std::max(track.Left, x), track.Right - ScrollThumbLength(s));
  const bool changed = x != s.ThumbPos;
  s.ThumbPos = x;
  return changed;
}

int32_t ScrollBarPosFromThumb(const TScrollBarState& s, int32_t x) {
  const int32_t room = Track(s).Width() - ScrollThumbLength(s);
  if (room <= 0) return s.Min;
  const double share = static_cast<double>(x - ArrowLength(s)) / room;
  // The extra 1 gives each position about an equal strip of the room: with Min 0, Max 3 and room
  // 48 a strip is 12 pixels, and the far end's 4 is cut to 3.
  return std::min(s.Max, s.Min + TruncToInt32(share * (s.Max - s.Min + 1)));
}
