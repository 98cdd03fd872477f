// Clipboard form data from outside: the decoder never reads past the bytes,
// and what it accepts encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/viewer/browser/formstream.h"
#include "platform/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A page of an amount, a text, a choice and a table of amounts.
  static const std::vector<uint8_t> kinds{0, 1, 2, 0x80};
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<TFormEntry> entries = DecodeFormStream(bytes, 3, kinds);
    if (EncodeFormStream(3, entries) != bytes) std::abort();
  } catch (const Exception&) {
  }
  return 0;
}
