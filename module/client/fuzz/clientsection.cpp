// Feeds arbitrary bytes to the client section reader. The first byte picks
// the file-format version, the second the file position of the section.
// Damage must end in the reader's own errors; whatever is read must write
// back to bytes that read and write back the same again.
#include <cstddef>
#include <cstdint>

#include "framework/filer.h"
#include "framework/fuzz/roundtrip.h"
#include "module/client/testing/clientfixture.h"

namespace {

clienttest::FakeDefinitions defs;
std::int32_t version = kNewestListVersion;
std::int32_t base = 0;

// A client of the test module inside its own file.
struct Section {
  clienttest::FakeFile file{defs};
  void Load(TKBFiler& filer) {
    file.version = version;
    file.first->LoadClient(filer, base, version);
  }
  void Save(TKBFiler& filer) { file.first->SaveClient(filer, base); }
};

constexpr std::int32_t kOldestSectionVersion = 258;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int32_t first = kOldestSectionVersion + data[0] % (kNewestListVersion - kOldestSectionVersion + 1);
  base = data[1];
  fuzzing::CheckRoundTrip<Section>(
      data + 2, size - 2, [first](Section& s, TKBFiler& filer) { version = first, s.Load(filer); },
      [](Section& s, TKBFiler& filer) { version = kNewestListVersion, s.Load(filer); });
  return 0;
}
