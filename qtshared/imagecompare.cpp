/*
 * Compares two images in two ways: pixel by pixel, or square by square on average colours, which
 * forgives small shifts at edges. Both refuse images of different size at once, bring the rest to
 * one 32-bit format, and gather a count and a bounding box of what differs.
 */
#include "qtshared/imagecompare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The tolerance is inclusive and applies to each channel alone: with 2, a red of 100 matches 102
// but not 103.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

}  // namespace

TImageDifference CompareImages(const QImage& a, const QImage& b, int tolerance) {
  TImageDifference result;
  if (a.size() != b.size()) {
    result.SizeDiffers = true;
    return result;
  }
  // One format so that pixels compare as words whatever the files held.
  const QImage left = a.convertToFormat(QImage::Format_ARGB32);
  const QImage right = b.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < left.height(); ++y) {
    const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
    const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
    for (int x = 0; x < left.width(); ++x) {
      if (l[x] == r[x] || Near(l[x], r[x], tolerance)) continue;
      ++result.Pixels;
      // Uniting with the initial null box yields the pixel's own square, so the first difference
      // needs no special case.
      result.Box |= QRect(x, y, 1, 1);
    }
  }
  return result;
}

namespace {

// The average colour of one square of the image (clipped at its edges).
struct TSquareAverage {
  int Red = 0, Green = 0, Blue = 0;
};

// The square must be non-empty and inside the image, as the count divides and the lines are read
// unchecked. Alpha is left out of the average.
TSquareAverage AverageOf(const QImage& image, const QRect& square) {
  int64_t red = 0, green = 0, blue = 0;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = square.left(); x <= square.right(); ++x) {
      red += qRed(line[x]);
      green += qGreen(line[x]);
      blue += qBlue(line[x]);
    }
  }
  const int64_t count = int64_t{square.width()} * square.height();
  return {static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count)};
}

bool Moved(const TSquareAverage& a, const TSquareAverage& b, int most) {
  return std::abs(a.Red - b.Red) > most || std::abs(a.Green - b.Green) > most || std::abs(a.Blue - b.Blue) > most;
}

}  // namespace

TToleratedDifference CompareImagesWithin(const QImage& a, const QImage& b, const TImageTolerance& tolerance) {
  TToleratedDifference result;
  if (a.size() != b.size()) {
    result.SizeDiffers = true;
    return result;
  }
  const QImage left = a.convertToFormat(QImage::Format_ARGB32);
  const QImage right = b.convertToFormat(QImage::Format_ARGB32);
  // At least 1, since a step of 0 would never end the loops.
  const int side = std::max(tolerance.Square, 1);
  const QRect whole = left.rect();
  for (int y = 0; y < left.height(); y += side) {
    for (int x = 0; x < left.width(); x += side) {
      // Clipped at the right and bottom edges: a width of 20 with side 8 gives columns of 8, 8 and
      // 4, each counting as a full square in the share.
      const QRect square = QRect(x, y, side, side).intersected(whole);
      ++result.Squares;
      if (!Moved(AverageOf(left, square), AverageOf(right, square), tolerance.ChannelDifference)) continue;
      ++result.Differing;
      result.Box |= square;
    }
  }
  // An 800 by 600 image has 7500 squares of side 8; a share of 0.005 allows 37.5, so 37 differing
  // pass and 38 fail. Empty images compare 0 with 0 and are alike.
  result.Alike = static_cast<double>(result.Differing) <= tolerance.SquareShare * static_cast<double>(result.Squares);
  return result;
}
