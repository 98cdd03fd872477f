// Whether two rendered pages differ, and where: the box around every pixel
// that differs, and how many do.
#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

struct TImageDifference {
  bool SizeDiffers = false;
  int64_t Pixels = 0;  // differing pixels
  QRect Box;           // around them; empty when none
  bool Same() const { return !SizeDiffers && Pixels == 0; }
};

// A pixel differs when one of its channels differs by more than Tolerance
// levels (0: any change).
TImageDifference CompareImages(const QImage& a, const QImage& b, int tolerance = 0);

// How far two drawings may differ and still look alike. Another version of
// a font, or other rendering settings, draw the glyphs a little differently
// inside the same boxes: the drawings are compared square by square by their
// average colour, so the glyphs' edges average out, while a drawing scrolled
// or laid out otherwise, or missing its boxes, changes many squares.
struct TImageTolerance {
  int Square = 8;              // side of the squares, in pixels
  int ChannelDifference = 48;  // most a square's average may move, per channel (0 to 255)
  double SquareShare = 0.005;  // share of the squares that may move further
};

struct TToleratedDifference {
  bool SizeDiffers = false;
  int64_t Squares = 0;    // squares compared
  int64_t Differing = 0;  // squares whose average moved beyond the tolerance
  QRect Box;              // around the differing squares; empty when none
  bool Alike = false;     // same size, and few enough squares differ
};

TToleratedDifference CompareImagesWithin(const QImage& a, const QImage& b, const TImageTolerance& tolerance = {});
