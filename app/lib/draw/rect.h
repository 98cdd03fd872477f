// Points and rectangles of pixel geometry as the drawing arithmetic takes
// them: Right and Bottom lie just outside (a rectangle holds Left <= x <
// Right, Top <= y < Bottom), so widths are Right - Left.
#pragma once

#include <algorithm>
#include <cstdint>

struct TPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;

  constexpr bool operator==(const TRect&) const = default;
  constexpr std::int32_t Width() const { return Right - Left; }
  constexpr std::int32_t Height() const { return Bottom - Top; }
  // No area: a width or height of 0 or less.
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const { return Left <= p.X && p.X < Right && Top <= p.Y && p.Y < Bottom; }
  // Grown by DX on the left and right and DY at the top and bottom (shrunk
  // for negative values).
  constexpr TRect Inflated(std::int32_t dx, std::int32_t dy) const {
    return {Left - dx, Top - dy, Right + dx, Bottom + dy};
  }
};
