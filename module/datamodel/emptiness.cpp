/*
 * Scans raw blocks and flag words, stopping at the first one that has content; a count of zero or
 * less counts as empty, just as a null pointer does.
 */
#include "module/datamodel/emptiness.h"

#include "framework/module/fieldflags.h"

bool IsZeroBlock(const void* block, std::int32_t length) {
  if (block == nullptr) return true;
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  for (std::int32_t i = 0; i < length; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

bool HasNoContentBits(const std::int32_t* words, std::int32_t count) {
  if (words == nullptr) return true;
  for (std::int32_t i = 0; i < count; ++i) {
    if ((words[i] & ffContentMask) != 0) return false;
  }
  return true;
}
