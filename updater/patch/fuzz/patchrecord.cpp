// Reads arbitrary bytes as a patch record. Damage must end in the header's
// CRC error or the record's corrupt-data error; a record that reads writes
// back to exactly the bytes it was read from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/errors.h"
#include "updater/patch/patchrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  TMemoryStream stream(bytes);
  TPatchRecord record;
  try {
    record.LoadFromStream(stream);
  } catch (const EFOpenError&) {
    return 0;
  } catch (const ECorruptData&) {
    return 0;
  }
  TMemoryStream written;
  record.SaveToStream(written);
  const auto consumed = static_cast<std::size_t>(stream.Position());
  if (written.Bytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(consumed)))
    std::abort();
  return 0;
}
