// Windows bitmap files (BMP) for the module: the module's "MD_" icons and
// the page pictures, and the picture resource that wraps one (type byte 0,
// then the bitmap file).
//
// Entry points:
//   EncodeBitmap(pixels, w, h, bitsPerPixel)
//                                -> a BMP file: 24 bits per pixel, or 8 bits
//                                   with a palette of the colours used (at
//                                   most 256); rows bottom-up, padded to 4.
//                                   Bitmaps have no alpha: transparent pixels
//                                   (alpha 0) are written in the key colour
//                                   kTransparentKey
//   PictureResource(bmp)         -> type byte 0 + bmp
// Bad sizes raise EBitmapError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace pagegen {

// Magenta, as 0xAARRGGBB.
constexpr uint32_t kTransparentKey = 0xFFFF00FF;

class EBitmapError : public Exception {
 public:
  using Exception::Exception;
};

std::vector<uint8_t> EncodeBitmap(const std::vector<uint32_t>& pixels, int width, int height, int bitsPerPixel);
std::vector<uint8_t> PictureResource(const std::vector<uint8_t>& bitmapFile);

}  // namespace pagegen
