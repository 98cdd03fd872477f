/*
 * Holds reading and saving to one size limit, tested with a strict greater-than: a return of
 * exactly 67,108,864 bytes passes both ways.
 */
#include "module/file/returnbytes.h"

#include "framework/header/fileerrors.h"

std::vector<std::uint8_t> ReadReturnBytes(TStream& file, const std::string& name) {
  const std::int64_t size = file.Remaining();
  if (size > kMaxReturnFileBytes) throw FileTooLargeForAReturn(name, size, kMaxReturnFileBytes);
  return ReadToEnd(file);
}

void CheckReturnSizeToSave(std::int64_t size, const std::string& name) {
  if (size > kMaxReturnFileBytes) throw ReturnTooLargeToSave(name, size, kMaxReturnFileBytes);
}
