/*
 * Copies the buffer itself, so source and copy never share bytes.
 */
#include "base/globalhandle.h"

GlobalHandle CopyGlobalHandle(const GlobalHandle& handle) {
  if (!handle) return nullptr;
  return std::make_unique<std::vector<std::uint8_t>>(*handle);
}
