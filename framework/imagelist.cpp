/*
 * Reads, skips and writes image lists as a 28-byte header followed by one BMP that holds the
 * images as cells of a grid, and a second BMP as mask if the flags ask for one. Reading and
 * skipping take the same path through ReadImageListOrFail and ReadBitmap, so both check the
 * headers and leave the stream behind the list; skipping just does not decode. Failures on that
 * path become a single EReadError. Writing checks all sizes first, builds the whole result in
 * memory and hands it to the stream in one call. Pixels in memory are 0xAARRGGBB with the top row
 * first, while the files written are bottom-up.
 */
#include "framework/imagelist.h"

#include <cstring>
#include <string>

#include "framework/littleendian.h"
#include "framework/stream.h"

namespace {

const char kReadFailure[] = "Failed to read ImageList data from stream";

// Raised inside the reader and turned into the one read error at the end.
struct Corrupt {};

// Seven 16-bit fields, a 32-bit colour, the 16-bit flags and four 16-bit overlays: 14 + 4 + 2 + 8
// = 28.
constexpr int kImageListHeaderSize = 28;
constexpr int kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCompressionRgb = 0;
// Used for writing alone. The reader works out the columns from the bitmap's width and so accepts
// other grids.
constexpr int kImagesPerRow = 4;

struct Bitmap {
  int64_t width = 0;
  int64_t height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

void ReadExact(TStream& stream, void* buffer, std::size_t count) {
  if (static_cast<uint64_t>(stream.Remaining()) < count) throw Corrupt{};
  stream.ReadBuffer(buffer, count);
}

void Skip(TStream& stream, int64_t count) {
  // The counts come from fields of the file; a negative one would move the stream backwards.
  if (count < 0 || stream.Remaining() < count) throw Corrupt{};
  stream.Seek(count, SeekOrigin::Current);
}

int64_t CheckedProduct(int64_t a, int64_t b) {
  int64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) throw Corrupt{};
  return result;
}

uint32_t PaletteColor(const std::vector<uint32_t>& palette, uint32_t index) {
  // A file may store fewer colours than its pixels can address: with 16 colours at 8 bits, a pixel
  // value of 200 ends here instead of reading past the palette.
  if (index >= palette.size()) throw Corrupt{};
  return palette[index];
}

// Reads a BMP file (BITMAPFILEHEADER, BITMAPINFOHEADER or a later version of
// it, palette, uncompressed bits) at the stream's position. Without
// decodePixels its headers are checked and the palette and bits passed over,
// leaving the pixels empty.
Bitmap ReadBitmap(TStream& stream, bool decodePixels) {
  uint8_t file[kFileHeaderSize];
  ReadExact(stream, file, sizeof file);
  if (file[0] != 'B' || file[1] != 'M') throw Corrupt{};
  // Counted from the start of the BMP, not of the stream, which is why consumed below counts from
  // there as well.
  uint32_t bitsOffset = LoadLittleEndian<uint32_t>(file + 10);

  uint8_t info[kInfoHeaderSize];
  ReadExact(stream, info, sizeof info);
  uint32_t infoSize = LoadLittleEndian<uint32_t>(info);
  int32_t width = LoadLittleEndian<int32_t>(info + 4);
  int32_t height = LoadLittleEndian<int32_t>(info + 8);
  uint16_t planes = LoadLittleEndian<uint16_t>(info + 12);
  uint16_t bitCount = LoadLittleEndian<uint16_t>(info + 14);
  uint32_t compression = LoadLittleEndian<uint32_t>(info + 16);
  uint32_t colorsUsed = LoadLittleEndian<uint32_t>(info + 32);
  if (infoSize < kInfoHeaderSize || width <= 0 || height == 0 || height == INT32_MIN || planes != 1 ||
      compression != kCompressionRgb) {
    throw Corrupt{};
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
    throw Corrupt{};
  }
  // Later versions of the info header are longer; their first 40 bytes have the same meaning, and
  // the rest is passed over.
  Skip(stream, static_cast<int64_t>(infoSize) - kInfoHeaderSize);
  int64_t consumed = kFileHeaderSize + static_cast<int64_t>(infoSize);

  std::vector<uint32_t> palette;
  if (bitCount <= 8) {
    uint32_t maxColors = 1u << bitCount;
    // Zero colours used means the full palette, so 16 entries at 4 bits. The limit below also
    // keeps the allocation to 256 entries at most.
    uint32_t entries = colorsUsed == 0 ? maxColors : colorsUsed;
    if (entries > maxColors) throw Corrupt{};
    if (decodePixels) {
      std::vector<uint8_t> raw(entries * 4u);
      ReadExact(stream, raw.data(), raw.size());
      for (uint32_t i = 0; i < entries; ++i) {
        // An entry is stored as blue, green, red and an unused byte, so it is turned round here
        // and given full alpha.
        palette.push_back(0xFF000000u | (raw[i * 4 + 2] << 16) | (raw[i * 4 + 1] << 8) | raw[i * 4]);
      }
    } else {
      Skip(stream, entries * 4);
    }
    consumed += entries * 4;
  }
  // Covers a gap between the palette and the bits. An offset that is not beyond what was consumed
  // has no effect, and the bits are then read from the current position.
  if (bitsOffset > consumed) Skip(stream, bitsOffset - consumed);

  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height < 0 ? -static_cast<int64_t>(height) : height;
  // Rows are padded to a multiple of four bytes. Five pixels at 24 bits are 120 bits: (120 + 31) /
  // 32 * 4 = 16 bytes, one of them padding.
  int64_t stride = (CheckedProduct(width, bitCount) + 31) / 32 * 4;
  int64_t dataSize = CheckedProduct(stride, bitmap.height);
  // Checked before the buffers are allocated, so a small file whose header claims enormous
  // dimensions is refused without asking for the memory.
  if (dataSize > stream.Remaining()) throw Corrupt{};
  if (!decodePixels) {
    Skip(stream, dataSize);
    return bitmap;
  }
  std::vector<uint8_t> data(static_cast<std::size_t>(dataSize));
  ReadExact(stream, data.data(), data.size());

  bitmap.pixels.resize(static_cast<std::size_t>(width * bitmap.height));
  bool anyAlpha = false;
  for (int64_t y = 0; y < bitmap.height; ++y) {
    int64_t sourceRow = height > 0 ? bitmap.height - 1 - y : y;  // positive height: bottom-up
    const uint8_t* row = data.data() + sourceRow * stride;
    uint32_t* out = bitmap.pixels.data() + y * width;
    for (int64_t x = 0; x < width; ++x) {
      uint32_t pixel = 0;
      switch (bitCount) {
        // The leftmost pixel sits in the highest bit; at 4 bits it is the upper half of the byte.
        case 1: pixel = PaletteColor(palette, (row[x / 8] >> (7 - x % 8)) & 1); break;
        case 4: pixel = PaletteColor(palette, (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF); break;
        case 8: pixel = PaletteColor(palette, row[x]); break;
        case 16: {
          uint16_t v = LoadLittleEndian<uint16_t>(row + x * 2);
          uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
          // Five bits per channel are stretched to eight: 31 becomes 255 and 16 becomes 131. The
          // top bit of the value is ignored.
          pixel = 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
          break;
        }
        case 24: pixel = 0xFF000000u | (row[x * 3 + 2] << 16) | (row[x * 3 + 1] << 8) | row[x * 3]; break;
        case 32:
          pixel = LoadLittleEndian<uint32_t>(row + x * 4);
          // Noted over the whole bitmap, as the meaning of a zero alpha cannot be told from a
          // single pixel; see the step after the loop.
          anyAlpha = anyAlpha || (pixel >> 24) != 0;
          break;
      }
      out[x] = pixel;
    }
  }
  // 32-bit bitmaps without any alpha value are plain opaque colour.
  if (bitCount == 32 && !anyAlpha) {
    for (uint32_t& pixel : bitmap.pixels) pixel |= 0xFF000000u;
  }
  return bitmap;
}

// Reads one stored list, or without decodePixels checks its headers and
// sizes and passes over it, giving a list without images.
ImageList ReadImageListOrFail(TStream& stream, bool decodePixels) {
  uint8_t header[kImageListHeaderSize];
  ReadExact(stream, header, sizeof header);
  if (LoadLittleEndian<uint16_t>(header) != kImageListMagic ||
      LoadLittleEndian<uint16_t>(header + 2) != kImageListVersion) {
    throw Corrupt{};
  }
  ImageList list;
  int32_t count = LoadLittleEndian<uint16_t>(header + 4);
  list.MaxCount = LoadLittleEndian<uint16_t>(header + 6);
  list.Grow = LoadLittleEndian<uint16_t>(header + 8);
  list.Width = LoadLittleEndian<uint16_t>(header + 10);
  list.Height = LoadLittleEndian<uint16_t>(header + 12);
  list.BackgroundColor = LoadLittleEndian<uint32_t>(header + 14);
  list.Flags = LoadLittleEndian<uint16_t>(header + 18);
  for (int i = 0; i < 4; ++i) list.Overlays[i] = LoadLittleEndian<int16_t>(header + 20 + 2 * i);
  // Both are divisors below, so zero has to be refused first.
  if (list.Width == 0 || list.Height == 0) throw Corrupt{};

  Bitmap images = ReadBitmap(stream, decodePixels);
  int64_t columns = images.width / list.Width;
  int64_t rows = images.height / list.Height;
  // Division drops a partial cell at the right or bottom edge. A bitmap of 70 by 32 with images of
  // 16 by 16 has 4 columns and 2 rows, enough for a count of 8 but not 9.
  if (CheckedProduct(columns, rows) < count) throw Corrupt{};

  Bitmap mask;
  bool masked = (list.Flags & kImageListMask) != 0;
  if (masked) {
    mask = ReadBitmap(stream, decodePixels);
    // The copy loop uses one index for both bitmaps, so a mask of another size would be read at
    // the wrong place or past its end.
    if (mask.width != images.width || mask.height != images.height) throw Corrupt{};
  }
  // Has to come after the mask, or the stream would be left in front of it and whatever follows
  // the list would be misread.
  if (!decodePixels) return list;

  list.Images.resize(count);
  for (int32_t i = 0; i < count; ++i) {
    std::vector<uint32_t>& image = list.Images[i];
    image.resize(static_cast<std::size_t>(list.Width) * list.Height);
    // Cells run left to right, then down. With 4 columns of 16 by 16, image 5 starts at left 16
    // and top 16.
    int64_t left = (i % columns) * list.Width;
    int64_t top = (i / columns) * list.Height;
    for (int32_t y = 0; y < list.Height; ++y) {
      for (int32_t x = 0; x < list.Width; ++x) {
        std::size_t source = static_cast<std::size_t>((top + y) * images.width + left + x);
        uint32_t pixel = images.pixels[source];
        // A mask pixel that is not black makes the pixel transparent by clearing its alpha; its
        // colour is kept. Under black the alpha stays as the image bitmap gave it.
        if (masked && (mask.pixels[source] & 0x00FFFFFFu) != 0) pixel &= 0x00FFFFFFu;
        image[static_cast<std::size_t>(y) * list.Width + x] = pixel;
      }
    }
  }
  return list;
}

// Runs a read, turning every failure into the one read error.
template <typename Read>
auto WithReadError(Read read) {
  // The handlers are empty, so a caught failure falls through to the throw at the end. An
  // exception of any other type passes on unchanged.
  try {
    return read();
  } catch (const Corrupt&) {
  } catch (const EStreamError&) {
  } catch (const std::bad_alloc&) {
  }
  throw EReadError(kReadFailure);
}

// ---- writer ----

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  uint8_t bytes[2];
  StoreLittleEndian(value, bytes);
  out.insert(out.end(), bytes, bytes + 2);
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t bytes[4];
  StoreLittleEndian(value, bytes);
  out.insert(out.end(), bytes, bytes + 4);
}

// A bottom-up BMP file of the given size; bitCount 32 (BGRA) or 1 (black and
// white palette, any non-zero pixel is white); pixels top row first.
std::vector<uint8_t> EncodeBitmap(int32_t width, int32_t height, int bitCount, const std::vector<uint32_t>& pixels) {
  uint32_t stride = (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
  uint32_t paletteSize = bitCount == 1 ? 8 : 0;
  // The pixel data starts at 14 + 40 = 54, or at 62 with the two palette entries of a mask.
  uint32_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + paletteSize;
  uint32_t dataSize = stride * static_cast<uint32_t>(height);

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, bitsOffset + dataSize);
  Put32(out, 0);
  Put32(out, bitsOffset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(width));
  // A positive height declares the rows as bottom-up, which must agree with the order in which the
  // loop below fills them.
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(bitCount));
  Put32(out, kCompressionRgb);
  Put32(out, dataSize);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, bitCount == 1 ? 2 : 0);
  Put32(out, 0);
  if (bitCount == 1) {
    Put32(out, 0x00000000);  // index 0 black: opaque
    Put32(out, 0x00FFFFFF);  // index 1 white: transparent
  }
  std::size_t start = out.size();
  // Filling with zeros gives the padding at the row ends its value, and lets the 1-bit case set
  // just the white pixels.
  out.resize(start + dataSize, 0);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = out.data() + start + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int32_t x = 0; x < width; ++x) {
      uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
      if (bitCount == 32) {
        StoreLittleEndian(pixel, row + x * 4);
      } else if (pixel != 0) {
        // Pixel 10 goes to byte 1 as 0x80 >> 2 = 0x20, the same bit order that ReadBitmap expects.
        row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return out;
}

// A 32-bit bitmap in which no pixel has alpha reads as opaque colour, so an
// unmasked list whose images are wholly transparent needs the mask to stay
// transparent.
bool NeedsMask(const ImageList& list) {
  if ((list.Flags & kImageListMask) != 0) return true;
  if (list.Images.empty()) return false;
  for (const auto& image : list.Images) {
    for (uint32_t pixel : image) {
      // One pixel with some alpha is enough, since the reader then takes the alpha of the whole
      // bitmap as it is stored.
      if ((pixel >> 24) != 0) return false;
    }
  }
  return true;
}

}  // namespace

ImageList ReadImageListFrom(TStream& stream) {
  return WithReadError([&] { return ReadImageListOrFail(stream, true); });
}

void SkipImageList(TStream& stream) {
  // The lambda returns nothing, so the empty list is dropped and just the stream's new position
  // remains.
  WithReadError([&] { ReadImageListOrFail(stream, false); });
}

void WriteImageListTo(TStream& stream, const ImageList& list) {
  int32_t count = list.Count();
  // The width limit is 65535 / 4 = 16383, so that four images side by side still fit 16 bits.
  // MaxCount has no lower limit here because it is raised to the count when written.
  if (list.Width <= 0 || list.Width > 0xFFFF / kImagesPerRow || list.Height <= 0 || list.Height > 0xFFFF ||
      count > 0xFFFF || list.MaxCount > 0xFFFF || list.Grow < 0 || list.Grow > 0xFFFF) {
    throw EWriteError("Image list does not fit the stored layout");
  }
  std::size_t imageSize = static_cast<std::size_t>(list.Width) * list.Height;
  for (const auto& image : list.Images) {
    // The copy loop below indexes each image by the list's width and height, so a shorter one
    // would be read past its end.
    if (image.size() != imageSize) throw EWriteError("Image list does not fit the stored layout");
  }
  // Rounded up, so 5 images take 2 rows. An empty list still gets one row, because ReadBitmap
  // refuses a height of zero.
  int32_t rows = count == 0 ? 1 : (count + kImagesPerRow - 1) / kImagesPerRow;
  int32_t gridWidth = list.Width * kImagesPerRow;
  int32_t gridHeight = list.Height * rows;
  // The product above cannot overflow: at most 65535 * 16384, which still fits a 32-bit integer.
  if (gridHeight > 0xFFFF) throw EWriteError("Image list does not fit the stored layout");
  const bool masked = NeedsMask(list);
  // The reader looks for a second bitmap by this flag alone, so it has to be set whenever a mask
  // is written, even if the list did not have it.
  const uint16_t flags = masked ? list.Flags | kImageListMask : list.Flags;

  std::vector<uint32_t> colors(static_cast<std::size_t>(gridWidth) * gridHeight, 0);
  std::vector<uint32_t> mask(colors.size(), masked ? 1 : 0);  // unused cells transparent
  for (int32_t i = 0; i < count; ++i) {
    int32_t left = (i % kImagesPerRow) * list.Width;
    int32_t top = (i / kImagesPerRow) * list.Height;
    for (int32_t y = 0; y < list.Height; ++y) {
      for (int32_t x = 0; x < list.Width; ++x) {
        uint32_t pixel = list.Images[i][static_cast<std::size_t>(y) * list.Width + x];
        std::size_t target = static_cast<std::size_t>(top + y) * gridWidth + left + x;
        colors[target] = pixel;
        // Just fully transparent pixels are masked. Partial alpha is kept in the 32-bit colours,
        // where a 1-bit mask could not express it.
        mask[target] = (pixel >> 24) == 0 ? 1 : 0;
      }
    }
  }

  std::vector<uint8_t> out;
  Put16(out, kImageListMagic);
  Put16(out, kImageListVersion);
  Put16(out, static_cast<uint16_t>(count));
  // The stored maximum is never below the count, so a list that was given no maximum still gets a
  // consistent header.
  Put16(out, static_cast<uint16_t>(list.MaxCount < count ? count : list.MaxCount));
  Put16(out, static_cast<uint16_t>(list.Grow));
  Put16(out, static_cast<uint16_t>(list.Width));
  Put16(out, static_cast<uint16_t>(list.Height));
  Put32(out, list.BackgroundColor);
  // The list's own colour depth is replaced, because the bitmap that follows has 32 bits whatever
  // the list was read from.
  Put16(out, static_cast<uint16_t>((flags & ~kImageListColorBits) | kImageListColor32));
  for (int16_t overlay : list.Overlays) Put16(out, static_cast<uint16_t>(overlay));
  std::vector<uint8_t> bitmap = EncodeBitmap(gridWidth, gridHeight, 32, colors);
  out.insert(out.end(), bitmap.begin(), bitmap.end());
  if (masked) {
    bitmap = EncodeBitmap(gridWidth, gridHeight, 1, mask);
    out.insert(out.end(), bitmap.begin(), bitmap.end());
  }
  // Everything that is checked has passed by now, so a list that does not fit throws before a
  // single byte reaches the stream.
  stream.WriteBuffer(out.data(), out.size());
}
