// The settings hive's parser over arbitrary bytes, as a store reads a hive
// file an editor or a damaged disk left.
//
// Findings besides crashes, leaks and hangs: the store's own form of what
// was read that does not read again unchanged, or reads with a damaged line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t damaged = 0;
  const std::string written = platform::RewriteHiveText(text, damaged);
  std::size_t damagedAgain = 0;
  Require(platform::RewriteHiveText(written, damagedAgain) == written);
  Require(damagedAgain == 0);
  return 0;
}
