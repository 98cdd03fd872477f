// A list of equally sized images as stored by the common-controls image-list
// stream layout, read into and written from a plain value:
//
//   header (28 bytes, little-endian): "IL", version 0x0101, count, max, grow,
//   cx, cy (UInt16 each), background colour (UInt32), flags (UInt16),
//   four overlay indexes (Int16 each);
//   a BMP file holding the images in a grid of cx-by-cy cells, left to right
//   then top to bottom;
//   when flags has the mask bit, a BMP file of the same size holding the mask
//   (white = transparent).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TStream;

constexpr uint16_t kImageListMagic = 0x4C49;  // "IL"
constexpr uint16_t kImageListVersion = 0x0101;
constexpr uint16_t kImageListMask = 0x0001;
constexpr uint16_t kImageListColorBits = 0x00FE;
constexpr uint16_t kImageListColor32 = 0x0020;
constexpr uint32_t kImageListNoColor = 0xFFFFFFFF;

struct ImageList {
  int32_t Width = 0;  // of one image, in pixels
  int32_t Height = 0;
  int32_t MaxCount = 0;
  int32_t Grow = 4;
  uint32_t BackgroundColor = kImageListNoColor;
  uint16_t Flags = kImageListColor32 | kImageListMask;
  std::array<int16_t, 4> Overlays{-1, -1, -1, -1};
  // One entry per image: Width * Height pixels, rows top to bottom, each pixel
  // 0xAARRGGBB (alpha 0 is transparent).
  std::vector<std::vector<uint32_t>> Images;

  int32_t Count() const { return static_cast<int32_t>(Images.size()); }
};

// Reads one image list at the stream's position. Every size is checked
// against the bytes left; any failure raises EReadError
// "Failed to read ImageList data from stream".
ImageList ReadImageListFrom(TStream& stream);

// Moves past one stored image list without decoding it: every check of
// ReadImageListFrom on its header, bitmap headers and sizes, with the same
// error, so the stream ends where that reader would leave it. Only damage
// inside the pixels (a palette index beyond the palette) is left to the
// decoder.
void SkipImageList(TStream& stream);

// Writes the layout above with 32-bit images, four to a row, and a mask when
// Flags asks for one or the images are wholly transparent (without a mask a
// bitmap with no alpha anywhere reads as opaque; the mask bit is then set in
// the stored flags). Raises EWriteError for an image list that does not fit
// the layout (sizes beyond 16 bits, an image with the wrong pixel count).
void WriteImageListTo(TStream& stream, const ImageList& list);
