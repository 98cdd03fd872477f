// Tests and benchmarks: how many times a registry hive file has been
// replaced, as the write counter at the start of its lock file
// ("<hive>.lock", 8 bytes little-endian) tells. 0 before the first write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform::testing {

inline std::uint64_t HiveWrites(const std::filesystem::path& hive) {
  std::filesystem::path lock = hive;
  lock += ".lock";
  std::ifstream in(lock, std::ios::binary);
  unsigned char bytes[8] = {};
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return 0;
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace platform::testing
