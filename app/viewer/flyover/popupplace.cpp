/*
 * Works out where a pop-up stands beside its anchor and which area bounds it. PlacePopupNearRect
 * tries the sides in the preferred order, then clamps the last candidate, so a result comes back
 * even when no side fits. PopupArea chooses the area a caller can pass in as the work area.
 */
#include "app/viewer/flyover/popupplace.h"

#include <algorithm>

namespace {

constexpr std::int32_t kAnchorGap = 2;

struct TPlacement {
  const TRect& anchor;
  std::int32_t dx, dy, width, height;
  const TRect& area;

  // Touching an edge still fits: with Bottom 800 and height 30, a Y of 770 is inside and 771 is
  // out.
  bool OutVertically(const TPoint& p) const { return p.Y + height > area.Bottom || p.Y < area.Top; }
  bool OutHorizontally(const TPoint& p) const { return p.X + width > area.Right || p.X < area.Left; }
  TPoint Below() const { return {anchor.Left + dx, anchor.Bottom + kAnchorGap}; }
  TPoint Right() const { return {anchor.Right + kAnchorGap, anchor.Top + dy}; }
  std::int32_t AboveY() const { return anchor.Top - height - kAnchorGap; }
  std::int32_t LeftX() const { return anchor.Left - width - kAnchorGap; }

  TPoint PreferringBelow() const {
    TPoint p = Below();
    if (!OutVertically(p)) return p;
    p.Y = AboveY();
    if (OutVertically(p)) return Right();
    if (OutHorizontally(p)) p.X = LeftX();
    return p;
  }

  TPoint PreferringRight() const {
    TPoint p = Right();
    if (!OutHorizontally(p)) return p;
    p.X = LeftX();
    if (!OutHorizontally(p)) return p;
    p = Below();
    if (OutVertically(p)) p.Y = AboveY();
    return p;
  }

  // Right and bottom are corrected first so that left and top have the last word: a width of 2000
  // in an area from 0 to 1000 gives X -1000, then 0.
  TPoint Clamped(TPoint p) const {
    if (p.Y + height > area.Bottom) p.Y = area.Bottom - height;
    if (p.X + width > area.Right) p.X = area.Right - width;
    if (p.X < area.Left) p.X = area.Left;
    if (p.Y < area.Top) p.Y = area.Top;
    return p;
  }
};

// Rectangles that do not meet give a right edge left of the left one, or a bottom above the top;
// PopupArea's size comparison then falls back to the screen.
TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

}  // namespace

TRect PlacePopupNearRect(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow, const TRect& workArea) {
  const TPlacement placement{anchor, dx, dy, width, height, workArea};
  const TPoint p = placement.Clamped(preferBelow ? placement.PreferringBelow() : placement.PreferringRight());
  return {p.X, p.Y, p.X + width, p.Y + height};
}

TRect PopupArea(const TRect& windowFrame, const TRect& screenArea, std::int32_t width, std::int32_t height) {
  const TRect shown = Intersection(windowFrame, screenArea);
  if (windowFrame.IsEmpty() || shown.Width() < width || shown.Height() < height) return screenArea;
  return shown;
}
