// Image lists as the tests build and compare them, and the one error their
// readers raise.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/imagelist.h"
#include "framework/stream.h"

inline constexpr char kImageListReadError[] = "Failed to read ImageList data from stream";

// Five images of 3 x 2 pixels (two rows of the writer's four-wide grid),
// each with one transparent and one half-transparent pixel.
inline ImageList SampleImageList() {
  ImageList list;
  list.Width = 3;
  list.Height = 2;
  list.MaxCount = 8;
  list.Grow = 2;
  list.BackgroundColor = 0x00FF00FF;
  list.Overlays = {1, -1, 4, -1};
  for (uint32_t i = 0; i < 5; ++i) {
    std::vector<uint32_t> pixels;
    for (uint32_t p = 0; p < 6; ++p) pixels.push_back(0xFF000000u | (i << 16) | (p << 8) | (i * 7 + p));
    pixels[1] = 0x00123456;  // transparent
    pixels[4] = 0x80404040;  // half transparent
    list.Images.push_back(pixels);
  }
  return list;
}

inline void ExpectSameImageList(const ImageList& a, const ImageList& b) {
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.MaxCount, b.MaxCount);
  EXPECT_EQ(a.Grow, b.Grow);
  EXPECT_EQ(a.BackgroundColor, b.BackgroundColor);
  EXPECT_EQ(a.Flags, b.Flags);
  EXPECT_EQ(a.Overlays, b.Overlays);
  EXPECT_EQ(a.Images, b.Images);
}

// Read must raise the image-list read error.
inline void ExpectImageListReadError(const std::function<void()>& read) {
  try {
    read();
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), kImageListReadError);
  }
}
