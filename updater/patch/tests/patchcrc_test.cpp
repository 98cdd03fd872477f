/*
 * Checks the patch checksum on plain bytes and over a range of a stream. The stream function takes
 * a count and then a start offset, and its results are compared with the checksum of the same
 * bytes held in memory.
 */
#include "updater/patch/patchcrc.h"

#include <gtest/gtest.h>

#include <string_view>

#include "framework/stream.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TMemoryStream StreamOf(std::string_view text) {
  const auto bytes = Bytes(text);
  return TMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TEST(PatchCRC, IsTheComplementOfTheCommonCRC) {
  // The common CRC-32 of no bytes is 0, so its complement has all bits set.
  EXPECT_EQ(patch::PatchCRC({}), 0xFFFFFFFFu);
  EXPECT_EQ(patch::PatchCRC(Bytes("abc")), 0xCADBBE3Du);
  // The common CRC-32 of "123456789" is 0xCBF43926.
  EXPECT_EQ(patch::PatchCRC(Bytes("123456789")), ~0xCBF43926u);
}

TEST(StreamRangeCRC32, CountZeroRunsToTheEnd) {
  TMemoryStream stream = StreamOf("xxabc");
  // Starts at offset 2, behind "xx", so the range is "abc" and gives the value checked above.
  EXPECT_EQ(StreamRangeCRC32(stream, 0, 2), 0xCADBBE3Du);
  EXPECT_EQ(stream.Position(), 5);
  // A start at the very end leaves nothing to read and gives the checksum of no bytes.
  EXPECT_EQ(StreamRangeCRC32(stream, 0, 5), 0xFFFFFFFFu);
}

TEST(StreamRangeCRC32, ReadsTheRangeAndStopsAtTheEnd) {
  TMemoryStream stream = StreamOf("abcdef");
  EXPECT_EQ(StreamRangeCRC32(stream, 3, 0), 0xCADBBE3Du);
  EXPECT_EQ(stream.Position(), 3);
  // A count beyond the end covers what is there and leaves the stream at its end.
  EXPECT_EQ(StreamRangeCRC32(stream, 100, 3), patch::PatchCRC(Bytes("def")));
  EXPECT_EQ(stream.Position(), 6);
}

TEST(StreamRangeCRC32, SpansManyReadBlocks) {
  // Three full blocks and a rest of 17 bytes, so the last read is a partial one.
  std::string text(3 * patch::kCRCBlockSize + 17, 'q');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7);
  TMemoryStream stream = StreamOf(text);
  EXPECT_EQ(StreamRangeCRC32(stream, 0, 0), patch::PatchCRC(Bytes(text)));
  // One byte more than a block, starting at offset 5: the count has to be carried over into a
  // second read.
  EXPECT_EQ(StreamRangeCRC32(stream, patch::kCRCBlockSize + 1, 5),
            patch::PatchCRC(Bytes(text).subspan(5, patch::kCRCBlockSize + 1)));
}

}  // namespace
