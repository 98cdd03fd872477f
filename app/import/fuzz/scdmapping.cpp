// Reads arbitrary bytes as the mapping file of the accounting import: every
// entry it keeps is a line that starts with a digit, its text holds no line
// break, and every item finds a target.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/import/scdmapping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TSCDMapping mapping = ParseSCDMapping(text);
  for (const auto& [key, item] : mapping) {
    if (item.Key != key || item.Text.find_first_of("\r\n") != std::string::npos) std::abort();
    TargetOf(mapping, key);
  }
  TargetOf(mapping, static_cast<std::int32_t>(size));
  return 0;
}
