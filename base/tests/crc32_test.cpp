/*
 * Compares the CRC32Update overload for a run of bytes with a chain of single-byte calls, where
 * each call is fed the result of the one before. The inputs range from an empty run to 1001 bytes,
 * and each is tried from three starting values.
 */
#include "base/crc32.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::uint32_t ByteAtATime(const std::vector<std::uint8_t>& bytes, std::uint32_t crc) {
  for (const std::uint8_t byte : bytes) crc = CRC32Update(byte, crc);
  return crc;
}

TEST(Crc32Test, RunOfBytesGivesTheCrcOfSingleSteps) {
  std::vector<std::uint8_t> everyValue(256);
  std::iota(everyValue.begin(), everyValue.end(), std::uint8_t{0});
  // 1001 is 125 times 8 plus 1, so a run taken in steps of 2, 4 or 8 bytes leaves a tail.
  std::vector<std::uint8_t> long_odd(1001);
  std::uint32_t seed = 12345;
  // The fixed seed gives the same bytes on every run; the unsigned product wraps, and the cast
  // keeps bits 16 to 23.
  for (std::uint8_t& byte : long_odd) byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
  // A data-structure group as the module's checksum reads it: its name,
  // then its ten attribute bytes (flags, id 6, marker, 3 numbers, no texts
  // or choices).
  std::vector<std::uint8_t> group = Bytes("IR203CarAvailability");
  group.insert(group.end(), {0x03, 0x06, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00});
  const std::vector<std::vector<std::uint8_t>> inputs = {{},         {0x00},   {0xFF}, Bytes("abc"), Bytes("123456789"),
                                                         everyValue, long_odd, group};
  for (const std::uint32_t start : {0xFFFFFFFFu, 0u, 0x4E7B1EC7u}) {
    for (const std::vector<std::uint8_t>& input : inputs) {
      SCOPED_TRACE(testing::Message() << "start " << start << ", " << input.size() << " bytes");
      EXPECT_EQ(CRC32Update(input, start), ByteAtATime(input, start));
    }
  }
  // The caller supplies the preset of all ones and the final complement; only then does the
  // standard CRC-32 check value appear.
  EXPECT_EQ(~CRC32Update(Bytes("123456789"), 0xFFFFFFFFu), 0xCBF43926u);
  EXPECT_EQ(CRC32Update(std::span<const std::uint8_t>(), 0x12345678u), 0x12345678u);
}

}  // namespace
