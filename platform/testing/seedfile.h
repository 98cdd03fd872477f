// Fuzz seed writers: one seed (or list) written whole as a file, or the
// writer fails naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::testing {

inline void WriteSeedFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline void WriteSeedFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteSeedFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::testing
