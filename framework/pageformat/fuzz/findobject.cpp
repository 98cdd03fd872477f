// Reads arbitrary bytes as a page stream only as far as its first field.
// Where the whole page reads, the field found must be the page's first
// field, written back to the same bytes; where the page is damaged the
// search may find a field before the damage or meet it as corrupt data.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/errors.h"
#include "framework/filer.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/stream.h"

namespace {

bool IsField(const THTMLObject& object) { return dynamic_cast<const THTMLField*>(&object) != nullptr; }

std::unique_ptr<TKBFiler> ReaderOver(const uint8_t* data, size_t size) {
  return std::make_unique<TKBFiler>(std::make_unique<TMemoryStream>(std::vector<uint8_t>(data, data + size)));
}

std::vector<uint8_t> Written(const THTMLField& field) {
  TKBFiler filer(std::make_unique<TMemoryStream>());
  field.Save(filer);
  return static_cast<TMemoryStream*>(filer.Stream())->Bytes();
}

const THTMLField* FirstField(const THTMLData& page) {
  for (int32_t i = 0; i < page.Count(); ++i)
    if (IsField(*page.Object(i))) return static_cast<const THTMLField*>(page.Object(i));
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<THTMLObject> found;
  try {
    found = THTMLData::FindObject(*ReaderOver(data, size), IsField);
  } catch (const ECorruptData&) {
    found = nullptr;
  }
  THTMLData page;
  try {
    page.Load(*ReaderOver(data, size));
  } catch (const ECorruptData&) {
    return 0;
  }
  const THTMLField* first = FirstField(page);
  if ((first == nullptr) != (found == nullptr)) std::abort();
  if (first != nullptr && Written(*first) != Written(static_cast<const THTMLField&>(*found))) std::abort();
  return 0;
}
