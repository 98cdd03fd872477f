// Where the tests find the built calculation module.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// The program folder: FISCORA_BIN_DIR when set, else the build's own.
inline std::filesystem::path ProgramFolder() {
  const char* folder = std::getenv("FISCORA_BIN_DIR");
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path(FISCORA_BIN_DIR);
}

inline std::string ModuleLibraryPath() { return (ProgramFolder() / "libRet2003.so").lexically_normal().string(); }
