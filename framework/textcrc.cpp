/*
 * Both checksums hand their bytes to the same update with the same start value and return the
 * result as it is; they differ only in which bytes they cover.
 */
#include "framework/textcrc.h"

#include "base/crc32.h"
#include "framework/stream.h"

namespace {

std::uint32_t UpdateCrc(std::uint32_t crc, const unsigned char* bytes, size_t count) {
  return CRC32Update({bytes, count}, crc);
}

}  // namespace

std::uint32_t StringCRC32(std::string_view text) {
  // Without a zero byte, find returns npos and substr keeps the whole text.
  text = text.substr(0, text.find('\0'));
  return UpdateCrc(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::uint32_t StreamCRC32(const TMemoryStream& stream) {
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  return UpdateCrc(0xFFFFFFFFu, bytes.data(), bytes.size());
}
