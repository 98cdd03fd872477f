#include "app/viewer/framepaint/picturepaint.h"

#include "app/viewer/model/pageframes.h"

QImage PictureImage(const THTMLPicture& picture) {
  if (!picture.IsBitmap() || picture.Empty()) return {};
  return QImage::fromData(picture.Data.data(), static_cast<int>(picture.Data.size()), "BMP");
}
