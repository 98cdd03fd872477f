// Reads arbitrary bytes as a patch record: damage must end in the header's
// CRC error or the record's corrupt-data error, and a record that reads
// writes back to the bytes it was read from.
#include "updater/patch/patchrecord.h"
#include "framework/errors.h"
#include "updater/patch/fuzz/writesback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::CheckWritesBack<TPatchRecord, EFOpenError, ECorruptData>(data, size);
  return 0;
}
