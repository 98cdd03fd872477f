#include "base/quickexit.h"

#include <cstdio>
#include <cstdlib>

int EndToolRun(int exitCode) {
  if constexpr (kBuildChecksLeaks) return exitCode;
  // The standard C++ streams write through C's streams unbuffered, so
  // flushing these flushes everything a tool wrote. A failed write of the
  // output, now or earlier, is the run's failure, as it would be at exit.
  if (std::fflush(nullptr) != 0 || std::ferror(stdout)) exitCode = exitCode == 0 ? 1 : exitCode;
  std::_Exit(exitCode);
}
