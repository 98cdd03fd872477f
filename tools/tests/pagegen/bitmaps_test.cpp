// Generated bitmaps are well-formed Windows bitmap files.
#include "tools/lib/pagegen/bitmaps.h"

#include <gtest/gtest.h>
#include <memory>

#include "framework/filer.h"
#include "framework/pageformat/pageframes.h"
#include "framework/stream.h"

using namespace pagegen;

namespace {

uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

struct BitmapInfo {
  uint32_t width, height, bits, colours, offset;
};

// Checks the headers against each other and the byte count.
BitmapInfo CheckBitmap(const std::vector<uint8_t>& b) {
  EXPECT_GE(b.size(), 54u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 6), 0u);
  BitmapInfo info{U32(b, 18), U32(b, 22), U16(b, 28), U32(b, 46), U32(b, 10)};
  EXPECT_EQ(U32(b, 14), 40u);
  EXPECT_EQ(U16(b, 26), 1);
  EXPECT_EQ(U32(b, 30), 0u);  // no compression
  const uint32_t stride = (info.width * info.bits / 8 + 3) & ~3u;
  EXPECT_EQ(U32(b, 34), stride * info.height);
  EXPECT_EQ(info.offset, 54 + 4 * info.colours);
  EXPECT_EQ(info.offset + stride * info.height, b.size());
  if (info.bits == 8) {
    EXPECT_GE(info.colours, 1u);
    EXPECT_LE(info.colours, 256u);
  } else {
    EXPECT_EQ(info.colours, 0u);
  }
  return info;
}

// The colour (0x00RRGGBB) of pixel (x, y), y counted from the top.
uint32_t PixelAt(const std::vector<uint8_t>& b, const BitmapInfo& info, uint32_t x, uint32_t y) {
  const uint32_t stride = (info.width * info.bits / 8 + 3) & ~3u;
  const std::size_t row = info.offset + static_cast<std::size_t>(info.height - 1 - y) * stride;
  if (info.bits == 24) {
    const std::size_t at = row + x * 3;
    return b.at(at) | b.at(at + 1) << 8 | static_cast<uint32_t>(b.at(at + 2)) << 16;
  }
  const uint8_t index = b.at(row + x);
  EXPECT_LT(index, info.colours);
  return U32(b, 54 + 4u * index) & 0x00FFFFFF;
}

}  // namespace

TEST(Bitmaps, ModuleIconsHaveTheSizeAndDepthTheirNamesGive) {
  struct Case {
    const char* name;
    uint32_t size, bits;
  };
  for (const Case& c : {Case{"MD_16X16_HH", 16, 24}, Case{"MD_16X16_HN", 16, 24}, Case{"MD_16X16_LH", 16, 8},
                        Case{"MD_16X16_LN", 16, 8}, Case{"MD_24X24_HH", 24, 24}, Case{"MD_24X24_HN", 24, 24},
                        Case{"md_24x24_lh", 24, 8}, Case{"MD_24X24_LN", 24, 8}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bmp = ModuleIconBitmap(c.name);
    const BitmapInfo info = CheckBitmap(bmp);
    EXPECT_EQ(info.width, c.size);
    EXPECT_EQ(info.height, c.size);
    EXPECT_EQ(info.bits, c.bits);
    // The bottom left pixel names the transparent colour.
    EXPECT_EQ(PixelAt(bmp, info, 0, c.size - 1), kTransparentKey & 0x00FFFFFF);
  }
  EXPECT_NE(ModuleIconBitmap("MD_16X16_HH"), ModuleIconBitmap("MD_16X16_HN"));
}

TEST(Bitmaps, BadIconNamesAreRefused) {
  for (const char* name : {"MD_16X24_HN", "MD_16X16_XN", "MD_16X16_HX", "MD_16X16_H", "XX_16X16_HN", "MD_X_HN",
                           "MD_4X4_HN", "MD_99X99_HN", "MD_16X16_HNN"}) {
    EXPECT_THROW(ModuleIconBitmap(name), EBitmapError) << name;
  }
}

TEST(Bitmaps, PaletteAndTrueColourFilesShowTheSamePicture) {
  for (int size : {16, 24}) {
    const std::vector<uint32_t> pixels = RenderIcon(IconStyle{size, 0xFF208040, false, 3});
    const auto full = EncodeBitmap(pixels, size, size, 24);
    const auto paletted = EncodeBitmap(pixels, size, size, 8);
    const BitmapInfo a = CheckBitmap(full);
    const BitmapInfo b = CheckBitmap(paletted);
    for (uint32_t y = 0; y < static_cast<uint32_t>(size); ++y) {
      for (uint32_t x = 0; x < static_cast<uint32_t>(size); ++x) {
        const uint32_t source = pixels[y * size + x];
        const uint32_t expected = ((source >> 24) == 0 ? kTransparentKey : source) & 0x00FFFFFF;
        ASSERT_EQ(PixelAt(full, a, x, y), expected) << x << "," << y;
        ASSERT_EQ(PixelAt(paletted, b, x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST(Bitmaps, RowsArePaddedToFourBytes) {
  // Width 5: 15 bytes of 24-bit pixels and 5 of palette indexes, both padded.
  std::vector<uint32_t> pixels(5 * 3, 0xFF102030);
  pixels[0] = 0xFFFFFFFF;  // top left
  for (int bits : {24, 8}) {
    const auto bmp = EncodeBitmap(pixels, 5, 3, bits);
    const BitmapInfo info = CheckBitmap(bmp);
    EXPECT_EQ(U32(bmp, 34), (bits == 24 ? 16u : 8u) * 3);
    EXPECT_EQ(PixelAt(bmp, info, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(bmp, info, 4, 2), 0x00102030u);
  }
}

TEST(Bitmaps, EncodingRefusesWhatABitmapCannotHold) {
  std::vector<uint32_t> many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000 | static_cast<uint32_t>(i);
  EXPECT_THROW(EncodeBitmap(many, 300, 1, 8), EBitmapError);
  EXPECT_NO_THROW(EncodeBitmap(many, 300, 1, 24));
  EXPECT_THROW(EncodeBitmap(many, 10, 10, 24), EBitmapError);  // pixel count
  EXPECT_THROW(EncodeBitmap(many, 300, 1, 16), EBitmapError);
  EXPECT_THROW(RenderIcon(IconStyle{4, 0xFF000000, false, 0}), EBitmapError);
}

TEST(Bitmaps, FormIconsDifferByIndexAndState) {
  const auto first = FormIconBitmap(0, 16, 8, false);
  CheckBitmap(first);
  EXPECT_NE(first, FormIconBitmap(1, 16, 8, false));
  EXPECT_NE(first, FormIconBitmap(0, 16, 8, true));
  EXPECT_NE(first, FormIconBitmap(8, 16, 8, false));  // same colour, another mark
  EXPECT_THROW(FormIconBitmap(-1, 16, 8, false), EBitmapError);
}

TEST(Bitmaps, PictureResourceIsReadByThePageModelAsABitmap) {
  const auto bmp = FormIconBitmap(2, 24, 24, false);
  const auto resource = PictureResource(bmp);
  ASSERT_EQ(resource.size(), bmp.size() + 1);
  EXPECT_EQ(resource[0], 0);
  THTMLPicture picture;
  TKBFiler filer(std::make_unique<TMemoryStream>(resource));
  picture.Load(filer);
  EXPECT_TRUE(picture.IsBitmap());
  EXPECT_EQ(picture.Data, bmp);
  EXPECT_THROW(PictureResource({0xD7, 0xCD, 0xC6, 0x9A}), EBitmapError);
}
