// Feeds arbitrary bytes to the readers of the form and audit definitions.
// Damage must end in the readers' own errors, and whatever a reader accepts
// must write out in a form that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/filer.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/stream.h"
#include "platform/exception.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <class List>
Bytes Saved(List& list) {
  TKBFiler writer(std::make_unique<TMemoryStream>());
  list.Save(writer);
  return static_cast<TMemoryStream*>(writer.Stream())->Bytes();
}

template <class List>
void ReadAs(const Bytes& bytes) {
  Bytes first;
  try {
    List list;
    TKBFiler reader(std::make_unique<TMemoryStream>(bytes));
    list.Load(reader);
    first = Saved(list);
  } catch (const Exception&) {
    return;
  }
  List again;
  TKBFiler reader(std::make_unique<TMemoryStream>(first));
  again.Load(reader);
  if (Saved(again) != first) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  ReadAs<TFormInformationList>(bytes);
  ReadAs<TAuditCollection>(bytes);
  ReadAs<TCategoryList>(bytes);
  ReadAs<TDivisionList>(bytes);
  ReadAs<TIndexList>(bytes);
  ReadAs<TEDIElementList>(bytes);
  return 0;
}
