// The stored device-mode record over arbitrary bytes: a record that is
// accepted writes back to a record that reads the same, and a current
// record writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/lib/printer/devicemode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto mode = DecodeDeviceMode(bytes)) {
    const std::string written = EncodeDeviceMode(*mode);
    if (DecodeDeviceMode(written) != mode) std::abort();
    if (bytes.size() != kDeviceModeV1RecordSize && written != bytes) std::abort();
  }
  return 0;
}
