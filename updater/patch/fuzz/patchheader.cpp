// Reads arbitrary bytes as a patch header. Damage must end in the one CRC
// error; a header that reads writes back to exactly the bytes it was read
// from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "updater/patch/patchheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TMemoryStream stream(bytes);
  TPatchHeader header;
  try {
    header.LoadFromStream(stream);
  } catch (const EFOpenError&) {
    if (stream.Position() > stream.Size()) std::abort();
    return 0;
  }
  TMemoryStream written;
  header.SaveToStream(written);
  const auto consumed = static_cast<std::size_t>(stream.Position());
  if (written.Bytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(consumed)))
    std::abort();
  return 0;
}
