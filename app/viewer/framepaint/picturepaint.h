// The page's pictures as images: a bitmap record decodes to its image, a
// Windows metafile is played onto one (metafile.h); an enhanced metafile,
// or bytes that do not decode, give a null image.
#pragma once

#include <QImage>

struct THTMLPicture;

QImage PictureImage(const THTMLPicture& picture);
