// Reads arbitrary bytes as a return file's header and trailer: every
// outcome must be a header or one of the reader's own errors.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/header/fileheader.h"
#include "platform/com/comptr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto* header = new TKBFileHeader;
  com::ComPtr<IKBFileHeader> reference(header);
  // The signature is given so that the fuzzer reaches the layouts behind it.
  std::vector<uint8_t> bytes{'D', 'O', 'V', 'O', 'Z', 'O', 0x0D, 0x1A};
  bytes.insert(bytes.end(), data, data + size);
  TKBFiler filer(std::make_unique<TMemoryStream>(std::move(bytes)));
  try {
    header->ReadFileHeader(filer, std::string("DOVOZO\x0D\x1A", 8), size % 2 == 1);
    header->GetDisplayName();
  } catch (const EReadError&) {
  } catch (const ECorruptData&) {
  } catch (const EKBFileException&) {
  }
  return 0;
}
