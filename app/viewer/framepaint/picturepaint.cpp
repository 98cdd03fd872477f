/*
 * Chooses the decoder for a picture's bytes: Qt's BMP reader for bitmaps, the metafile library for
 * other non-empty pictures.
 */
#include "app/viewer/framepaint/picturepaint.h"

#include "app/viewer/framepaint/metafile.h"
#include "framework/pageformat/pageframes.h"

QImage PictureImage(const THTMLPicture& picture) {
  if (picture.Empty()) return {};
  if (!picture.IsBitmap()) return RenderWindowsMetafile(picture.Data);
  return QImage::fromData(picture.Data.data(), static_cast<int>(picture.Data.size()), "BMP");
}
