/*
 * Wraps C's stdin and stdout in function-local static streams; each buffer is declared before its
 * stream, so it outlives it.
 */
#include "tools/lib/retcalc/standardstreams.h"

#include <cstdio>
#include <ext/stdio_sync_filebuf.h>

namespace retcalc {

std::istream& StandardInput() {
  static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdin);
  static std::istream stream(&buffer);
  return stream;
}

std::ostream& StandardOutput() {
  static __gnu_cxx::stdio_sync_filebuf<char> buffer(stdout);
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace retcalc
