#include "app/viewer/framepaint/picturepaint.h"

#include "framework/pageformat/pageframes.h"

QImage PictureImage(const THTMLPicture& picture) {
  if (!picture.IsBitmap() || picture.Empty()) return {};
  return QImage::fromData(picture.Data.data(), static_cast<int>(picture.Data.size()), "BMP");
}
