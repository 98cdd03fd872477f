// Reads arbitrary bytes as a schedule page stream. Damage must end in the
// corrupt-data error; a page that reads writes back to bytes that read and
// write the very same bytes again.
#include <cstddef>
#include <cstdint>

#include "app/print/schedule/rsiformdata.h"
#include "framework/fuzz/roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto load = [](TRSIFormData& page, TKBFiler& filer) { page.Load(filer); };
  fuzzing::CheckRoundTrip<TRSIFormData>(data, size, load, load);
  return 0;
}
