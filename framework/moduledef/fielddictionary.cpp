/*
 * Holds the dictionary's items either as nodes of the hash table or as bytes viewed in a loaded
 * resource, and answers look-ups from both. Load chooses the form: a resource is read in place
 * through a stored index or by one walk and a sort, while other streams fill the table. Look-ups
 * go through FindStored first and then the table's Search, and items added later live in the table
 * beside the stored ones. A stored item becomes an object only in BuildStored; from then on the
 * object, which callers may change, stands in for its bytes, in Save too.
 */
#include "framework/moduledef/fielddictionary.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "framework/filer.h"
#include "framework/littleendian.h"
#include "framework/moduledef/resourceattached.h"
#include "framework/moduledef/xref.h"
#include "framework/storedcursor.h"

namespace {

// Lays the reference out as Form in bytes 0-1, Copy in 2, Row in 3-4, Field in 5-6 and Kind in 7.
// These eight bytes are both the stored form and the key, so a change here changes the file format
// and the key order alike.
void PackQReference(const TQReference& ref, std::uint8_t* bytes) {
  StoreLittleEndian(ref.Form, bytes);
  bytes[2] = ref.Copy;
  StoreLittleEndian(ref.Row, bytes + 3);
  StoreLittleEndian(ref.Field, bytes + 5);
  bytes[7] = ref.Kind;
}

// The reference's bytes read as one little-endian signed 64-bit value.
std::int64_t QReferenceValue(const TQReference& ref) {
  // Kind lands in the highest byte and weighs most in the order, then Field. With the other
  // members zero, Form 1 gives 1 and Field 1 gives 2 to the power 40; a Kind of 128 or more makes
  // the value negative.
  std::uint8_t bytes[kQReferenceSize];
  PackQReference(ref, bytes);
  return LoadLittleEndian<std::int64_t>(bytes);
}

// The table passes keys as untyped pointers, so each key given to Hash, Compare or Search must
// point to a TQReference.
const TQReference& AsRef(TKBHashTable::Key key) { return *static_cast<const TQReference*>(key); }

// Items are constructed in their nodes as soon as the nodes are handed out,
// so every used node of a block holds an item to destroy.
std::unique_ptr<TNodeAllocator> NewItemAllocator() {
  auto allocator = std::make_unique<TNodeAllocator>(static_cast<int32_t>(sizeof(TFieldDictionaryItem)));
  // The allocator deals in raw nodes, so without this call the strings and vectors inside the
  // items would never release their memory.
  allocator->OnFreeBlock = [](void* firstNode, int32_t nodesUsed) {
    auto* items = static_cast<TFieldDictionaryItem*>(firstNode);
    for (int32_t i = 0; i < nodesUsed; ++i) items[i].~TFieldDictionaryItem();
  };
  return allocator;
}

}  // namespace

std::size_t TDictionaryTailView::LinkCount() const { return Links.size() / kXRefSize; }

// The index is not checked and must be below LinkCount. Link 2 starts at byte 10, with Kind there,
// Form in 11-12 and Field in 13-14.
TXRef TDictionaryTailView::LinkAt(std::size_t index) const {
  const std::uint8_t* bytes = Links.data() + index * kXRefSize;
  TXRef link;
  link.Kind = bytes[0];
  link.Form = LoadLittleEndian<std::int16_t>(bytes + 1);
  link.Field = LoadLittleEndian<std::int16_t>(bytes + 3);
  return link;
}

// The order of the reads is the stored format, since each one starts where the last ended. The
// views point into the given bytes and last no longer than they do. Bytes tells WalkStored where
// the next item starts and lets CheckStored compare lengths; a tail of empty lists and texts takes
// 12.
TDictionaryTailView ParseDictionaryTail(std::span<const std::uint8_t> bytes) {
  TStoredCursor cursor(bytes);
  TDictionaryTailView view;
  view.Links = cursor.ShortList(kXRefSize);
  view.QRefs = cursor.ShortList(kQReferenceSize);
  view.Alias = cursor.Text();
  view.PlugInName = cursor.Text();
  view.Description = cursor.Text();
  view.FormatText = cursor.Text();
  view.EditMask = cursor.Text();
  view.Bytes = cursor.Used();
  return view;
}

// The offsets must agree with UnpackDictionaryBlock and with the Stored readers below, which fetch
// single fields without unpacking. Members after the block, such as Links and Alias, are not
// touched.
void PackDictionaryBlock(const TFieldDictionaryItem& item, std::uint8_t (&bytes)[kDictionaryBlockBytes]) {
  PackQReference(item.Field, bytes);
  bytes[8] = item.ValueKind;
  bytes[9] = item.DisplayFlags;
  StoreLittleEndian(item.CT23Number, bytes + 10);
  bytes[14] = item.Decimals;
  bytes[15] = item.Attribute15;
  bytes[16] = item.Attribute16;
  bytes[17] = item.EntryKind;
  bytes[18] = item.FieldFlags;
  // Form fills bytes 19-20 and the code the six bytes 21-26, which leaves 27 for the caption
  // index.
  StoreLittleEndian(item.LineKey.Form, bytes + 19);
  std::memcpy(bytes + 21, item.LineKey.Code, sizeof item.LineKey.Code);
  bytes[27] = item.LineCaptionIndex;
  StoreLittleEndian(item.CategoryMask, bytes + 28);
}

void UnpackDictionaryBlock(const std::uint8_t (&bytes)[kDictionaryBlockBytes], TFieldDictionaryItem& item) {
  item.Field = UnpackQReference8(bytes);
  item.ValueKind = bytes[8];
  item.DisplayFlags = bytes[9];
  item.CT23Number = LoadLittleEndian<std::int32_t>(bytes + 10);
  item.Decimals = bytes[14];
  item.Attribute15 = bytes[15];
  item.Attribute16 = bytes[16];
  item.EntryKind = bytes[17];
  item.FieldFlags = bytes[18];
  item.LineKey.Form = LoadLittleEndian<std::int16_t>(bytes + 19);
  std::memcpy(item.LineKey.Code, bytes + 21, sizeof item.LineKey.Code);
  item.LineCaptionIndex = bytes[27];
  item.CategoryMask = LoadLittleEndian<std::int32_t>(bytes + 28);
}

// Copies first because UnpackDictionaryBlock takes an array of exactly 32 bytes; a shorter span
// would be read past its end.
void UnpackStoredBlock(std::span<const std::uint8_t> storedItem, TFieldDictionaryItem& item) {
  std::uint8_t block[kDictionaryBlockBytes];
  std::memcpy(block, storedItem.data(), sizeof block);
  UnpackDictionaryBlock(block, item);
}

std::int32_t StoredCT23Number(std::span<const std::uint8_t> storedItem) {
  return LoadLittleEndian<std::int32_t>(storedItem.data() + 10);
}

std::uint8_t StoredValueKind(std::span<const std::uint8_t> storedItem) { return storedItem[8]; }

// Byte 21 is the first of the code, so this is HasBoxCode asked of the stored bytes.
bool StoredHasBoxCode(std::span<const std::uint8_t> storedItem) { return storedItem[21] != '\0'; }

TFieldKey StoredLineKey(std::span<const std::uint8_t> storedItem) {
  TFieldKey key;
  key.Form = LoadLittleEndian<std::int16_t>(storedItem.data() + 19);
  std::memcpy(key.Code, storedItem.data() + 21, sizeof key.Code);
  return key;
}

TFieldDictionary::TFieldDictionary() : TKBHashTable(kRequestedSize) { AttachAllocator(NewItemAllocator()); }

int32_t TFieldDictionary::Hash(Key key) { return static_cast<int32_t>(QReferenceValue(AsRef(key)) % Size()); }

// Compares rather than subtracts, as the difference of two 64-bit keys can overflow and would not
// fit an int. SortStoredKeys orders stored items by the same value.
int TFieldDictionary::Compare(Key key1, Key key2) {
  const std::int64_t a = QReferenceValue(AsRef(key1));
  const std::int64_t b = QReferenceValue(AsRef(key2));
  return a < b ? -1 : a > b ? 1 : 0;
}

// The key is the item's own Field, not a copy, so Field must not change while the item is in the
// table, or its slot would no longer match its hash.
TKBHashTable::Key TFieldDictionary::KeyOf(void* item) { return &static_cast<TFieldDictionaryItem*>(item)->Field; }

void TFieldDictionary::Load(TKBFiler& filer) {
  // Reading in place needs bytes that outlive the dictionary's use: a
  // resource's, kept loaded by its module. Any other stream, or a second
  // load, reads whole into the table.
  auto* resource = dynamic_cast<TResourceStream*>(filer.Stream());
  if (!resource || IsStored() || TKBHashTable::Count() != 0) return TKBHashTable::Load(filer);
  viewedModule_ = resource->Module();
  viewedBytes_ = resource->Bytes();
  try {
    LoadStored(filer);
  } catch (...) {
    // Drops whatever a failed read had noted, so that IsStored is false again and no half-read
    // place can be looked up.
    ResetStored();
    throw;
  }
}

// An index that is null or comes from another kind of stream offers nothing, and the load goes on
// without one.
void TFieldDictionary::LoadIndexed(TKBFiler& filer, TKBFiler* index) {
  if (auto* resource = index ? dynamic_cast<TResourceStream*>(index->Stream()) : nullptr) {
    indexModule_ = resource->Module();
    offeredIndex_ = resource->Bytes();
  }
  // The offer lasts for this load; the module stays only with an index taken.
  struct Withdraw {
    TFieldDictionary& dictionary;
    // Runs when Load throws as well, so a failed load leaves no offer behind for a later one.
    ~Withdraw() {
      dictionary.offeredIndex_ = {};
      if (!dictionary.index_.Taken()) dictionary.indexModule_.reset();
    }
  } withdraw{*this};
  Load(filer);
}

void TFieldDictionary::LoadStored(TKBFiler& filer) {
  const int32_t storedSize = filer.ReadInt32();
  const int32_t count = filer.ReadInt32();
  // As the table's own load refuses them.
  if (count < 0 || count > filer.Remaining()) throw EReadError();
  // A size above the table's present one must be in proportion to the count: 100 items allow at
  // most 1,424. The 64-bit product keeps a large count from overflowing.
  if (storedSize > Size() && int64_t{storedSize} > int64_t{count} * 4 + 1024) throw EReadError();
  const int64_t start = filer.Position();
  // Item starts are kept as 32-bit offsets into the resource, so a larger resource, or a position
  // past its end, is refused before any offset is made.
  if (start < 0 || static_cast<std::uint64_t>(start) > viewedBytes_.size() ||
      viewedBytes_.size() > std::numeric_limits<std::uint32_t>::max())
    throw EReadError();
  const auto first = static_cast<std::size_t>(start);
  // Zero can only mean that no index was taken, because a taken one ends at least one whole item
  // after the first.
  std::size_t end = TakeIndex(first, static_cast<std::uint32_t>(count));
  if (end == 0) {
    end = WalkStored(first, static_cast<std::uint32_t>(count));
    SortStoredKeys();
  }
  storedSize_ = storedSize;
  // With no items nothing counts as stored, so the dictionary becomes an ordinary empty table of
  // the stored size.
  if (!IsStored()) SetSize(storedSize);
  // The items were read around the filer, which still stands at the first one; moving it lets the
  // caller read what follows the dictionary.
  filer.SetPosition(static_cast<int32_t>(end));
}

std::size_t TFieldDictionary::TakeIndex(std::size_t first, std::uint32_t count) {
  // The test for zero comes first because the check of the last item below would otherwise wrap
  // count - 1 round to 4,294,967,295.
  if (count == 0 || offeredIndex_.empty() || !index_.Take(offeredIndex_, count, viewedBytes_.size() - first)) return 0;
  // The start, the count and the checked bits are set before CheckStored runs, since it finds the
  // item through StoredStart and marks it in checked_.
  firstStart_ = first;
  storedCount_ = count;
  checked_.assign(count, false);
  // The last item ends where the table does: what follows is read from
  // there. An index whose starts do not say so, or whose last item is not
  // the one it holds, is not taken.
  try {
    CheckStored(count - 1);
  } catch (const EReadError&) {
    // Undoes the taking, so that WalkStored starts from a dictionary with nothing stored and
    // StoredStart reads storedStarts_ again.
    index_.Reset();
    storedCount_ = 0;
    checked_ = {};
    return 0;
  }
  return StoredStart(count);
}

// Each item's length is known only after its tail is parsed, so the starts are found one after
// another. From 8, an item with empty lists and texts takes 32 + 12 bytes and the next starts at
// 52 - 8 + 8 - 8 = 44 + 8 = 52.
std::size_t TFieldDictionary::WalkStored(std::size_t first, std::uint32_t count) {
  std::size_t offset = first;
  if (count > 0) storedStarts_.reserve(std::size_t{count} + 1);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The offset never passes the end, as ParseDictionaryTail raises when the bytes left cannot
    // hold the tail, so this subtraction does not wrap.
    if (viewedBytes_.size() - offset < kDictionaryBlockBytes) throw EReadError();
    const TDictionaryTailView tail = ParseDictionaryTail(viewedBytes_.subspan(offset + kDictionaryBlockBytes));
    storedStarts_.push_back(static_cast<std::uint32_t>(offset));
    offset += kDictionaryBlockBytes + tail.Bytes;
  }
  // One start more than there are items, so that the last item's length, like the others', is the
  // next start less its own.
  if (count > 0) storedStarts_.push_back(static_cast<std::uint32_t>(offset));
  storedCount_ = count;
  return offset;
}

// Builds the table that FindStored searches when there is no index. Stored keys 30, 10, 20 become
// the pairs (10, 1), (20, 2), (30, 0), which keep each item's stored place.
void TFieldDictionary::SortStoredKeys() {
  byKey_.resize(StoredCount());
  for (std::uint32_t i = 0; i < byKey_.size(); ++i)
    byKey_[i] = {LoadLittleEndian<std::int64_t>(viewedBytes_.data() + storedStarts_[i]), i};
  // Sorting puts equal keys side by side, so comparing neighbours is enough to find a duplicate.
  std::sort(byKey_.begin(), byKey_.end(), [](const KeyedIndex& a, const KeyedIndex& b) { return a.Key < b.Key; });
  // Two items of one key: the table refuses the second as Insert does.
  for (std::size_t i = 1; i < byKey_.size(); ++i)
    if (byKey_[i - 1].Key == byKey_[i].Key) throw EListError("Duplicate Object index");
}

// Index starts count from the first item, while storedStarts_ holds offsets into the resource:
// with the first item at 8, an index start of 44 means 52. The index may equal the stored count,
// which gives the end of the last item.
std::size_t TFieldDictionary::StoredStart(std::size_t index) const {
  if (!index_.Taken()) return storedStarts_[index];
  return firstStart_ + index_.ItemStart(static_cast<std::uint32_t>(index));
}

void TFieldDictionary::CheckStored(std::size_t index, const std::int64_t* foundKey) const {
  // Comes before any use of the starts, because the span below is only valid when they rise and
  // lie inside the bytes.
  if (!index_.ItemFits(static_cast<std::uint32_t>(index))) throw EReadError();
  const std::size_t start = StoredStart(index);
  const std::span<const std::uint8_t> bytes = viewedBytes_.subspan(start, StoredStart(index + 1) - start);
  const TDictionaryTailView tail = ParseDictionaryTail(bytes.subspan(kDictionaryBlockBytes));
  // The tail must fill the item exactly; spare bytes before the next start are refused just as
  // missing ones are.
  if (kDictionaryBlockBytes + tail.Bytes != bytes.size()) throw EReadError();
  const auto place = static_cast<std::uint32_t>(index);
  // Found by its key, the item must hold that key; the index holds each
  // key once, so the key then leads back to the place.
  const auto key = LoadLittleEndian<std::int64_t>(bytes.data());
  if (foundKey ? key != *foundKey : index_.FindPlace(key) != static_cast<std::int32_t>(place)) throw EReadError();
  // Each list must hold the item exactly when its bytes call for it. The alias test reads the
  // other way round: a present alias makes empty() false, so it raises when ListsAlias is false
  // too.
  if (StoredHasBoxCode(bytes) != index_.ListsLine(StoredLineKey(bytes), place) ||
      (StoredCT23Number(bytes) > 0) != index_.ListsCT23(place) || tail.Alias.empty() == index_.ListsAlias(place))
    throw EReadError();
  // Set only once every test has passed, so an item that fails is tested again, and raises again,
  // at its next read.
  checked_[index] = true;
}

// Returns the same object for a place on each call, so changes made through it are kept. A build
// that throws leaves a null entry in the map, which counts as not built, and the next call tries
// again.
TFieldDictionaryItem* TFieldDictionary::BuildStored(std::uint32_t index) {
  TFieldDictionaryItem*& built = builtStored_[index];
  if (built) return built;
  const std::span<const std::uint8_t> bytes = StoredBytesAtPlace(static_cast<std::int32_t>(index));
  const TDictionaryTailView tail = ParseDictionaryTail(bytes.subspan(kDictionaryBlockBytes));
  // Goes into the deque and not the table, so the table's count and slots do not change, and later
  // builds do not move it.
  TFieldDictionaryItem& item = built_.emplace_back();
  UnpackStoredBlock(bytes, item);
  item.Links.resize(tail.LinkCount());
  for (std::size_t i = 0; i < item.Links.size(); ++i) item.Links[i] = tail.LinkAt(i);
  item.QRefs.resize(tail.QRefs.size() / kQReferenceSize);
  for (std::size_t i = 0; i < item.QRefs.size(); ++i)
    item.QRefs[i] = UnpackQReference8(tail.QRefs.data() + i * kQReferenceSize);
  // Assigning a view to a string copies the text, so the built item no longer depends on the
  // resource's bytes.
  item.Alias = tail.Alias;
  item.PlugInName = tail.PlugInName;
  item.Description = tail.Description;
  item.FormatText = tail.FormatText;
  item.EditMask = tail.EditMask;
  built = &item;
  return &item;
}

// Forgets the stored items but leaves built_ and viewedModule_ to Clear. The last look-up must go
// too, since its place belongs to the items being dropped.
void TFieldDictionary::ResetStored() {
  storedCount_ = 0;
  firstStart_ = 0;
  checked_ = {};
  lastLookUp_ = {};
  storedStarts_ = {};
  builtStored_ = {};
  byKey_ = {};
  // The index is emptied before its module is let go, as it reads from bytes that the module
  // holds.
  index_.Reset();
  indexModule_.reset();
  viewedBytes_ = {};
}

// Reads in the order WriteItem writes, which is also the order ParseDictionaryTail expects; the
// three must change together.
void* TFieldDictionary::ReadItem(TKBFiler& filer) {
  // A node that a failed read leaves half filled stays with the allocator,
  // which destroys it with the table.
  TFieldDictionaryItem* item = NewItem();
  std::uint8_t block[kDictionaryBlockBytes];
  filer.Read(block, sizeof block);
  UnpackDictionaryBlock(block, *item);
  ReadXRefs(filer, item->Links);
  ReadQRefs(filer, item->QRefs);
  item->Alias = filer.ReadString();
  item->PlugInName = filer.ReadString();
  item->Description = filer.ReadString();
  item->FormatText = filer.ReadString();
  item->EditMask = filer.ReadString();
  return item;
}

void TFieldDictionary::WriteItem(TKBFiler& filer, void* item) {
  const TFieldDictionaryItem& entry = *static_cast<TFieldDictionaryItem*>(item);
  std::uint8_t block[kDictionaryBlockBytes];
  PackDictionaryBlock(entry, block);
  filer.Write(block, sizeof block);
  WriteXRefs(filer, entry.Links);
  WriteQRefs(filer, entry.QRefs);
  filer.WriteString(entry.Alias);
  filer.WriteString(entry.PlugInName);
  filer.WriteString(entry.Description);
  filer.WriteString(entry.FormatText);
  filer.WriteString(entry.EditMask);
}

void TFieldDictionary::Save(TKBFiler& filer) {
  if (!IsStored()) return TKBHashTable::Save(filer);
  // The stored items as they lie, then any added since.
  filer.WriteInt32(storedSize_);
  filer.WriteInt32(Count());
  for (std::int32_t place = 0; place < Places(); ++place) {
    // A built item is written from its members, because callers may have changed it; the others
    // are copied byte for byte. An empty table slot gives neither an item nor bytes and writes
    // nothing.
    if (const TFieldDictionaryItem* item = BuiltItemAtPlace(place)) {
      WriteItem(filer, const_cast<TFieldDictionaryItem*>(item));
    } else if (const std::span<const std::uint8_t> bytes = UnbuiltBytesAtPlace(place); !bytes.empty()) {
      filer.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
  }
}

// Pointers, links and text views handed out earlier are invalid afterwards. The module is released
// last, once nothing views its bytes.
void TFieldDictionary::Clear() {
  TKBHashTable::Clear();
  AttachAllocator(NewItemAllocator());
  ResetStored();
  built_.clear();
  viewedModule_.reset();
}

// The allocator destroys the item with its block whether or not it was inserted, so callers must
// not delete it.
TFieldDictionaryItem* TFieldDictionary::NewItem() { return new (AllocNode()) TFieldDictionaryItem(); }

void TFieldDictionary::Insert(TFieldDictionaryItem* item) {
  // The table knows nothing of items read in place, so their keys are checked here before it is
  // asked.
  if (item && FindStored(item->Field) >= 0) throw EListError("Duplicate Object index");
  TKBHashTable::Insert(item);
}

std::int32_t TFieldDictionary::FindStored(const TQReference& field) const {
  if (!IsStored()) return -1;
  const std::int64_t key = QReferenceValue(field);
  if (index_.Taken()) {
    // Also answers for a key that was not found, with -1. Stored places do not move, so only
    // ResetStored has to clear this.
    if (lastLookUp_.Made && lastLookUp_.Key == key) return lastLookUp_.Place;
    // The place found must hold the key: the index's order is the
    // compiler's, and only what a look-up finds is checked.
    const std::int32_t place = index_.FindPlace(key);
    if (place >= 0) {
      const auto found = static_cast<std::size_t>(place);
      // A checked item is still compared with the key, since the index might lead a second,
      // different key to the same place.
      if (!checked_[found]) CheckStored(found, &key);
      else if (LoadLittleEndian<std::int64_t>(viewedBytes_.data() + StoredStart(found)) != key) throw EReadError();
    }
    // Reached only when the checks pass, so a look-up that raised is not remembered as an answer.
    lastLookUp_ = {key, place, true};
    return place;
  }
  const auto found = std::lower_bound(byKey_.begin(), byKey_.end(), key,
                                      [](const KeyedIndex& entry, std::int64_t k) { return entry.Key < k; });
  // The search gives the first key not below the one sought, which may be another: among 10, 20
  // and 30, looking for 25 stops at 30 and must yield -1.
  return found != byKey_.end() && found->Key == key ? static_cast<std::int32_t>(found->Index) : -1;
}

TFieldDictionaryItem* TFieldDictionary::Find(const TQReference& field) {
  if (const std::int32_t stored = FindStored(field); stored >= 0)
    return BuildStored(static_cast<std::uint32_t>(stored));
  int32_t slot = 0;
  return Search(&field, slot) ? ItemAt(slot) : nullptr;
}

std::optional<std::uint8_t> TFieldDictionary::FindValueKind(const TQReference& field) {
  if (const std::int32_t stored = FindStored(field); stored >= 0) {
    // A built item is the one callers read and may have changed.
    if (const TFieldDictionaryItem* built = BuiltStored(static_cast<std::size_t>(stored))) return built->ValueKind;
    return StoredValueKind(StoredBytesAtPlace(stored));
  }
  int32_t slot = 0;
  if (!Search(&field, slot)) return std::nullopt;
  return ItemAt(slot)->ValueKind;
}

// Links taken from stored bytes go on reading those bytes, so a caller holding them does not see
// changes made to the item if it is built later.
std::optional<TFieldLinks> TFieldDictionary::FindLinks(const TQReference& field) {
  if (const std::int32_t stored = FindStored(field); stored >= 0) {
    if (const TFieldDictionaryItem* built = BuiltStored(static_cast<std::size_t>(stored))) {
      return TFieldLinks(built->Links);
    }
    // The links lead the item's tail, which was read whole when the item
    // was checked.
    return TFieldLinks(TStoredCursor(StoredBytesAtPlace(stored).subspan(kDictionaryBlockBytes)).ShortList(kXRefSize));
  }
  int32_t slot = 0;
  if (!Search(&field, slot)) return std::nullopt;
  return TFieldLinks(ItemAt(slot)->Links);
}

std::optional<std::string_view> TFieldDictionary::FindFormatText(const TQReference& field) {
  if (const std::int32_t stored = FindStored(field); stored >= 0) {
    if (const TFieldDictionaryItem* built = BuiltStored(static_cast<std::size_t>(stored))) return built->FormatText;
    // The tail is a temporary, but its FormatText points into the resource, so the view returned
    // outlives it.
    return ParseDictionaryTail(StoredBytesAtPlace(stored).subspan(kDictionaryBlockBytes)).FormatText;
  }
  int32_t slot = 0;
  if (!Search(&field, slot)) return std::nullopt;
  return std::string_view(ItemAt(slot)->FormatText);
}

// Never builds, and gives null both for a place not asked for yet and for one whose build failed.
TFieldDictionaryItem* TFieldDictionary::BuiltStored(std::size_t index) const {
  // Walks over every place ask before any item is built.
  if (builtStored_.empty()) return nullptr;
  const auto found = builtStored_.find(static_cast<std::uint32_t>(index));
  return found != builtStored_.end() ? found->second : nullptr;
}

TFieldDictionaryItem* TFieldDictionary::ItemAt(int32_t slot) const { return LoadedItemAt(slot); }

// With 300 stored items and an empty table there are 300 places; once an item is inserted, every
// slot of the table counts as well.
int32_t TFieldDictionary::Places() const {
  // A table that holds nothing adds no places: its slots are not walked.
  const int32_t slots = TKBHashTable::Count() != 0 ? Size() : 0;
  return static_cast<int32_t>(StoredCount()) + slots;
}

TFieldDictionaryItem* TFieldDictionary::ItemAtPlace(int32_t place) {
  if (const auto stored = static_cast<std::size_t>(place); stored < StoredCount())
    return BuildStored(static_cast<std::uint32_t>(place));
  // Places past the stored items are table slots shifted by their number: with 300 stored, place
  // 305 is slot 5.
  return ItemAt(place - static_cast<int32_t>(StoredCount()));
}

TFieldDictionaryItem* TFieldDictionary::BuiltItemAtPlace(int32_t place) const {
  if (const auto stored = static_cast<std::size_t>(place); stored < StoredCount()) return BuiltStored(stored);
  return ItemAt(place - static_cast<int32_t>(StoredCount()));
}

std::span<const std::uint8_t> TFieldDictionary::StoredBytesAtPlace(int32_t place) const {
  if (place < 0 || static_cast<std::size_t>(place) >= StoredCount()) return {};
  const auto index = static_cast<std::size_t>(place);
  // Only an index needs this check at first read; without one, WalkStored has already parsed each
  // item at load.
  if (index_.Taken() && !checked_[index]) CheckStored(index);
  const std::size_t start = StoredStart(index);
  return viewedBytes_.subspan(start, StoredStart(index + 1) - start);
}

std::int64_t TFieldDictionary::KeyValue(const TQReference& field) { return QReferenceValue(field); }

// Gives nothing for a built item, so that a walk reads the object, which may have changed, and not
// its old bytes.
std::span<const std::uint8_t> TFieldDictionary::UnbuiltBytesAtPlace(int32_t place) const {
  if (place < 0 || static_cast<std::size_t>(place) >= StoredCount() || BuiltStored(static_cast<std::size_t>(place)))
    return {};
  return StoredBytesAtPlace(place);
}
