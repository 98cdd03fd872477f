// Tests: the libraries beside the programs are loaded from the program
// folder, not from the test program's own folder. Set before any test runs
// in every test program that includes this header.
#pragma once

#include "app/lib/libraries/qt/programlibrary.h"
#include "platform/testing/programfolder.h"

namespace programlibraries::testing {

inline const bool kFromProgramFolder = [] {
  SetProgramLibraryFolder(platform::testing::ProgramFolder().string());
  return true;
}();

}  // namespace programlibraries::testing
