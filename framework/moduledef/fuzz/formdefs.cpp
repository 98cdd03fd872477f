// Feeds arbitrary bytes to the readers of the form and audit definitions.
// Damage must end in the readers' own errors, and whatever a reader accepts
// must write out in a form that reads back to the same bytes. Audit and
// form definitions loaded from a module resource (read on first use) must
// keep and write what a whole read does, and refuse what it refuses; so must
// audit definitions found through the index the compiler computes. Bytes
// taken as the stored index of a sample AUDIT resource may give definitions
// or the read error, nothing else, and when not taken leave the whole read.
// A form list's stored index (counts and name orders) must be refused with the
// read error or give exactly the lists that sorting gives, and write back the same.
#include <algorithm>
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
#include "framework/moduledef/auditindex.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tutorialsection.h"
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

struct NameLists {
  TShortNameList ShortNames;
  TUniqueNameList UniqueNames;
  TRSIFormList RSIForms;
  TFormNameLists Refs() { return {ShortNames, UniqueNames, RSIForms}; }
  std::vector<void*> Items() const {
    std::vector<void*> items;
    for (const TKBCollection* list :
         {static_cast<const TKBCollection*>(&ShortNames), static_cast<const TKBCollection*>(&UniqueNames),
          static_cast<const TKBCollection*>(&RSIForms)}) {
      for (int32_t i = 0; i < list->Count(); ++i) items.push_back(list->At(i));
      items.push_back(nullptr);
    }
    return items;
  }
};

// A list that reads from a module's resource and can be indexed reads into
// one block with the index written for it, keeps what the whole read keeps,
// and takes from the index the lists that sorting gives.
void IndexedLoad(const Bytes& bytes) {
  TFormInformationList whole;
  try {
    TKBFiler reader(std::make_unique<TMemoryStream>(bytes));
    whole.Load(reader);
  } catch (const Exception&) {
    return;
  }
  const Bytes index = WriteFormListIndex(0, whole);
  if (index.empty()) return;
  const TFormListIndex read = TFormListIndex::Read(index);
  ResourceBlobWriter blob;
  blob.Add("_FORMS", bytes);
  TResourceAttached container(ResourceModule::FromBytes(blob.Bytes()), "");
  std::unique_ptr<TKBFiler> filer(container.GetFiler("FORMS", 0));
  TFormInformationList blocked;
  try {
    blocked.LoadInOneBlock(*filer, read.Forms(), read.Sections());
  } catch (const EReadError&) {
    // Stored out of Number order or with a number twice: a whole read sorts.
    return;
  }
  if (Saved(blocked) != Saved(whole)) std::abort();
  NameLists sorted;
  NameLists taken;
  BuildNameLists(blocked, sorted.Refs());
  TakeNameLists(read, blocked, taken.Refs());
  if (sorted.Items() != taken.Items()) std::abort();
}

// Forms and sections whose names and report numbers repeat.
void FixedEntries(TFormInformationList& list) {
  for (int32_t number = 1; number <= 6; ++number) {
    TFormInformationAbstract* entry = nullptr;
    if (number % 3 == 0) {
      auto* section = new TTutorialSection();
      section->Name = number == 3 ? "b" : "C";
      entry = section;
    } else {
      auto* form = new TFormInformation();
      form->TemplateName = number % 2 == 0 ? "A" : "b";
      form->SetShortName(number < 3 ? "x" : "Y");
      form->RSINumber = static_cast<int16_t>(number % 3);
      entry = form;
    }
    entry->Number = number;
    list.Add(entry);
  }
}

// Bytes as an index over a fixed list: refused with the read error, or the
// lists sorting gives and the same bytes written back.
void IndexOverFixedList(const Bytes& bytes, TFormInformationList& list) {
  NameLists taken;
  try {
    TakeNameLists(TFormListIndex::Read(bytes), list, taken.Refs());
  } catch (const EReadError&) {
    if (taken.Items() != NameLists().Items()) std::abort();
    return;
  }
  NameLists sorted;
  BuildNameLists(list, sorted.Refs());
  if (sorted.Items() != taken.Items()) std::abort();
  const Bytes again = WriteFormListIndex(TFormListIndex::Read(bytes).ListStart(), list);
  // The form count (bytes 8 to 11) is checked by the block read, not here.
  if (again.size() != bytes.size() || !std::equal(again.begin(), again.begin() + 8, bytes.begin()) ||
      !std::equal(again.begin() + 12, again.end(), bytes.begin() + 12))
    std::abort();
}

// Bytes as an AUDIT resource with Index beside it, in a module of their own:
// the definitions kept, as written, and whether the load raised; Taken tells
// whether the index was taken. Writing may raise the read error of a
// definition the index places wrongly.
std::pair<Bytes, bool> KeptByIndexedLoad(const Bytes& bytes, const Bytes& index, bool& taken) {
  ResourceBlobWriter blob;
  blob.Add("_AUDIT", bytes);
  blob.Add("_AUDITINDEX", index);
  ModuleHandle module = ResourceModule::FromBytes(blob.Bytes());
  TKBFiler reader(std::make_unique<TResourceStream>(module, *module->Find("_AUDIT")));
  TKBFiler indexReader(std::make_unique<TResourceStream>(module, *module->Find("_AUDITINDEX")));
  TAuditCollection list;
  bool raised = false;
  try {
    list.LoadIndexed(reader, &indexReader);
  } catch (const Exception&) {
    raised = true;
  }
  taken = list.Indexed();
  return {Saved(list), raised};
}

// With the index the compiler computes from Bytes, a load keeps what a
// whole read keeps.
void ReadWithComputedIndex(const Bytes& bytes) {
  Bytes index;
  try {
    index = ComputeAuditIndex(bytes);
  } catch (const Exception&) {
    return;
  }
  if (index.empty()) return;
  bool taken = false;
  if (KeptByIndexedLoad(bytes, index, taken) != KeptByLoad<TAuditCollection>(bytes, false)) std::abort();
}

// Three definitions, the middle one empty.
const Bytes& SampleAudit() {
  static const Bytes bytes = [] {
    TAuditCollection audits;
    audits.CategoryCaptions->SetString(1, "Paper %s");
    for (int i = 0; i < 3; ++i) {
      auto* record = NewRecord<TAuditRecord>();
      if (i != 1) {
        record->FieldRefs = {0x00420000 + i};
        record->Values.assign(static_cast<std::size_t>(i + 1), i);
        record->Label = "Definition";
        record->Text = "A message";
      }
      audits.Add(record);
    }
    return Saved(audits);
  }();
  return bytes;
}

// The bytes as the sample's index, as they are and laid over its true index.
void ReadAsAuditIndex(const Bytes& bytes) {
  static const std::pair<Bytes, bool> whole = KeptByLoad<TAuditCollection>(SampleAudit(), false);
  static const Bytes intact = ComputeAuditIndex(SampleAudit());
  Bytes overlaid = intact;
  for (std::size_t i = 0; i < bytes.size(); ++i) overlaid[i % overlaid.size()] ^= bytes[i];
  for (const Bytes& index : {bytes, overlaid}) {
    bool taken = false;
    try {
      if (KeptByIndexedLoad(SampleAudit(), index, taken) != whole && !taken) std::abort();
    } catch (const EReadError&) {
      if (!taken) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Bytes bytes(data, data + size);
  ReadAs<TFormInformationList>(bytes);
  ReadAs<TAuditCollection>(bytes);
  if (KeptByLoad<TFormInformationList>(bytes, true) != KeptByLoad<TFormInformationList>(bytes, false)) std::abort();
  IndexedLoad(bytes);
  // As an index over a fixed list: as they are, and laid over its true index.
  static TFormInformationList fixed;
  if (fixed.Count() == 0) FixedEntries(fixed);
  static const Bytes intact = WriteFormListIndex(0, fixed);
  Bytes overlaid = intact;
  for (size_t i = 0; i < size; ++i) overlaid[i % overlaid.size()] ^= data[i];
  IndexOverFixedList(bytes, fixed);
  IndexOverFixedList(overlaid, fixed);
  if (KeptByLoad<TAuditCollection>(bytes, true) != KeptByLoad<TAuditCollection>(bytes, false)) std::abort();
  ReadWithComputedIndex(bytes);
  ReadAsAuditIndex(bytes);
  ReadAs<TCategoryList>(bytes);
  ReadAs<TDivisionList>(bytes);
  ReadAs<TIndexList>(bytes);
  ReadAs<TEDIElementList>(bytes);
  return 0;
}
