// Small generated pictures for the module: Windows bitmap files (BMP) for the
// module's "MD_" icons, the form icons and the page pictures, and the picture
// resource that wraps one (type byte 0, then the bitmap file).
//
// Entry points:
//   RenderIcon(style)            -> the icon as 0xAARRGGBB pixels, rows top to
//                                   bottom (also what an image list takes)
//   EncodeBitmap(pixels, w, h, bitsPerPixel)
//                                -> a BMP file: 24 bits per pixel, or 8 bits
//                                   with a palette of the colours used (at
//                                   most 256); rows bottom-up, padded to 4.
//                                   Bitmaps have no alpha: transparent pixels
//                                   (alpha 0) are written in the key colour
//                                   kTransparentKey, which an icon's bottom
//                                   left pixel holds
//   ModuleIconBitmap("MD_16X16_HN") -> the bitmap the name asks for: size
//                                   16X16 or 24X24, depth H (24 bits) or L (8
//                                   bits, palette), state H (highlighted) or N
//   FormIconBitmap(index, size, bitsPerPixel, highlighted)
//   PictureResource(bmp)         -> type byte 0 + bmp
// Bad sizes or names raise EBitmapError.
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

// What an icon shows: a sheet of paper with a coloured band and a mark.
struct IconStyle {
  int Size = 16;                 // width and height, 8 to 64
  uint32_t Accent = 0xFF2060A0;  // band colour (0xAARRGGBB)
  bool Highlighted = false;      // brighter, for the hot state
  int Mark = 0;                  // chooses the small mark drawn on the sheet
};

std::vector<uint32_t> RenderIcon(const IconStyle& style);
std::vector<uint8_t> EncodeBitmap(const std::vector<uint32_t>& pixels, int width, int height, int bitsPerPixel);
std::vector<uint8_t> ModuleIconBitmap(const std::string& name);
// The icon of form-icon slot index (its colour and mark follow the index).
std::vector<uint8_t> FormIconBitmap(int index, int size, int bitsPerPixel, bool highlighted);
std::vector<uint8_t> PictureResource(const std::vector<uint8_t>& bitmapFile);

}  // namespace pagegen
