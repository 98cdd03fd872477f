// One table step of the standard reflected CRC-32 (the CRC of IEEE 802.3 and
// zlib, reversed polynomial 0xEDB88320). The caller chooses the start value
// and whether the final value is inverted.
#pragma once

#include <cstdint>

std::uint32_t CRC32Update(std::uint8_t byte, std::uint32_t crc);
