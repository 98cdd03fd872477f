/*
 * Plain arithmetic from measured text to window sizes and the balloon's shape, with no drawing.
 */
#include "app/viewer/flyover/flyovergeometry.h"

#include <algorithm>

TSize FlyOverWindowSize(TSize text, TSize screen) {
  return {std::min(text.Width, screen.Width / 2) + kFlyOverTextMargin.Width,
          std::min(text.Height, screen.Height / 2) + kFlyOverTextMargin.Height};
}

TBalloonShape BalloonShape(TSize text, TPoint tip, std::int32_t screenWidth) {
  const std::int32_t width = text.Width + 12;
  const std::int32_t height = text.Height + 26;
  // For text 100 x 20 and the tip at x = 500, the width is 112 and left is 484. At 1900 on a 1920
  // screen, 1996 would be too far, so left becomes 1804.
  const std::int32_t left =
      screenWidth < tip.X + width - kBalloonTailInset ? tip.X - width + kBalloonTailInset : tip.X - kBalloonTailInset;
  const std::int32_t top = tip.Y - height;
  const std::int32_t t = tip.X - left;
  TBalloonShape shape;
  shape.Bounds = {left, top, left + width, top + height};
  shape.Body = {0, 0, width, text.Height + 6};
  shape.Tail = {TPoint{std::max(t - 6, 10), height - 25}, TPoint{t, height},
                TPoint{std::min(t + 6, width - 10), height - 25}};
  return shape;
}
