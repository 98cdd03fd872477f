// Sizes and shapes of fly-over windows from their measured text: the hint
// window's size and the speech balloon's bounds, body and tail.
#pragma once

#include <array>
#include <cstdint>

#include "app/lib/draw/rect.h"

// Text of hint windows wraps at this width when a window is made.
inline constexpr std::int32_t kFlyOverWrapWidth = 280;

struct TSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  constexpr bool operator==(const TSize&) const = default;
};

// What a hint window adds to its text: 6 pixels across and 4 down for the
// border and the text's left inset.
inline constexpr TSize kFlyOverTextMargin{6, 4};

// A hint window around text measured (wrapped) as Text: never more than
// half the screen for the text, plus the margin.
TSize FlyOverWindowSize(TSize text, TSize screen);

struct TBalloonShape {
  TRect Bounds;                // the window, screen coordinates
  TRect Body;                  // rounded rectangle, window coordinates
  std::array<TPoint, 3> Tail;  // triangle, window coordinates
};

inline constexpr std::int32_t kBalloonCorner = 15;  // corner ellipse of the body
inline constexpr std::int32_t kBalloonTailInset = 16;

// The balloon for text measured as Text whose tail points at Tip: it stands
// above the point, its tail 16 pixels from its left end, or from its right
// end when it would pass the screen's right edge.
TBalloonShape BalloonShape(TSize text, TPoint tip, std::int32_t screenWidth);
