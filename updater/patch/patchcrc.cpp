/*
 * Computes the patch CRC over a span, or over a range of a stream by reading it in blocks and
 * carrying the register from one block to the next.
 */
#include "updater/patch/patchcrc.h"

#include <algorithm>
#include <array>

#include "base/crc32.h"
#include "framework/stream.h"

namespace patch {

std::uint32_t PatchCRC(std::span<const std::uint8_t> bytes, std::uint32_t crc) { return CRC32Update(bytes, crc); }

}  // namespace patch

std::uint32_t StreamRangeCRC32(TStream& stream, std::int64_t count, std::int64_t start) {
  stream.SetPosition(start);
  // Decided once, before the loop, because count also reaches 0 when a limited range is finished.
  const bool toEnd = count == 0;
  std::array<std::uint8_t, patch::kCRCBlockSize> buffer;
  std::uint32_t crc = patch::kEmptyCRC;
  while (toEnd || count > 0) {
    // A count of 5000 is read as 4096 and then 904 bytes.
    const std::size_t wanted =
        toEnd ? buffer.size() : static_cast<std::size_t>(std::min<std::int64_t>(count, buffer.size()));
    const std::size_t got = stream.Read(buffer.data(), wanted);
    if (got == 0) break;
    crc = patch::PatchCRC(std::span(buffer.data(), got), crc);
    if (!toEnd) count -= static_cast<std::int64_t>(got);
  }
  return crc;
}
