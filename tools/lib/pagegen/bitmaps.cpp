#include "tools/lib/pagegen/bitmaps.h"

#include <algorithm>
#include <map>

#include "platform/cp1252.h"

namespace pagegen {

namespace {

constexpr int kMinSize = 8;
constexpr int kMaxSize = 64;
constexpr uint32_t kOutline = 0xFF404040;
constexpr uint32_t kSheet = 0xFFFFFFFF;
constexpr uint32_t kSheetHot = 0xFFFFFFD8;
constexpr uint32_t kLineGrey = 0xFFA0A0A0;

constexpr uint32_t kFormAccents[] = {0xFF2060A0, 0xFF208040, 0xFFA04020, 0xFF806000,
                                     0xFF602080, 0xFF007080, 0xFF804060, 0xFF505050};

uint32_t Brighter(uint32_t colour) {
  uint32_t result = colour & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t channel = (colour >> shift) & 0xFF;
    result |= (channel + (255 - channel) * 2 / 5) << shift;
  }
  return result;
}

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size), 0) {}
  void Fill(int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = std::max(top, 0); y < std::min(bottom, size_); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, size_); ++x) Set(x, y, colour);
    }
  }
  void Set(int x, int y, uint32_t colour) { pixels_[static_cast<std::size_t>(y * size_ + x)] = colour; }
  std::vector<uint32_t> Take() { return std::move(pixels_); }

 private:
  int size_;
  std::vector<uint32_t> pixels_;
};

void PutUInt16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutUInt32(std::vector<uint8_t>& out, uint32_t value) {
  PutUInt16(out, value & 0xFFFF);
  PutUInt16(out, value >> 16);
}

uint32_t Opaque(uint32_t pixel) { return (pixel >> 24) == 0 ? kTransparentKey : pixel | 0xFF000000; }

// The colours of the pixels in order of first use; EBitmapError past 256.
std::map<uint32_t, uint8_t> BuildPalette(const std::vector<uint32_t>& pixels, std::vector<uint32_t>& order) {
  std::map<uint32_t, uint8_t> index;
  for (uint32_t pixel : pixels) {
    uint32_t colour = Opaque(pixel);
    if (index.count(colour) != 0) continue;
    if (order.size() == 256) throw EBitmapError("More than 256 colours for an 8-bit bitmap");
    index[colour] = static_cast<uint8_t>(order.size());
    order.push_back(colour);
  }
  return index;
}

}  // namespace

std::vector<uint32_t> RenderIcon(const IconStyle& style) {
  const int s = style.Size;
  if (s < kMinSize || s > kMaxSize) throw EBitmapError("Icon size out of range: " + std::to_string(s));
  Canvas canvas(s);
  const int left = s * 3 / 16, right = s - s * 3 / 16, top = s / 16, bottom = s - s / 16;
  const int fold = std::max(2, s / 5);
  const uint32_t accent = (style.Highlighted ? Brighter(style.Accent) : style.Accent) | 0xFF000000;

  // The sheet with its outline, and the folded top right corner cut away.
  canvas.Fill(left, top, right, bottom, kOutline);
  canvas.Fill(left + 1, top + 1, right - 1, bottom - 1, style.Highlighted ? kSheetHot : kSheet);
  for (int i = 0; i < fold; ++i) {
    canvas.Fill(right - fold + i, top, right, top + i + 1, 0);  // outside the sheet: transparent
    canvas.Set(right - fold + i, top + i, kOutline);
  }
  // The coloured band under the fold and the lines of text below it.
  const int bandTop = top + fold;
  const int bandHeight = std::max(2, s / 8);
  canvas.Fill(left + 1, bandTop, right - 1, bandTop + bandHeight, accent);
  const int lines = 1 + ((style.Mark % 4) + 4) % 4;
  int y = bandTop + bandHeight + std::max(1, s / 16) + 1;
  for (int i = 0; i < lines && y < bottom - 2; ++i, y += std::max(2, s / 8)) {
    const int lineRight = (i % 2 == 0) ? right - 3 : right - 3 - s / 8;
    canvas.Fill(left + 3, y, lineRight, y + 1, kLineGrey);
  }
  return canvas.Take();
}

std::vector<uint8_t> EncodeBitmap(const std::vector<uint32_t>& pixels, int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1 || width > 4096 || height > 4096) throw EBitmapError("Bitmap size out of range");
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw EBitmapError("Bitmap pixel count does not match its size");
  }
  if (bitsPerPixel != 24 && bitsPerPixel != 8) throw EBitmapError("Bitmaps are written with 24 or 8 bits per pixel");

  std::vector<uint32_t> palette;
  std::map<uint32_t, uint8_t> paletteIndex;
  if (bitsPerPixel == 8) paletteIndex = BuildPalette(pixels, palette);
  const uint32_t stride = (static_cast<uint32_t>(width) * static_cast<uint32_t>(bitsPerPixel) / 8 + 3) & ~3u;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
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
  PutUInt32(out, 2835);
  PutUInt32(out, 2835);
  PutUInt32(out, static_cast<uint32_t>(palette.size()));
  PutUInt32(out, 0);
  for (uint32_t colour : palette) PutUInt32(out, colour & 0x00FFFFFF);  // blue, green, red, 0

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

std::vector<uint8_t> ModuleIconBitmap(const std::string& name) {
  // MD_<n>X<n>_<depth><state>: depth H 24 bits, L 8 bits; state H highlighted, N normal.
  const std::string upper = platform::cp1252::UpperCase(name);
  const auto bad = [&] { return EBitmapError("Not a module icon name: " + name); };
  if (upper.rfind("MD_", 0) != 0) throw bad();
  const std::size_t cross = upper.find('X', 3);
  const std::size_t underscore = upper.find('_', 3);
  if (cross == std::string::npos || underscore == std::string::npos || cross > underscore ||
      underscore + 3 != upper.size()) {
    throw bad();
  }
  const std::string across = upper.substr(3, cross - 3);
  const std::string down = upper.substr(cross + 1, underscore - cross - 1);
  if (across.empty() || across.size() > 2 || across != down ||
      !std::all_of(across.begin(), across.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw bad();
  }
  const char depth = upper[underscore + 1];
  const char state = upper[underscore + 2];
  if ((depth != 'H' && depth != 'L') || (state != 'H' && state != 'N')) throw bad();
  IconStyle style;
  style.Size = std::stoi(across);
  style.Highlighted = state == 'H';
  style.Mark = 2;
  return EncodeBitmap(RenderIcon(style), style.Size, style.Size, depth == 'H' ? 24 : 8);
}

std::vector<uint8_t> FormIconBitmap(int index, int size, int bitsPerPixel, bool highlighted) {
  if (index < 0) throw EBitmapError("Negative form icon index");
  IconStyle style;
  style.Size = size;
  style.Accent = kFormAccents[index % std::size(kFormAccents)];
  style.Highlighted = highlighted;
  style.Mark = index / static_cast<int>(std::size(kFormAccents));
  return EncodeBitmap(RenderIcon(style), size, size, bitsPerPixel);
}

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
