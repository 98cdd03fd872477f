// Tests and benchmarks: a path inside the build folder, given relative to it.
// Test programs and benchmarks lie one folder below the build folder (tests/,
// bin/), so the build folder is found from the running program itself. The
// generated path headers hold only such relative paths, never the clone's
// own folder, so their text is the same in a clone in any folder and the
// compiler cache serves every file that includes them.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform::testing {

inline std::string InBuildFolder(const char* relative) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path buildFolder = program.parent_path().parent_path();
  std::filesystem::path path = (buildFolder / relative).lexically_normal();
  if (!path.has_filename()) path = path.parent_path();  // "a/b/" names the folder a/b
  return path.string();
}

}  // namespace platform::testing
