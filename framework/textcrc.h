// The checksum of a text or of a memory stream's bytes.
#pragma once

#include <cstdint>
#include <string_view>

class TMemoryStream;

// The reflected CRC-32 (polynomial 0xEDB88320) started at 0xFFFFFFFF and not
// inverted at the end: the bitwise complement of the usual CRC-32.

// Over the bytes of a zero-terminated text (up to its first zero byte); an
// empty text gives 0xFFFFFFFF.
std::uint32_t StringCRC32(std::string_view text);
// Over all the bytes of a memory stream.
std::uint32_t StreamCRC32(const TMemoryStream& stream);
