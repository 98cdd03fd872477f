#include "framework/moduledef/formlist.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "framework/filer.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/storedform.h"
#include "framework/moduledef/tutorialsection.h"
#include "framework/threeway.h"
#include "platform/cp1252.h"

namespace {

// Number and kind byte: the least an entry takes.
constexpr int64_t kMinFormEntrySize = 5;
// The collection's first room for forms read among field definitions' places.
constexpr int64_t kFirstFormRoom = 256;
// Field definitions are numbered above this (field on page * 65,536 + form).

TFormInformationAbstract* AsEntry(const void* item) {
  return ItemObject<TFormInformationAbstract>(const_cast<void*>(item));
}

// An entry's stored fields after its Number and kind byte: over a module's
// resource (the list keeps its module) its texts stay in Viewed. An entry
// that stores its Number again (an interview section) must store the list's:
// another would sort elsewhere than its class was chosen for, and would not
// write back.
// The entry's in-place reader, or null. The list's own classes are told by
// their type alone: a cross cast searches the class hierarchy for each of
// the hundreds of entries a load reads.
TViewingDefinition* ViewingOf(TFormInformationAbstract& entry) {
  if (typeid(entry) == typeid(TFormInformation)) return static_cast<TFormInformation*>(&entry);
  if (typeid(entry) == typeid(TTutorialSection)) return static_cast<TTutorialSection*>(&entry);
  return dynamic_cast<TViewingDefinition*>(&entry);
}

void ReadEntryBody(TFormInformationAbstract& entry, TKBFiler& filer, std::span<const std::uint8_t> viewed) {
  const std::int32_t number = entry.Number;
  if (TViewingDefinition* viewing = ViewingOf(entry); viewing && !viewed.empty())
    viewing->ReadDefinitionViewing(filer, viewed);
  else entry.ReadDefinition(filer);
  if (entry.Number != number) throw EReadError();
}

// The unique name GetTemplateName answers, without a copy for the list's own
// entry classes: the name lists compare it at every step.
std::string_view UniqueName(TFormInformationAbstract* entry, std::string& copy) {
  if (typeid(*entry) == typeid(TStoredForm)) return static_cast<TStoredForm*>(entry)->TemplateNameView();
  if (typeid(*entry) == typeid(TFormInformation)) return static_cast<TFormInformation*>(entry)->TemplateName.View();
  if (typeid(*entry) == typeid(TTutorialSection)) return static_cast<TTutorialSection*>(entry)->Name.View();
  copy = entry->GetTemplateName();
  return copy;
}

// The class a read of the entry's stored bytes one by one makes: a form
// read where it lies is a form definition.
const std::type_info& ReadBackClass(const TFormInformationAbstract& entry) {
  if (typeid(entry) == typeid(TStoredForm)) return typeid(TFormInformation);
  return typeid(entry);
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

void TFormInformationList::FreeAll() {
  TSortedOnIntegerCollection::FreeAll();
  block_.reset();
  blockBytes_ = 0;
  index_.Reset();
  fields_.clear();
  made_.clear();
  viewedBytes_ = {};
  viewedModule_.reset();
}

TSortedCollection::Key TFormInformationList::KeyOf(void* item) { return &AsEntry(item)->Number; }

TFormInformationAbstract* TFormInformationList::CreateEntry(std::int32_t number, std::uint8_t kind) {
  if (number > TFieldInformation::kLastFormNumber) return new TFieldInformation();
  if (kind == kFormKindInterviewSection) return new TTutorialSection();
  return new TFormInformation();
}

void TFormInformationList::FreeItem(void* item) {
  if (InBlock(item)) {
    static_cast<TObject*>(item)->~TObject();
    return;
  }
  TSortedOnIntegerCollection::FreeItem(item);
}

bool TFormInformationList::InBlock(const void* item) const {
  if (!block_) return false;
  const auto at = reinterpret_cast<std::uintptr_t>(item);
  const auto start = reinterpret_cast<std::uintptr_t>(block_.get());
  return at >= start && at - start < blockBytes_;
}

std::span<const std::uint8_t> TFormInformationList::ViewableBytes(TKBFiler& filer) {
  // Definitions left unread need bytes that outlive them: a resource's,
  // kept loaded by its module. The list keeps one module; a load from
  // another reads whole.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!resource || (viewedModule_ && viewedModule_ != resource->Module())) return {};
  viewedModule_ = resource->Module();
  return resource->Bytes();
}

void TFormInformationList::Load(TKBFiler& filer) {
  const int32_t count = filer.ReadInt32();
  if (count <= 0) return;
  if (count > filer.Remaining() / kMinFormEntrySize) throw EReadError();
  ReadEntries(filer, count, ViewableBytes(filer));
}

void TFormInformationList::LoadInOneBlock(TKBFiler& filer, std::uint32_t forms, std::uint32_t sections) {
  if (Count() != 0 || FieldDefinitionCount() != 0) throw EReadError();
  const int32_t count = filer.ReadInt32();
  if (count < 0 || static_cast<std::uint64_t>(count) != std::uint64_t{forms} + sections ||
      count > filer.Remaining() / kMinFormEntrySize)
    throw EReadError();
  // The forms are read where they lie: the list keeps the module.
  const std::span<const std::uint8_t> viewed = ViewableBytes(filer);
  if (viewed.empty()) throw EReadError();
  // Forms first, then sections: both sizes keep every place aligned for
  // either class, and new[] aligns the block for the strictest.
  static_assert(sizeof(TStoredForm) % alignof(TTutorialSection) == 0);
  static_assert(alignof(TStoredForm) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                alignof(TTutorialSection) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  block_.reset();
  blockBytes_ = std::size_t{forms} * sizeof(TStoredForm) + std::size_t{sections} * sizeof(TTutorialSection);
  block_.reset(new std::byte[blockBytes_]);  // each place is constructed before use
  std::byte* nextForm = block_.get();
  std::byte* nextSection = block_.get() + std::size_t{forms} * sizeof(TStoredForm);
  std::uint32_t formsLeft = forms;
  std::uint32_t sectionsLeft = sections;
  SetCapacity(count);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t number = filer.ReadInt32();
    if (number > TFieldInformation::kLastFormNumber || (i > 0 && number <= Entry(i - 1)->Number)) throw EReadError();
    const uint8_t kind = filer.ReadUInt8();
    TFormInformationAbstract* entry = nullptr;
    if (kind == kFormKindInterviewSection) {
      if (sectionsLeft == 0) throw EReadError();
      --sectionsLeft;
      entry = new (nextSection) TTutorialSection();
      nextSection += sizeof(TTutorialSection);
    } else {
      if (formsLeft == 0) throw EReadError();
      --formsLeft;
      auto* form = new (nextForm) TStoredForm();
      form->List = this;
      entry = form;
      nextForm += sizeof(TStoredForm);
    }
    entry->Number = number;
    entry->Kind = kind;
    try {
      if (kind == kFormKindInterviewSection) ReadEntryBody(*entry, filer, viewed);
      else static_cast<TStoredForm*>(entry)->ReadViewing(filer, viewed);
    } catch (...) {
      entry->~TFormInformationAbstract();
      throw;
    }
    InsertAt(i, ObjectItem(entry));
  }
}

void TFormInformationList::LoadIndexed(TKBFiler& filer, TKBFiler* index, std::uint32_t places) {
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  auto* stored = index ? dynamic_cast<TResourceStream*>(index->Stream()) : nullptr;
  const int64_t start = filer.Position();
  if (!resource || !stored || FieldDefinitionCount() != 0 || (viewedModule_ && viewedModule_ != resource->Module()) ||
      stored->Module() != resource->Module() || start < 0 ||
      !index_.Take(stored->Bytes(), resource->Bytes(), static_cast<std::size_t>(start), places))
    return Load(filer);
  viewedModule_ = resource->Module();
  viewedBytes_ = resource->Bytes();
  filer.SetPosition(static_cast<int32_t>(index_.ListEnd()));
}

std::optional<std::uint32_t> TFormInformationList::StoredCaptionPlace(std::int32_t index) const {
  if (!index_.Taken()) return std::nullopt;
  return index_.CaptionPlace(static_cast<std::uint32_t>(index));
}

void TFormInformationList::LeaveIndex() {
  if (!index_.Taken()) return;
  // Kept places are read without a further check: every one is checked
  // before any is kept, so a refused one leaves the list as it was.
  for (std::uint32_t i = 0; i < index_.Count(); ++i) index_.CheckEntry(i);
  fields_.reserve(index_.Count());
  for (std::uint32_t i = 0; i < index_.Count(); ++i) fields_.push_back({index_.Number(i), index_.Stored(i)});
  index_.Reset();
}

void TFormInformationList::ReadEntries(TKBFiler& filer, int32_t count, std::span<const std::uint8_t> viewedBytes) {
  // The list keeps the places of one resource's field definitions; those of
  // another are made whole. Places are 32-bit.
  const bool keepPlaces = !viewedBytes.empty() && viewedBytes.size() < kMade &&
                          (viewedBytes_.empty() ||
                           (viewedBytes_.data() == viewedBytes.data() && viewedBytes_.size() == viewedBytes.size()));
  // Room at once (Load checked the count against the bytes left), not
  // thousands of small steps that each copy the whole list: for the entries
  // when all are made, else for the field definitions' places at the first.
  const int64_t wanted = int64_t{Count()} + count;
  if (!keepPlaces && wanted > Capacity()) SetCapacity(static_cast<int32_t>(std::min<int64_t>(wanted, kMaxCount)));
  for (int32_t i = 0; i < count; ++i) {
    const int32_t number = filer.ReadInt32();
    if (keepPlaces && number > TFieldInformation::kLastFormNumber) {
      if (fields_.size() == fields_.capacity()) fields_.reserve(fields_.size() + static_cast<std::size_t>(count - i));
      KeepStoredField(filer, number, viewedBytes);
      continue;
    }
    // Forms among kept places: the collection grows by doubling, at first
    // to the entries left up to kFirstFormRoom (a language index holds only
    // forms and sections; a dictionary's entries are field definitions).
    if (Count() == Capacity())
      SetCapacity(static_cast<int32_t>(
          std::min<int64_t>(std::max<int64_t>(int64_t{Capacity()} * 2, std::min<int64_t>(count - i, kFirstFormRoom)),
                            int64_t{Count()} + count - i)));
    const uint8_t kind = filer.ReadUInt8();
    std::unique_ptr<TFormInformationAbstract> entry(CreateEntry(number, kind));
    entry->Number = number;
    entry->Kind = kind;
    ReadEntryBody(*entry, filer, viewedBytes);
    Add(entry.release());
  }
}

void TFormInformationList::KeepStoredField(TKBFiler& filer, std::int32_t number,
                                           std::span<const std::uint8_t> viewedBytes) {
  const int64_t kindAt = filer.Position();
  if (kindAt < 0 || static_cast<std::size_t>(kindAt) >= viewedBytes.size()) throw EReadError();
  const std::size_t stored = TFieldInformation::StoredBytes(viewedBytes.subspan(static_cast<std::size_t>(kindAt) + 1));
  filer.SetPosition(static_cast<int32_t>(kindAt + 1 + static_cast<int64_t>(stored)));
  viewedBytes_ = viewedBytes;
  InsertField({number, static_cast<std::uint32_t>(kindAt)});  // a number present keeps its first definition
}

bool TFormInformationList::InsertField(FieldPlace place) {
  LeaveIndex();
  // Stored lists come in Number order: a definition above the last one goes
  // to the end without a search.
  if (fields_.empty() || fields_.back().Number < place.Number) {
    fields_.push_back(place);
    return true;
  }
  const auto at = std::lower_bound(fields_.begin(), fields_.end(), place.Number,
                                   [](const FieldPlace& field, std::int32_t number) { return field.Number < number; });
  if (at != fields_.end() && at->Number == place.Number) return false;
  fields_.insert(at, place);
  return true;
}

TFieldInformation* TFormInformationList::AddField(std::unique_ptr<TFieldInformation> field) {
  const std::int32_t number = field->Number;
  if (!InsertField({number, kMade})) return FieldDefinition(FieldDefinitionIndex(number));
  TFieldInformation* added = field.get();
  made_[number] = std::move(field);
  return added;
}

std::int32_t TFormInformationList::FieldDefinitionIndex(std::int32_t number) const {
  if (index_.Taken()) {
    std::uint32_t low = 0;
    std::uint32_t high = index_.Count();
    while (low < high) {
      const std::uint32_t middle = low + (high - low) / 2;
      if (index_.Number(middle) < number) low = middle + 1;
      else high = middle;
    }
    return low < index_.Count() && index_.Number(low) == number ? static_cast<std::int32_t>(low) : -1;
  }
  const auto at = std::lower_bound(fields_.begin(), fields_.end(), number,
                                   [](const FieldPlace& field, std::int32_t key) { return field.Number < key; });
  return at != fields_.end() && at->Number == number ? static_cast<std::int32_t>(at - fields_.begin()) : -1;
}

std::int32_t TFormInformationList::FieldDefinitionHelpContext(std::int32_t index) const {
  const FieldPlace field = CheckedPlaceOf(index);
  if (auto found = made_.find(field.Number); found != made_.end()) return found->second->HelpContext;
  return TFieldInformation::StoredHelpContext(viewedBytes_.subspan(field.Stored + 1));
}

TFieldInformation* TFormInformationList::FieldDefinition(std::int32_t index) {
  const FieldPlace field = CheckedPlaceOf(index);
  if (auto found = made_.find(field.Number); found != made_.end()) return found->second.get();
  // The stored bytes were checked when the list was loaded, or just now.
  auto made = std::make_unique<TFieldInformation>();
  made->Number = field.Number;
  made->Kind = viewedBytes_[field.Stored];
  made->ReadInPlace(viewedBytes_.subspan(field.Stored + 1));
  TFieldInformation* definition = made.get();
  made_.emplace(field.Number, std::move(made));
  if (linker_) linker_->Link(*definition);
  return definition;
}

void TFormInformationList::SetLinker(TFieldDefinitionLinker* linker) {
  linker_ = linker;
  if (!linker_) return;
  // In Number order: linking one may look at the others.
  std::vector<TFieldInformation*> made;
  made.reserve(made_.size());
  for (const auto& [number, field] : made_) made.push_back(field.get());
  std::sort(made.begin(), made.end(), [](const auto* a, const auto* b) { return a->Number < b->Number; });
  for (TFieldInformation* field : made) linker_->Link(*field);
}

void TFormInformationList::Save(TKBFiler& filer, Entries entries) {
  // The collection's entries, then the field definitions: Number order.
  std::vector<TFormInformationAbstract*> saved;
  for (int32_t i = 0; i < Count(); ++i) {
    if (Selected(Entry(i), entries)) saved.push_back(Entry(i));
  }
  if (entries != Entries::Forms) {
    for (int32_t i = 0; i < FieldDefinitionCount(); ++i) saved.push_back(FieldDefinition(i));
  }
  filer.WriteInt32(static_cast<int32_t>(saved.size()));
  for (TFormInformationAbstract* entry : saved) {
    // The reader picks the class by number and kind byte; an entry that
    // would come back as another class would misread everything after it.
    const std::unique_ptr<TFormInformationAbstract> probe(CreateEntry(entry->Number, entry->Kind));
    const TFormInformationAbstract& readBackAs = *probe;
    if (typeid(readBackAs) != ReadBackClass(*entry)) {
      throw EWriteError("Definition " + std::to_string(entry->Number) + " cannot be stored with kind " +
                        std::to_string(entry->Kind));
    }
    filer.WriteInt32(entry->Number);
    filer.WriteUInt8(entry->Kind);
    entry->WriteDefinition(filer);
  }
}

TFormInformationAbstract* TFormInformationList::Add(TFormInformationAbstract* entry) {
  std::unique_ptr<TFormInformationAbstract> owned(entry);
  if (entry->Number > TFieldInformation::kLastFormNumber && typeid(*entry) == typeid(TFieldInformation))
    return AddField(std::unique_ptr<TFieldInformation>(static_cast<TFieldInformation*>(owned.release())));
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
  if (auto* form = dynamic_cast<TFormInformation*>(entry)) form->List = this;
  return entry;
}

TFormInformationAbstract* TFormInformationList::Find(std::int32_t number) {
  if (number > TFieldInformation::kLastFormNumber) {
    if (const std::int32_t index = FieldDefinitionIndex(number); index >= 0) return FieldDefinition(index);
  }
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
    TFormInformationAbstract* entry = Entry(i);
    if (typeid(*entry) == typeid(TStoredForm)) static_cast<TStoredForm*>(entry)->ReadSettings(iniFile, section);
    else if (auto* form = dynamic_cast<TFormInformation*>(entry)) form->ReadSettings(iniFile, section);
  }
}

void TFormInformationList::WriteSettings(TCustomIniFile& iniFile, const std::string& section) {
  for (int32_t i = 0; i < Count(); ++i) {
    TFormInformationAbstract* entry = Entry(i);
    if (typeid(*entry) == typeid(TStoredForm)) static_cast<TStoredForm*>(entry)->WriteSettings(iniFile, section);
    else if (auto* form = dynamic_cast<TFormInformation*>(entry)) form->WriteSettings(iniFile, section);
  }
}

// ---- TShortNameList ----

TShortNameList::TShortNameList() { SetOwnership(kOwnsNothing); }

int TShortNameList::Compare(Key key1, Key key2) {
  TFormInformationAbstract* a = AsEntry(key1);
  TFormInformationAbstract* b = AsEntry(key2);
  const int byName = SignOf(platform::cp1252::CompareText(a->ShortNameView(), b->ShortNameView()));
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
  std::string copy1;
  std::string copy2;
  return SignOf(platform::cp1252::CompareText(UniqueName(AsEntry(key1), copy1), UniqueName(AsEntry(key2), copy2)));
}

TFormInformationAbstract* TUniqueNameList::Entry(std::int32_t index) const { return AsEntry(At(index)); }

TFormInformationAbstract* TUniqueNameList::Find(const std::string& name) {
  int32_t low = 0;
  int32_t high = Count() - 1;
  while (low <= high) {
    const int32_t mid = low + (high - low) / 2;
    std::string copy;
    const int c = platform::cp1252::CompareText(UniqueName(Entry(mid), copy), name);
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
