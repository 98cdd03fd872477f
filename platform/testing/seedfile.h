// Fuzz seed writers: one seed (or list) written whole as a file, or the
// writer fails naming it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Named seeds: each written into <folder>/<target>/, and their paths,
// separated by commas, into <folder>/<target>.seeds, the list the target's
// run starts from.
using NamedSeeds = std::vector<std::pair<std::string, std::string>>;
inline void WriteSeedList(const std::filesystem::path& folder, const std::string& target, const NamedSeeds& seeds) {
  const std::filesystem::path dir = folder / target;
  std::filesystem::create_directories(dir);
  std::string paths;
  for (const auto& [name, bytes] : seeds) {
    WriteSeedFile(dir / name, bytes);
    paths += (paths.empty() ? "" : ",") + (dir / name).string();
  }
  WriteSeedFile(folder / (target + ".seeds"), paths);
}

}  // namespace platform::testing
