#include "base/crc32.h"

#include <array>

namespace {

using Table = std::array<std::uint32_t, 256>;

constexpr Table MakeTable() {
  Table table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Tables[k][n] is the CRC step of byte n followed by k zero bytes, so four
// bytes are taken in one step of four look-ups (the "slicing" method).
constexpr std::array<Table, 4> MakeSliceTables() {
  std::array<Table, 4> tables{};
  tables[0] = MakeTable();
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (std::uint32_t n = 0; n < 256; ++n) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr std::array<Table, 4> kTables = MakeSliceTables();
constexpr const Table& kTable = kTables[0];

}  // namespace

std::uint32_t CRC32Update(std::uint8_t byte, std::uint32_t crc) { return kTable[(byte ^ crc) & 0xFF] ^ (crc >> 8); }

std::uint32_t CRC32Update(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  const std::uint8_t* next = bytes.data();
  std::size_t left = bytes.size();
  for (; left >= 4; left -= 4, next += 4) {
    // The four bytes in the order they come: the first in the low byte.
    const std::uint32_t word = crc ^ (std::uint32_t{next[0]} | std::uint32_t{next[1]} << 8 |
                                      std::uint32_t{next[2]} << 16 | std::uint32_t{next[3]} << 24);
    crc = kTables[3][word & 0xFF] ^ kTables[2][(word >> 8) & 0xFF] ^ kTables[1][(word >> 16) & 0xFF] ^
          kTables[0][word >> 24];
  }
  for (; left > 0; --left, ++next) crc = kTable[(*next ^ crc) & 0xFF] ^ (crc >> 8);
  return crc;
}
