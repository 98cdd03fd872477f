/*
 * Encodes 32-bit pixels as an uncompressed Windows bitmap file in memory, and wraps such a file as
 * a picture resource. Every pixel passes through the same opacity step, both when the palette is
 * collected and when the rows are written, so that each colour written in 8-bit form has a palette
 * entry. All sizes and offsets are worked out before the first byte goes out, because the headers
 * state them ahead of the data.
 */
#include "tools/lib/pagegen/bitmaps.h"

#include <map>

namespace pagegen {

namespace {

// Low byte first, as bitmap files require: 0x0102 is written as 02 01. Bits above the sixteenth
// are dropped.
void PutUInt16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutUInt32(std::vector<uint8_t>& out, uint32_t value) {
  PutUInt16(out, value & 0xFFFF);
  PutUInt16(out, value >> 16);
}

// Fully transparent pixels all become the key colour, whatever their colour bits. Any other alpha
// is forced to 255, so pixels differing only in partial alpha share one palette entry.
uint32_t Opaque(uint32_t pixel) { return (pixel >> 24) == 0 ? kTransparentKey : pixel | 0xFF000000; }

// The colours of the pixels in order of first use; EBitmapError past 256.
std::map<uint32_t, uint8_t> BuildPalette(const std::vector<uint32_t>& pixels, std::vector<uint32_t>& order) {
  std::map<uint32_t, uint8_t> index;
  for (uint32_t pixel : pixels) {
    uint32_t colour = Opaque(pixel);
    if (index.count(colour) != 0) continue;
    // Tested only for a colour not yet held, so exactly 256 colours pass and the index stays
    // within 0 to 255.
    if (order.size() == 256) throw EBitmapError("More than 256 colours for an 8-bit bitmap");
    index[colour] = static_cast<uint8_t>(order.size());
    order.push_back(colour);
  }
  return index;
}

}  // namespace

std::vector<uint8_t> EncodeBitmap(const std::vector<uint32_t>& pixels, int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1 || width > 4096 || height > 4096) throw EBitmapError("Bitmap size out of range");
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw EBitmapError("Bitmap pixel count does not match its size");
  }
  if (bitsPerPixel != 24 && bitsPerPixel != 8) throw EBitmapError("Bitmaps are written with 24 or 8 bits per pixel");

  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> paletteIndex;
  if (bitsPerPixel == 8) paletteIndex = BuildPalette(pixels, palette);
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and a stride of
  // 16, and at 8 bits 5 bytes and a stride of 8.
  const uint32_t stride = (static_cast<uint32_t>(width) * static_cast<uint32_t>(bitsPerPixel) / 8 + 3) & ~3u;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  // The pixels follow the 14-byte and 40-byte headers and four bytes per palette colour, so a
  // 24-bit file, with no palette, has them at 54.
  const uint32_t dataOffset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;

  std::vector<uint8_t> out;
  out.reserve(dataOffset + imageSize);
  // File header.
  out.push_back('B');
  out.push_back('M');
  PutUInt32(out, dataOffset + imageSize);
  PutUInt32(out, 0);  // two reserved words
  PutUInt32(out, dataOffset);
  // Info header: bottom-up rows, no compression, 72 dots per inch.
  PutUInt32(out, 40);
  PutUInt32(out, static_cast<uint32_t>(width));
  PutUInt32(out, static_cast<uint32_t>(height));
  PutUInt16(out, 1);
  PutUInt16(out, static_cast<uint32_t>(bitsPerPixel));
  PutUInt32(out, 0);
  PutUInt32(out, imageSize);
  // The resolution is in pixels per metre: 72 / 0.0254 is about 2835.
  PutUInt32(out, 2835);
  PutUInt32(out, 2835);
  PutUInt32(out, static_cast<uint32_t>(palette.size()));
  PutUInt32(out, 0);
  for (uint32_t colour : palette) PutUInt32(out, colour & 0x00FFFFFF);  // blue, green, red, 0

  // The input has its top row first and the file its bottom row first, so rows are taken in
  // reverse.
  for (int row = height - 1; row >= 0; --row) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = Opaque(pixels[static_cast<std::size_t>(row) * width + x]);
      if (bitsPerPixel == 8) {
        out.push_back(paletteIndex.at(colour));
      } else {
        out.push_back(static_cast<uint8_t>(colour));
        out.push_back(static_cast<uint8_t>(colour >> 8));
        out.push_back(static_cast<uint8_t>(colour >> 16));
      }
    }
    out.resize(rowStart + stride, 0);
  }
  return out;
}

// Refuses input shorter than two bytes or not starting with "BM". The result is one byte longer
// than the file.
std::vector<uint8_t> PictureResource(const std::vector<uint8_t>& bitmapFile) {
  if (bitmapFile.size() < 2 || bitmapFile[0] != 'B' || bitmapFile[1] != 'M') {
    throw EBitmapError("A picture resource takes a bitmap file");
  }
  std::vector<uint8_t> resource;
  resource.reserve(bitmapFile.size() + 1);
  resource.push_back(0);  // type byte: a bitmap
  resource.insert(resource.end(), bitmapFile.begin(), bitmapFile.end());
  return resource;
}

}  // namespace pagegen
