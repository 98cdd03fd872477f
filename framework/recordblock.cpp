/*
 * Looks ahead at a stored list's count to size one allocation, then puts the filer back.
 */
#include "framework/recordblock.h"

#include "framework/errors.h"
#include "framework/filer.h"

std::size_t StoredRecordRoom(TKBFiler& filer, std::size_t headerBytes, std::size_t leastItemBytes) {
  const std::int64_t start = filer.Position();
  std::int32_t count = 0;
  std::int64_t left = 0;
  try {
    for (std::size_t i = 0; i < headerBytes; ++i) filer.ReadUInt8();
    count = filer.ReadInt32();
    left = filer.Remaining();
  } catch (const EReadError&) {
    count = 0;  // the load itself meets the damage
  }
  filer.SetPosition(static_cast<std::int32_t>(start));
  if (count <= 0 || left <= 0) return 0;
  // A count of 1000 with 60 bytes left and 6 bytes per item gives 10.
  return std::min(static_cast<std::size_t>(count), static_cast<std::size_t>(left) / leastItemBytes);
}
