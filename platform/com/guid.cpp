/*
 * Formats identifiers as braced text and hashes them for unordered containers.
 */
#include "platform/com/guid.h"

#include <cstdio>
#include <cstring>

namespace com {

std::string GuidToString(const GUID& guid) {
  // 38 characters of text plus the terminating zero.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6],
                guid.Data4[7]);
  return text;
}

}  // namespace com

std::size_t std::hash<GUID>::operator()(const GUID& guid) const noexcept {
  std::uint64_t halves[2];
  // Copying avoids reading the struct through a pointer of another type. Multiplying one half
  // keeps identifiers with equal halves from all hashing alike.
  std::memcpy(halves, &guid, sizeof halves);
  return std::hash<std::uint64_t>()(halves[0] * 0x9E3779B97F4A7C15ull ^ halves[1]);
}
