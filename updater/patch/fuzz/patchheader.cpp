// Reads arbitrary bytes as a patch header: damage must end in the one CRC
// error, and a header that reads writes back to the bytes it was read from.
#include "updater/patch/patchheader.h"
#include "updater/patch/fuzz/writesback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::CheckWritesBack<TPatchHeader, EFOpenError>(data, size);
  return 0;
}
