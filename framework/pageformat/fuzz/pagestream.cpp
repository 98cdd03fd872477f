// Reads arbitrary bytes as a page stream (the first byte chooses a form page
// or an interview page). A page that reads must write back a stream that
// reads again and writes the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/tutorialdata.h"
#include "framework/stream.h"

namespace {

std::unique_ptr<THTMLData> NewPage(bool interview) {
  if (interview) return std::make_unique<TTutorialData>();
  return std::make_unique<THTMLData>();
}

std::vector<uint8_t> Write(THTMLData& page) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  page.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool interview = (data[0] & 1) != 0;
  std::unique_ptr<THTMLData> page = NewPage(interview);
  try {
    TKBFiler filer(std::make_unique<TMemoryStream>(std::vector<uint8_t>(data + 1, data + size)));
    page->Load(filer);
  } catch (const ECorruptData&) {
    if (page->Count() != 0 || page->Fonts.Count() != 0) std::abort();  // a failed page is discarded whole
    return 0;
  }
  const std::vector<uint8_t> first = Write(*page);
  std::unique_ptr<THTMLData> again = NewPage(interview);
  TKBFiler filer(std::make_unique<TMemoryStream>(first));
  again->Load(filer);
  if (Write(*again) != first) std::abort();
  return 0;
}
