/*
 * Reads and writes one-byte list counts, raising an error for a count that does not fit.
 */
#include "framework/shortcount.h"

#include "framework/filer.h"

std::uint8_t ReadShortCount(TKBFiler& filer, std::size_t entrySize) {
  const std::uint8_t count = filer.ReadUInt8();
  // 10 entries of 8 bytes need 80 bytes; with 79 left this throws.
  if (static_cast<int64_t>(count * entrySize) > filer.Remaining()) throw EReadError();
  return count;
}

void WriteShortCount(TKBFiler& filer, std::size_t count) {
  if (count > kMaxShortCount) throw EWriteError("Too many entries for a short list");
  filer.WriteUInt8(static_cast<std::uint8_t>(count));
}
