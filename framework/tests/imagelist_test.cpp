/*
 * Checks the stored form of an image list: a 28-byte header, a colour bitmap and, where there is
 * transparency, a mask bitmap. Lists are written through a filer into memory, then read back or
 * skipped, and both ways must end at the same position. Other tests cut or patch the written
 * bytes, or build a list by hand, and expect either the right pixels or the one image list error.
 */
#include "framework/imagelist.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/littleendian.h"
#include "framework/testing/imagelists.h"
#include "framework/tests/filertestutil.h"

namespace {

// Reading the list and passing over it both refuse it with the one error.
void ExpectImageListFailure(const Bytes& bytes) {
  ExpectImageListReadError([&] { Filer(bytes)->ReadImageList(); });
  ExpectImageListReadError([&] {
    // Needs a stream of its own, because the failed read above may have left its position
    // anywhere.
    TMemoryStream stream(bytes);
    SkipImageList(stream);
  });
}

TEST(ImageListTest, RoundTripsAndConsumesExactlyItsBytes) {
  ImageList list = SampleImageList();
  auto filer = Filer();
  filer->WriteImageList(list);
  filer->WriteInt32(0x5EA1);  // what follows must still be in place after reading
  const Bytes& bytes = StreamBytes(*filer);
  // The magic, version 0x0101 and the count of five, with the low byte of each 16-bit value first.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{'I', 'L', 0x01, 0x01, 5, 0}));

  filer->SetPosition(0);
  ImageList back = filer->ReadImageList();
  ExpectSameImageList(back, list);
  EXPECT_EQ(filer->ReadInt32(), 0x5EA1);

  filer->SetPosition(0);
  SkipImageList(*filer->Stream());
  EXPECT_EQ(filer->ReadInt32(), 0x5EA1);
}

TEST(ImageListTest, UnmaskedListRoundTripsOpaque) {
  ImageList list = SampleImageList();
  list.Flags = kImageListColor32;
  for (auto& image : list.Images) {
    // Without the mask flag the list should carry no transparency, so each pixel gets full alpha
    // before the comparison.
    for (uint32_t& pixel : image) pixel |= 0xFF000000u;
  }
  auto filer = Filer();
  filer->WriteImageList(list);
  filer->SetPosition(0);
  ExpectSameImageList(filer->ReadImageList(), list);
}

TEST(ImageListTest, WhollyTransparentUnmaskedListIsWrittenWithAMask) {
  ImageList list = SampleImageList();
  list.Flags = kImageListColor32;
  for (auto& image : list.Images) {
    for (uint32_t& pixel : image) pixel &= 0x00FFFFFFu;
  }
  auto filer = Filer();
  filer->WriteImageList(list);
  const Bytes first = StreamBytes(*filer);
  filer->SetPosition(0);
  ImageList back = filer->ReadImageList();
  // The colours must survive although every pixel has alpha 0. The mask flag is added on writing,
  // so writing the list read back gives the same bytes again.
  EXPECT_EQ(back.Images, list.Images);
  EXPECT_EQ(back.Flags, kImageListColor32 | kImageListMask);

  auto again = Filer();
  again->WriteImageList(back);
  EXPECT_EQ(StreamBytes(*again), first);
}

// A list of one 2x2 image as another writer might store it: 24-bit colour,
// bottom-up rows, no mask.
Bytes TwentyFourBitList() {
  Bytes out;
  auto put16 = [&](uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
  };
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put16(kImageListMagic);
  put16(kImageListVersion);
  put16(1);
  put16(1);
  put16(1);
  put16(2);
  put16(2);  // count, max, grow, cx, cy
  put32(kImageListNoColor);
  put16(0x18);  // 24-bit colour, no mask
  for (int i = 0; i < 4; ++i) put16(0xFFFF);
  out.push_back('B');
  out.push_back('M');
  // The file size is 14 bytes of file header, 40 of info header and 16 of pixels. Two pixels of 3
  // bytes take 6, padded to 8, and there are two rows.
  put32(14 + 40 + 16);
  put32(0);
  put32(14 + 40);
  put32(40);
  put32(2);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(16);
  put32(0);
  put32(0);
  put32(0);
  put32(0);
  // bottom row first: (blue, white), then top row: (red, green); rows padded to 8 bytes
  for (uint8_t b : {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0}) out.push_back(b);
  // Each pixel is stored as blue, green, red, so 00 00 FF is red.
  for (uint8_t b : {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0}) out.push_back(b);
  return out;
}

TEST(ImageListTest, ReadsTwentyFourBitBottomUpImages) {
  auto filer = Filer(TwentyFourBitList());
  ImageList list = filer->ReadImageList();
  ASSERT_EQ(list.Count(), 1);
  // The rows come back top first, in the opposite order to the file, and each pixel is opaque
  // because the list has no mask.
  EXPECT_EQ(list.Images[0], (std::vector<uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
  EXPECT_EQ(filer->Remaining(), 0);
  filer->SetPosition(0);
  SkipImageList(*filer->Stream());
  EXPECT_EQ(filer->Remaining(), 0);
}

TEST(ImageListTest, EveryTruncationRaisesTheImageListError) {
  auto filer = Filer();
  filer->WriteImageList(SampleImageList());
  const Bytes whole = StreamBytes(*filer);
  // Cuts at each of the first 120 lengths, where the header fields lie close together, then at
  // every 37th to keep the run short. 37 is odd, so the cuts fall at different places within a
  // four-byte pixel.
  for (std::size_t length = 0; length < whole.size(); length += (length < 120 ? 1 : 37)) {
    SCOPED_TRACE(length);
    ExpectImageListFailure(Bytes(whole.begin(), whole.begin() + length));
  }
}

TEST(ImageListTest, DamagedHeadersAndSizesRaiseTheImageListError) {
  auto filer = Filer();
  filer->WriteImageList(SampleImageList());
  const Bytes whole = StreamBytes(*filer);
  const std::size_t bitmap = 28;         // the images' BMP starts after the header
  const std::size_t info = bitmap + 14;  // its info header
  // Each patch overwrites bytes at an offset from the start of the list. In the info header the
  // width is at 4, the height at 8, the bit count at 14 and the compression at 16.
  struct Case {
    const char* name;
    std::size_t offset;
    Bytes patch;
  } cases[] = {
      {"magic", 0, {'L', 'I'}},
      {"version", 2, {0x00, 0x01}},
      {"zero image width", 10, {0, 0}},
      {"more images than the grid holds", 4, {9, 0}},
      {"not a BMP", bitmap, {'X', 'X'}},
      {"info header too small", info, {12, 0, 0, 0}},
      {"huge width", info + 4, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"huge height", info + 8, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"zero height", info + 8, {0, 0, 0, 0}},
      {"compressed", info + 16, {1, 0, 0, 0}},
      {"odd bit count", info + 14, {7, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the whole list each time, so each case has just its own damage.
    Bytes damaged = whole;
    std::copy(c.patch.begin(), c.patch.end(), damaged.begin() + c.offset);
    ExpectImageListFailure(damaged);
  }
}

TEST(ImageListTest, MaskOfAnotherSizeIsRefused) {
  ImageList list = SampleImageList();
  auto filer = Filer();
  filer->WriteImageList(list);
  Bytes bytes = StreamBytes(*filer);
  // The mask BMP follows the colour BMP, whose file size is at offset 2.
  std::size_t mask = 28 + LoadLittleEndian<uint32_t>(&bytes[28 + 2]);
  // Stops the test if the offset does not lead to a bitmap, since the patch below would then
  // change some other byte.
  ASSERT_EQ(bytes[mask], 'B');
  bytes[mask + 14 + 4] += 1;  // mask one pixel wider
  ExpectImageListFailure(bytes);
}

TEST(ImageListTest, WriterRefusesListsTheLayoutCannotHold) {
  ImageList wrongPixels = SampleImageList();
  wrongPixels.Images[3].pop_back();
  ImageList tooWide = SampleImageList();
  // The width is stored in 16 bits, which hold at most 65535.
  tooWide.Width = 70000;
  for (const ImageList& list : {wrongPixels, tooWide}) {
    auto filer = Filer();
    EXPECT_THROW(filer->WriteImageList(list), EWriteError);
    // The list must be checked before the first byte goes out, so that a refused list leaves no
    // partial header behind.
    EXPECT_EQ(filer->Size(), 0);
  }
}

}  // namespace
