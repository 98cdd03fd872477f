// Feeds arbitrary bytes to the whole return-file reader: the header, the
// window lists, the password check, the body and both client sections.
// Damage must end in the reader's own errors. A sealed body is refused for
// want of a password before any key is derived, so no input can hold the
// fuzzer in the key derivation.
#include <cstddef>
#include <cstdint>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/file/testing/returnfixture.h"
#include "platform/com/comptr.h"
#include "platform/exception.h"

namespace {

clienttest::FakeDefinitions defs;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto* file = new filetest::TestReturnFile(defs);
  com::ComPtr<IKBFileHeader> holder(file);
  try {
    TKBFiler filer(new TMemoryStream(std::vector<std::uint8_t>(data, data + size)));
    file->LoadFromFiler(filer, false);
  } catch (const Exception&) {
  }
  return 0;
}
