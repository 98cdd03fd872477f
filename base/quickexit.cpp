#include "base/quickexit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int EndToolRun(int exitCode) {
  if constexpr (kBuildChecksLeaks) return exitCode;
  std::cout.flush();
  std::cerr.flush();
  // A failed write of the output is the run's failure, as it would be at exit.
  if (std::fflush(nullptr) != 0 || !std::cout) exitCode = exitCode == 0 ? 1 : exitCode;
  std::_Exit(exitCode);
}
