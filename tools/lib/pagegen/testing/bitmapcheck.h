// Checks of a Windows bitmap file for tests: its headers against each other
// and its byte count, and its pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pagegen::testing {

inline uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<uint32_t>(b.at(at + 3)) << 24;
}
inline uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

struct BitmapInfo {
  uint32_t width, height, bits, colours, offset;
};

// Checks the headers against each other and the byte count.
inline BitmapInfo CheckBitmap(const std::vector<uint8_t>& b) {
  if (b.size() < 54) {
    ADD_FAILURE() << "a bitmap file of " << b.size() << " bytes has no room for its headers";
    return {};
  }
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
inline uint32_t PixelAt(const std::vector<uint8_t>& b, const BitmapInfo& info, uint32_t x, uint32_t y) {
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

}  // namespace pagegen::testing
