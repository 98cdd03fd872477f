// The standard reflected CRC-32 (the CRC of IEEE 802.3 and zlib, reversed
// polynomial 0xEDB88320), a byte or a run of bytes at a time. The caller
// chooses the start value and whether the final value is inverted.
#pragma once

#include <cstdint>
#include <span>

// One table step.
std::uint32_t CRC32Update(std::uint8_t byte, std::uint32_t crc);
// Every byte of Bytes in turn, as that many single steps would.
std::uint32_t CRC32Update(std::span<const std::uint8_t> bytes, std::uint32_t crc);
