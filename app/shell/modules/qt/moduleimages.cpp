/*
 * Stores icons as raw BMP bytes and turns them into pixmaps when Images is called. An icon has the
 * same position in both containers, so the index AddBitmap returns is valid before and after
 * decoding.
 */
#include "app/shell/modules/qt/moduleimages.h"

#include <QColor>
#include <QImage>

namespace {

constexpr QRgb kMaskColour = 0xFF00FF;

QImage MaskedIcon(const std::string& bitmap, QSize size) {
  QImage image;
  if (!bitmap.empty())
    image.loadFromData(reinterpret_cast<const uchar*>(bitmap.data()), static_cast<int>(bitmap.size()), "BMP");
  if (image.isNull()) {
    QImage empty(size, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return empty;
  }
  // Four bytes per pixel are needed to read a scan line as QRgb values below.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFF) == kMaskColour) line[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

}  // namespace

int32_t TQtModuleImageList::AddBitmap(const std::string& bitmap) {
  bitmaps_.push_back(bitmap);
  return static_cast<int32_t>(bitmaps_.size() - 1);
}

const QList<QPixmap>& TQtModuleImageList::Images() const {
  // Resumes where the last call stopped: with three icons added and two decoded, just index 2 is
  // decoded.
  for (; decoded_ < bitmaps_.size(); ++decoded_) {
    images_.append(QPixmap::fromImage(MaskedIcon(bitmaps_[decoded_], size_)));
    std::string().swap(bitmaps_[decoded_]);  // the bitmap is not needed again
  }
  return images_;
}
