// Tests: where the built calculation module lies, in the program folder.
#pragma once

#include <string>

#include "platform/testing/programfolder.h"

inline std::string ModuleLibraryPath() {
  return (platform::testing::ProgramFolder() / "libRet2003.so").lexically_normal().string();
}
