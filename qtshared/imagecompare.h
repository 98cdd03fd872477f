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

TImageDifference CompareImages(const QImage& a, const QImage& b);
