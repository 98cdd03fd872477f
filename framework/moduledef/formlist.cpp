#include "framework/moduledef/formlist.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <typeinfo>

#include "framework/filer.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/threeway.h"
#include "platform/cp1252.h"

namespace {

// Number and kind byte: the least an entry takes.
constexpr int64_t kMinFormEntrySize = 5;
// Field definitions are numbered above this (field on page * 65,536 + form).

TFormInformationAbstract* AsEntry(const void* item) {
  return ItemObject<TFormInformationAbstract>(const_cast<void*>(item));
}

bool Selected(TFormInformationAbstract* entry, TFormInformationList::Entries entries) {
  switch (entries) {
    case TFormInformationList::Entries::Forms: return entry->Number <= TFieldInformation::kLastFormNumber;
    case TFormInformationList::Entries::FieldDefinitions: return entry->Number > TFieldInformation::kLastFormNumber;
    default: return true;
  }
}

}  // namespace

// ---- TFormInformationList ----

TFormInformationList::TFormInformationList() {
  SetOwnership(kOwnsObjects);
  SetDuplicates(kDuplicatesIgnore);
}

TFormInformationList::~TFormInformationList() { FreeAll(); }

void TFormInformationList::FreeItem(void* item) { FreeEntry(AsEntry(item)); }

void TFormInformationList::FreeEntry(TFormInformationAbstract* entry) {
  if (!entry) return;
  const TFormInformationAbstract& made = *entry;
  if (typeid(made) == typeid(TFieldInformation) && static_cast<TFieldInformation*>(entry)->InListBlocks())
    entry->~TFormInformationAbstract();
  else
    delete entry;
}

void TFormInformationList::FreeAll() {
  TSortedOnIntegerCollection::FreeAll();
  fieldBlocks_.reset();
}

TSortedCollection::Key TFormInformationList::KeyOf(void* item) { return &AsEntry(item)->Number; }

TFormInformationAbstract* TFormInformationList::CreateEntry(std::int32_t number, std::uint8_t kind) {
  if (number > TFieldInformation::kLastFormNumber) return new TFieldInformation();
  if (kind == kFormKindSection) return new TTutorialSection();
  return new TFormInformation();
}

void TFormInformationList::Load(TKBFiler& filer) {
  const int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  if (count > filer.Remaining() / kMinFormEntrySize) throw EReadError();
  // Names left unread need bytes that outlive the entries: a resource's,
  // kept loaded by its module. The list keeps one module; a load from
  // another reads whole.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!resource || (viewedModule_ && viewedModule_ != resource->Module())) return ReadEntries(filer, count, {});
  viewedModule_ = resource->Module();
  ReadEntries(filer, count, resource->Bytes());
}

void TFormInformationList::ReadEntries(TKBFiler& filer, int32_t count, std::span<const std::uint8_t> viewedBytes) {
  // Entries mostly come after the ones present, in Number order: room for
  // all of them at once (Load checked the count against the bytes left),
  // not thousands of small steps that each copy the whole list.
  const int64_t wanted = std::min<int64_t>(int64_t{Count()} + count, kMaxCount);
  if (wanted > Capacity()) SetCapacity(static_cast<int32_t>(wanted));
  const bool inBlocks = !viewedBytes.empty();
  if (inBlocks && !fieldBlocks_) fieldBlocks_ = std::make_unique<TNodeAllocator>(sizeof(TFieldInformation));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t number = filer.ReadInt32();
    const uint8_t kind = filer.ReadUInt8();
    OwnedEntry entry(nullptr, EntryDeleter{this});
    if (inBlocks && number > TFieldInformation::kLastFormNumber) {
      auto* field = new (fieldBlocks_->Alloc()) TFieldInformation();
      field->inListBlocks_ = true;
      entry.reset(field);
    } else {
      entry.reset(CreateEntry(number, kind));
    }
    entry->Number = number;
    entry->Kind = kind;
    // Most entries are field definitions, whose names most runs never read.
    const TFormInformationAbstract& made = *entry;
    if (!viewedBytes.empty() && typeid(made) == typeid(TFieldInformation))
      static_cast<TFieldInformation&>(*entry).ReadDefinitionLeavingNames(filer, viewedBytes);
    else
      entry->ReadDefinition(filer);
    Add(entry.release());
  }
}

void TFormInformationList::Save(TKBFiler& filer, Entries entries) {
  int32_t count = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    if (Selected(Entry(i), entries)) ++count;
  }
  filer.WriteInt32(count);
  for (int32_t i = 0; i < Count(); ++i) {
    TFormInformationAbstract* entry = Entry(i);
    if (!Selected(entry, entries)) continue;
    // The reader picks the class by number and kind byte; an entry that
    // would come back as another class would misread everything after it.
    const std::unique_ptr<TFormInformationAbstract> probe(CreateEntry(entry->Number, entry->Kind));
    const TFormInformationAbstract& readBackAs = *probe;
    const TFormInformationAbstract& stored = *entry;
    if (typeid(readBackAs) != typeid(stored)) {
      throw EWriteError("Definition " + std::to_string(entry->Number) + " cannot be stored with kind " +
                        std::to_string(entry->Kind));
    }
    filer.WriteInt32(entry->Number);
    filer.WriteUInt8(entry->Kind);
    entry->WriteDefinition(filer);
  }
}

TFormInformationAbstract* TFormInformationList::Add(TFormInformationAbstract* entry) {
  OwnedEntry owned(entry, EntryDeleter{this});
  // Stored lists come in Number order: an entry above the last one goes to
  // the end without a search.
  if (Count() == 0 || Entry(Count() - 1)->Number < entry->Number) {
    InsertAt(Count(), ObjectItem(entry));
  } else {
    const int32_t index = Insert(ObjectItem(entry));
    TFormInformationAbstract* present = Entry(index);
    if (present != entry) return present;  // the number was there already; owned frees the new one
  }
  owned.release();
  // Most entries are field definitions: the exact type spares them the cast.
  if (typeid(*entry) == typeid(TFieldInformation)) return entry;
  if (auto* form = dynamic_cast<TFormInformation*>(entry)) form->List = this;
  return entry;
}

TFormInformationAbstract* TFormInformationList::Find(std::int32_t number) {
  // The list's own order (Number, signed ascending, no duplicates), searched
  // on the numbers directly: every field of every page is looked up here.
  int32_t low = 0;
  int32_t high = Count();
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (Entry(middle)->Number < number) low = middle + 1;
    else high = middle;
  }
  if (low == Count()) return nullptr;
  TFormInformationAbstract* entry = Entry(low);
  return entry->Number == number ? entry : nullptr;
}

void TFormInformationList::ReadSettings(TCustomIniFile& iniFile, const std::string& section) {
  for (int32_t i = 0; i < Count(); ++i) {
    if (auto* form = dynamic_cast<TFormInformation*>(Entry(i))) form->ReadSettings(iniFile, section);
  }
}

void TFormInformationList::WriteSettings(TCustomIniFile& iniFile, const std::string& section) {
  for (int32_t i = 0; i < Count(); ++i) {
    if (auto* form = dynamic_cast<TFormInformation*>(Entry(i))) form->WriteSettings(iniFile, section);
  }
}

// ---- TShortNameList ----

TShortNameList::TShortNameList() { SetOwnership(kOwnsNothing); }

int TShortNameList::Compare(Key key1, Key key2) {
  TFormInformationAbstract* a = AsEntry(key1);
  TFormInformationAbstract* b = AsEntry(key2);
  const int byName = SignOf(platform::cp1252::CompareText(a->ShortName(), b->ShortName()));
  if (byName != 0) return byName;
  return a->Number < b->Number ? -1 : a->Number > b->Number ? 1 : 0;
}

TFormInformationAbstract* TShortNameList::Entry(std::int32_t index) const { return AsEntry(At(index)); }

// ---- TUniqueNameList ----

TUniqueNameList::TUniqueNameList() {
  SetOwnership(kOwnsNothing);
  SetDuplicates(kDuplicatesError);
}

int TUniqueNameList::Compare(Key key1, Key key2) {
  return SignOf(platform::cp1252::CompareText(AsEntry(key1)->GetTemplateName(), AsEntry(key2)->GetTemplateName()));
}

TFormInformationAbstract* TUniqueNameList::Entry(std::int32_t index) const { return AsEntry(At(index)); }

TFormInformationAbstract* TUniqueNameList::Find(const std::string& name) {
  int32_t low = 0;
  int32_t high = Count() - 1;
  while (low <= high) {
    const int32_t mid = low + (high - low) / 2;
    const int c = platform::cp1252::CompareText(Entry(mid)->GetTemplateName(), name);
    if (c == 0) return Entry(mid);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return nullptr;
}

// ---- TRSIFormList ----

TRSIFormList::TRSIFormList() { SetOwnership(kOwnsNothing); }

int TRSIFormList::Compare(Key key1, Key key2) {
  const int16_t a = AsEntry(key1)->RSINumber;
  const int16_t b = AsEntry(key2)->RSINumber;
  return a < b ? -1 : a > b ? 1 : 0;
}

TFormInformationAbstract* TRSIFormList::Entry(std::int32_t index) const { return AsEntry(At(index)); }
