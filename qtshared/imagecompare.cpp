#include "qtshared/imagecompare.h"

TImageDifference CompareImages(const QImage& a, const QImage& b) {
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
      if (l[x] == r[x]) continue;
      ++result.Pixels;
      result.Box |= QRect(x, y, 1, 1);
    }
  }
  return result;
}
