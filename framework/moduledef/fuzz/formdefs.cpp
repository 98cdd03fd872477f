// Feeds arbitrary bytes to the readers of the form and audit definitions.
// Damage must end in the readers' own errors, and whatever a reader accepts
// must write out in a form that reads back to the same bytes. Audit and
// form definitions loaded from a module resource (read on first use) must
// keep and write what a whole read does, and refuse what it refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/auditrecord.h"
#include "framework/filer.h"
#include "framework/moduledef/auditdefs.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/resourceattached.h"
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

// The definitions kept by a load of Bytes, as written, and whether it
// raised; read from a resource of a module of its own when AsResource.
template <class List>
std::pair<Bytes, bool> KeptByLoad(const Bytes& bytes, bool asResource) {
  std::unique_ptr<TStream> stream = std::make_unique<TMemoryStream>(bytes);
  if (asResource) {
    ResourceBlobWriter blob;
    blob.Add("_AUDIT", bytes);
    ModuleHandle module = ResourceModule::FromBytes(blob.Bytes());
    const std::span<const uint8_t> resource = *module->Find("_AUDIT");
    stream = std::make_unique<TResourceStream>(std::move(module), resource);
  }
  List list;
  bool raised = false;
  try {
    TKBFiler reader(std::move(stream));
    list.Load(reader);
  } catch (const Exception&) {
    raised = true;
  }
  return {Saved(list), raised};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  ReadAs<TFormInformationList>(bytes);
  ReadAs<TAuditCollection>(bytes);
  if (KeptByLoad<TFormInformationList>(bytes, true) != KeptByLoad<TFormInformationList>(bytes, false)) std::abort();
  if (KeptByLoad<TAuditCollection>(bytes, true) != KeptByLoad<TAuditCollection>(bytes, false)) std::abort();
  ReadAs<TCategoryList>(bytes);
  ReadAs<TDivisionList>(bytes);
  ReadAs<TIndexList>(bytes);
  ReadAs<TEDIElementList>(bytes);
  return 0;
}
