#include "framework/moduledef/auditdefs.h"

#include "framework/filer.h"

namespace {

TAuditRecord* AsRecord(const void* item) { return static_cast<TAuditRecord*>(const_cast<void*>(item)); }

template <class T>
int CompareNumbers(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// ---- TAuditCollection ----

TAuditCollection::TAuditCollection() : CategoryCaptions(std::make_unique<TSparseStrings>()) {}

TAuditCollection::~TAuditCollection() = default;

void* TAuditCollection::ReadItem(TKBFiler& filer) {
  auto record = MakeRecord<TAuditRecord>();
  record->Read(filer);
  return record.release();
}

void TAuditCollection::WriteItem(TKBFiler& filer, void* item) { AsRecord(item)->Write(filer); }

void TAuditCollection::Load(TKBFiler& filer) {
  CategoryCaptions->Load(filer);
  TAuditCollectionAbstract::Load(filer);
}

void TAuditCollection::Save(TKBFiler& filer) {
  CategoryCaptions->Save(filer);
  TAuditCollectionAbstract::Save(filer);
}

std::string TAuditCollection::GetCategoryNames(std::int16_t bits) {
  std::string names;
  for (int i = 0; i < 16; ++i) {
    if ((static_cast<std::uint16_t>(bits) & (1u << i)) == 0) continue;
    const std::string caption = CategoryCaptions->GetString(i);
    names = names.empty() ? caption : names + "/" + caption;
  }
  return names;
}

// ---- TAuditTabCollection ----

TAuditTabCollection::TAuditTabCollection() { SetOwnership(kOwnsRecords); }

// ---- TEDIErrorCollection ----

TEDIErrorCollection::TEDIErrorCollection() { SetOwnership(kOwnsNothing); }

TSortedCollection::Key TEDIErrorCollection::KeyOf(void* item) { return &AsRecord(item)->EDICode; }

void TEDIErrorCollection::Build(const TAuditCollection& audits) {
  for (int32_t i = 0; i < audits.Count(); ++i) {
    TAuditRecord* record = audits.Items(i);
    if (!record->EDICode.empty()) Insert(record);
  }
}

TAuditRecord* TEDIErrorCollection::Search(const std::string& code) {
  int32_t index = 0;
  return Search(&code, index) ? AsRecord(At(index)) : nullptr;
}

// ---- TEFILEErrorCollection ----

TEFILEErrorCollection::TEFILEErrorCollection() { SetOwnership(kOwnsNothing); }

TSortedCollection::Key TEFILEErrorCollection::KeyOf(void* item) { return &AsRecord(item)->FilingErrorNumber; }

void TEFILEErrorCollection::Build(const TAuditCollection& audits) {
  for (int32_t i = 0; i < audits.Count(); ++i) {
    TAuditRecord* record = audits.Items(i);
    if (record->FilingErrorNumber > 0) Insert(record);
  }
}

TAuditRecord* TEFILEErrorCollection::Search(std::int32_t number) {
  int32_t index = 0;
  return Search(&number, index) ? AsRecord(At(index)) : nullptr;
}

// ---- TEDIElementList ----

int TEDIElementList::Compare(Key key1, Key key2) {
  const auto* a = static_cast<const TEDIElement*>(key1);
  const auto* b = static_cast<const TEDIElement*>(key2);
  const int byGroup = CompareNumbers(a->GroupNumber, b->GroupNumber);
  return byGroup != 0 ? byGroup : CompareNumbers(a->ElementNumber, b->ElementNumber);
}

void* TEDIElementList::ReadItem(TKBFiler& filer) {
  auto element = MakeRecord<TEDIElement>();
  element->GroupNumber = filer.ReadInt16();
  element->ElementNumber = filer.ReadInt16();
  filer.Read(element->Data, sizeof element->Data);
  return element.release();
}

void TEDIElementList::WriteItem(TKBFiler& filer, void* item) {
  const auto* element = static_cast<const TEDIElement*>(item);
  filer.WriteInt16(element->GroupNumber);
  filer.WriteInt16(element->ElementNumber);
  filer.Write(element->Data, sizeof element->Data);
}

TEDIElement* TEDIElementList::Search(std::int16_t groupNumber, std::int16_t elementNumber) {
  TEDIElement probe;
  probe.GroupNumber = groupNumber;
  probe.ElementNumber = elementNumber;
  int32_t index = 0;
  return Search(&probe, index) ? Items(index) : nullptr;
}
