// Feeds arbitrary bytes to the whole-file read of last year's return file:
// the first pass, then the document from its header to its notes. Seeded
// with the test writer's whole files (fuzz/seeds). Damage must end in the
// readers' own errors or in a finished read; never in a crash or an
// allocation beyond the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "module/prevyear/taxdocument.h"
#include "module/prevyear/taxfileheader.h"
#include "readerrors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TTaxFileReader F(std::string(reinterpret_cast<const char*>(data), size));
  F.ShortPartnerRecords = ScanShortPartnerRecords(F);
  TTaxDocument document;
  ReadPassingTheReadersErrors([&] { document.ReadTaxDocument(F, false); });
  return 0;
}
