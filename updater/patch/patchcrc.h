// The patch CRC: the reflected CRC-32 (polynomial 0xEDB88320) with the
// register preset to 0xFFFFFFFF and no final inversion, so the complement of
// the common CRC-32. It protects patch headers and the compressed bytes of
// each block, and describes an installed file's content.
#pragma once

#include <cstdint>
#include <span>

class TStream;

namespace patch {

// The patch CRC of no bytes, which is also the CRC a missing file is given.
inline constexpr std::uint32_t kEmptyCRC = 0xFFFFFFFF;
// Bytes read at a time by StreamRangeCRC32.
inline constexpr std::size_t kCRCBlockSize = 4096;

// Continues Crc over Bytes (start from kEmptyCRC).
std::uint32_t PatchCRC(std::span<const std::uint8_t> bytes, std::uint32_t crc = kEmptyCRC);

}  // namespace patch

// Sets the position to Start and returns the patch CRC of the next Count
// bytes, or of everything to the end when Count is 0. Stops early when a read
// returns nothing; the stream is left after the last byte read.
std::uint32_t StreamRangeCRC32(TStream& stream, std::int64_t count, std::int64_t start);
