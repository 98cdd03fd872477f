// Tests: the program folder, where the build puts the programs and the
// calculation module. The variable FISCORA_BIN_DIR wins when set; else the
// build folder's program folder, found from the running test program.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "testpaths.h"

namespace platform::testing {

inline std::filesystem::path ProgramFolder() {
  const char* folder = std::getenv("FISCORA_BIN_DIR");
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path(FISCORA_BIN_DIR);
}

}  // namespace platform::testing
