// Generated bitmaps are well-formed Windows bitmap files.
#include "tools/lib/pagegen/bitmaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "framework/filer.h"
#include "framework/pageformat/pageframes.h"
#include "framework/stream.h"
#include "tools/lib/pagegen/testing/bitmapcheck.h"

using namespace pagegen;
using namespace pagegen::testing;

// A transparent pixel, two encodings and one expected picture: the source pixels are the reference
// for both depths, so an error common to both files is caught too, which comparing the files with
// each other would miss.
TEST(Bitmaps, PaletteAndTrueColourFilesShowTheSamePicture) {
  for (int size : {16, 24}) {
    // A diagonal band of colour over a transparent square.
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size * size), 0);
    // The low byte grows with the column, from 0x40 to 0x57 at size 24, so the band has at most 24
    // colours and the picture fits a palette of 256.
    for (int i = 0; i < size * size; ++i)
      if (std::abs(i / size - i % size) < 3)
        pixels[static_cast<std::size_t>(i)] = 0xFF208040u + static_cast<uint32_t>(i % size);
    const auto full = EncodeBitmap(pixels, size, size, 24);
    const auto paletted = EncodeBitmap(pixels, size, size, 8);
    const BitmapInfo a = CheckBitmap(full);
    const BitmapInfo b = CheckBitmap(paletted);
    for (uint32_t y = 0; y < static_cast<uint32_t>(size); ++y) {
      for (uint32_t x = 0; x < static_cast<uint32_t>(size); ++x) {
        const uint32_t source = pixels[y * size + x];
        // The pixels read back carry no alpha. A source pixel with alpha 0, such as column 10 of
        // row 0, must come back as the key colour, any other as its own low 24 bits.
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
    // Offset 34 of the file is the image size in the bitmap header. Rows of 15 and 5 bytes pad to
    // 16 and 8, so three rows take 48 and 24 bytes.
    EXPECT_EQ(U32(bmp, 34), (bits == 24 ? 16u : 8u) * 3);
    EXPECT_EQ(PixelAt(bmp, info, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(PixelAt(bmp, info, 4, 2), 0x00102030u);
  }
}

TEST(Bitmaps, EncodingRefusesWhatABitmapCannotHold) {
  // 300 different opaque colours are more than the 256 an 8-bit palette can index, while 24-bit
  // pixels need no palette.
  std::vector<uint32_t> many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000 | static_cast<uint32_t>(i);
  EXPECT_THROW(EncodeBitmap(many, 300, 1, 8), EBitmapError);
  EXPECT_NO_THROW(EncodeBitmap(many, 300, 1, 24));
  EXPECT_THROW(EncodeBitmap(many, 10, 10, 24), EBitmapError);  // pixel count
  EXPECT_THROW(EncodeBitmap(many, 300, 1, 16), EBitmapError);
}

TEST(Bitmaps, PictureResourceIsReadByThePageModelAsABitmap) {
  const auto bmp = EncodeBitmap(std::vector<uint32_t>(24 * 24, 0xFF2060A0u), 24, 24, 24);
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
