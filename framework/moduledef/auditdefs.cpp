/*
 * Loads a module's audit definitions and finds them by number, by gateway error code or by gateway
 * error number. A load from a module resource into an empty collection only settles where each
 * definition lies, through a stored index or by one pass over the bytes; Items then builds a
 * record on first request and keeps it in read_, beside the list. The error collections hold
 * pointers to records that Items returned, so the audit collection must outlive them, and filling
 * either one reads every definition. The EDI element list at the end stands apart and is read
 * whole.
 */
#include "framework/moduledef/auditdefs.h"

#include <algorithm>
#include <limits>

#include "framework/filer.h"
#include "framework/moduledef/resourceattached.h"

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

// With loadingViews_ set, a definition is only measured and the list receives null. Otherwise the
// record is read whole; it stays in its owning pointer until the read succeeds, so a throwing Read
// leaks nothing.
void* TAuditCollection::ReadItem(TKBFiler& filer) {
  if (loadingViews_) return ReadItemView(filer);
  auto record = MakeRecord<TAuditRecord>();
  record->Read(filer);
  return record.release();
}

void* TAuditCollection::ReadItemView(TKBFiler& filer) {
  const int64_t start = filer.Position();
  // A subspan starting beyond the end is undefined behaviour, so the position is checked first. A
  // start equal to the size passes and hands StoredSize an empty span.
  if (start < 0 || static_cast<std::size_t>(start) > viewedBytes_.size()) throw EReadError();
  const std::size_t size = TAuditRecord::StoredSize(viewedBytes_.subspan(static_cast<std::size_t>(start)));
  // The base Load sets the capacity to the stored count once the first
  // definition has passed its check: the places take one allocation more.
  storedAt_.reserve(static_cast<std::size_t>(Capacity()));
  // The position in storedAt_ is the definition's number. The narrowing loses nothing, because
  // LoadIndexed sets up views only for resources whose size fits in 32 bits.
  storedAt_.push_back(static_cast<std::uint32_t>(start));
  // A definition at 120 that takes 45 bytes leaves the filer at 165, where the next one starts.
  filer.SetPosition(static_cast<int32_t>(start + static_cast<int64_t>(size)));
  return nullptr;
}

// Relies on LoadIndexed having established that the filer's stream is a TResourceStream and that
// the collection is empty; the static_cast below depends on the first.
bool TAuditCollection::TakeIndexed(TKBFiler& filer, TKBFiler* index) {
  if (index == nullptr) return false;
  auto* resource = static_cast<TResourceStream*>(filer.Stream());
  auto* indexResource = dynamic_cast<TResourceStream*>(index->Stream());
  // The index's bytes are kept by the module they lie in: the same one.
  if (indexResource == nullptr || indexResource->Module() != resource->Module()) return false;
  // The ownership byte and the Int32 count take 5 bytes, so a list at 200 has its first definition
  // at 205. On refusal the filer returns to 200, because the base Load reads both fields again.
  const int64_t listStart = filer.Position();
  ReadOwnership(filer);
  const int32_t count = filer.ReadInt32();
  const auto first = static_cast<std::size_t>(filer.Position());
  // The index is tried in a local, so a refused one leaves the members untouched. The count's sign
  // is tested before it is cast to unsigned.
  TAuditIndex taken;
  if (count <= 0 || count > kMaxCount ||
      !taken.Take(indexResource->Bytes(), first, static_cast<std::uint32_t>(count), resource->Bytes().size())) {
    filer.SetPosition(static_cast<int32_t>(listStart));
    return false;
  }
  // This must come before the assignments below, as it clears the same members.
  ForgetViews();
  viewedModule_ = resource->Module();
  viewedBytes_ = resource->Bytes();
  index_ = taken;
  SetUnstoredCount(count);
  // The end of the last definition is where a full read would have stopped, so whatever follows in
  // the stream reads the same either way.
  filer.SetPosition(static_cast<int32_t>(index_.End(index_.Count() - 1)));
  return true;
}

// The index must be below the stored count, which Items checks. Without a stored index the span
// runs on to the end of the resource, and the record's own fields decide where reading stops; with
// one it covers that definition alone.
std::span<const std::uint8_t> TAuditCollection::StoredDefinition(int32_t index) const {
  const auto number = static_cast<std::uint32_t>(index);
  if (!index_.Taken()) return viewedBytes_.subspan(storedAt_[number]);
  const std::span<const std::uint8_t> bytes =
      viewedBytes_.subspan(index_.Start(number), index_.End(number) - index_.Start(number));
  // Checked here, not at load: the stored fields must fill the bytes the
  // index gives the definition, exactly.
  if (TAuditRecord::StoredSize(bytes) != bytes.size()) throw EReadError();
  return bytes;
}

void TAuditCollection::WriteItem(TKBFiler& filer, void* item) { AsRecord(item)->Write(filer); }

void TAuditCollection::Load(TKBFiler& filer) { LoadIndexed(filer, nullptr); }

void TAuditCollection::LoadIndexed(TKBFiler& filer, TKBFiler* index) {
  CategoryCaptions->Load(filer);
  // Views need bytes that outlive the definitions: a resource's, kept loaded
  // by its module. Only an empty collection takes them, so that the places
  // noted are the definitions' numbers; any other load reads whole.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  const bool asViews =
      resource && Count() == 0 && resource->Bytes().size() <= std::numeric_limits<std::uint32_t>::max();
  if (!asViews) return TAuditCollectionAbstract::Load(filer);
  if (TakeIndexed(filer, index)) return;
  // ReadItemView appends to storedAt_, so places left from an earlier load would give the new
  // definitions wrong numbers.
  ForgetViews();
  viewedModule_ = resource->Module();
  viewedBytes_ = resource->Bytes();
  loadingViews_ = true;
  // The flag must be cleared on failure too; otherwise a later whole load would go through
  // ReadItemView and store nulls.
  try {
    TAuditCollectionAbstract::Load(filer);
  } catch (...) {
    loadingViews_ = false;
    throw;
  }
  loadingViews_ = false;
}

void TAuditCollection::Save(TKBFiler& filer) {
  // The base Save packs the list, which would drop unread (null) entries:
  // every definition is read and put in its place first.
  for (int32_t i = 0; i < Count(); ++i) Items(i);
  // Ownership passes from read_ to the list here, and the emptied pairs are then dropped. The loop
  // above has already raised the error of any unreadable definition, before a byte is written.
  for (auto& [number, record] : read_) PutAt(number, record.release());
  read_.clear();
  CategoryCaptions->Save(filer);
  TAuditCollectionAbstract::Save(filer);
}

// Records still held in read_ are destroyed as well, so pointers to them obtained from Items are
// invalid afterwards.
void TAuditCollection::FreeAll() {
  TAuditCollectionAbstract::FreeAll();
  ForgetViews();
}

// A record read on first use has only a null entry in the list, so read_ is searched first. After
// Save has moved the records, the base search finds them.
int32_t TAuditCollection::IndexOf(void* item) {
  for (const auto& [number, record] : read_) {
    if (record.get() == item) return number;
  }
  return TAuditCollectionAbstract::IndexOf(item);
}

// The module handle goes last, so that neither the index nor the byte span outlives the memory it
// points into.
void TAuditCollection::ForgetViews() {
  read_.clear();
  storedAt_.clear();
  index_.Reset();
  viewedBytes_ = {};
  viewedModule_.reset();
}

// At most one of the two sources is filled: a walked load of 900 definitions gives 900 places and
// an index count of 0, so stored is 900. A null entry at or beyond that number is returned as
// null.
TAuditRecord* TAuditCollection::Items(int32_t index) const {
  void* entry = At(index);
  const std::size_t stored = std::max<std::size_t>(storedAt_.size(), index_.Count());
  if (entry != nullptr || static_cast<std::size_t>(index) >= stored) return AsRecord(entry);
  // With 3, 8 and 20 already read, asking for 12 stops at 20, which does not match, so the new
  // record goes in before it and the order holds. Insertion moves the owning pointers, not the
  // records, so pointers returned earlier stay valid.
  auto place = std::lower_bound(read_.begin(), read_.end(), index,
                                [](const auto& read, std::int32_t number) { return read.first < number; });
  if (place != read_.end() && place->first == index) return place->second.get();
  // The load or StoredDefinition checked these bytes, so the read cannot run
  // past them.
  TKBFiler filer(std::make_unique<TResourceStream>(viewedModule_, StoredDefinition(index)));
  // The record joins read_ only after a complete read; if reading throws, nothing is kept and the
  // next call tries again.
  auto record = MakeRecord<TAuditRecord>();
  record->Read(filer);
  // Reading on first use changes no definition a caller sees, so it stays
  // const (read_ is mutable).
  return read_.emplace(place, index, std::move(record))->second.get();
}

std::string TAuditCollection::GetCategoryNames(std::int16_t bits) {
  std::string names;
  for (int i = 0; i < 16; ++i) {
    if ((static_cast<std::uint16_t>(bits) & (1u << i)) == 0) continue;
    const std::string caption = CategoryCaptions->GetString(i);
    // The slash depends on the text gathered so far: bits 0 and 2 with captions "A" and "C" give
    // "A/C", but if bit 0 has no caption the result is "C", without a leading slash.
    names = names.empty() ? caption : names + "/" + caption;
  }
  return names;
}

// ---- TAuditTabCollection ----

TAuditTabCollection::TAuditTabCollection() { SetOwnership(kOwnsRecords); }

// ---- TEDIErrorCollection ----

TEDIErrorCollection::TEDIErrorCollection() { SetOwnership(kOwnsNothing); }

// The key points into the record itself, so an EDICode must not change while its record is in this
// collection, or the order breaks.
TSortedCollection::Key TEDIErrorCollection::KeyOf(void* item) { return &AsRecord(item)->EDICode; }

// Adds to whatever is already held. Going through Items matters, because unread definitions have
// null entries in the list.
void TEDIErrorCollection::Build(const TAuditCollection& audits) {
  for (int32_t i = 0; i < audits.Count(); ++i) {
    TAuditRecord* record = audits.Items(i);
    if (!record->EDICode.empty()) Insert(record);
  }
}

TAuditRecord* TEDIErrorCollection::Search(const std::string& code) {
  int32_t index = 0;
  // The probe has to be a pointer to std::string, the type KeyOf returns.
  return Search(&code, index) ? AsRecord(At(index)) : nullptr;
}

// ---- TEFILEErrorCollection ----

TEFILEErrorCollection::TEFILEErrorCollection() { SetOwnership(kOwnsNothing); }

TSortedCollection::Key TEFILEErrorCollection::KeyOf(void* item) { return &AsRecord(item)->FilingErrorNumber; }

void TEFILEErrorCollection::Build(const TAuditCollection& audits) {
  for (int32_t i = 0; i < audits.Count(); ++i) {
    TAuditRecord* record = audits.Items(i);
    // Definitions numbered 0 or below are left out, so searching for such a number gives null.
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
  // The element number decides only within one group: (2, 9) comes before (2, 10), and both before
  // (3, 1).
  const int byGroup = CompareNumbers(a->GroupNumber, b->GroupNumber);
  return byGroup != 0 ? byGroup : CompareNumbers(a->ElementNumber, b->ElementNumber);
}

// Reads 2 + 2 + 20 = 24 bytes field by field, in the order WriteItem writes them.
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
  // Compare looks only at the two numbers, so the probe's Data can stay zero.
  TEDIElement probe;
  probe.GroupNumber = groupNumber;
  probe.ElementNumber = elementNumber;
  int32_t index = 0;
  return Search(&probe, index) ? Items(index) : nullptr;
}
