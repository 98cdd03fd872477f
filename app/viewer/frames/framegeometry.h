// Rectangles and points of the frame tree, in pixels. Right and Bottom are
// exclusive: a rectangle covers [Left, Right) x [Top, Bottom).
#pragma once

#include <algorithm>
#include <cstdint>

struct TFramePoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TFramePoint&) const = default;
};

struct TFrameRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TFramePoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool Intersects(const TFrameRect& r) const {
    return !IsEmpty() && !r.IsEmpty() && r.Left < Right && Left < r.Right && r.Top < Bottom && Top < r.Bottom;
  }
  void Offset(int32_t dx, int32_t dy) { Left += dx, Right += dx, Top += dy, Bottom += dy; }
  // The smallest rectangle holding both; an empty side is left out.
  void Unite(const TFrameRect& r) {
    if (r.IsEmpty()) return;
    if (IsEmpty()) {
      *this = r;
      return;
    }
    Left = std::min(Left, r.Left), Top = std::min(Top, r.Top);
    Right = std::max(Right, r.Right), Bottom = std::max(Bottom, r.Bottom);
  }
  bool operator==(const TFrameRect&) const = default;
};

// Integer division of page geometry truncates toward zero (C++'s own).
