#include "framework/moduledef/fieldindexes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "framework/collection.h"
#include "platform/cp1252.h"

namespace {

TFieldDictionaryItem* AsDictionaryItem(void* item) { return static_cast<TFieldDictionaryItem*>(item); }

const std::string& AsText(const void* key) { return *static_cast<const std::string*>(key); }

}  // namespace

// ---- TAliasCollection ----

TAliasCollection::TAliasCollection() : TKBHashTable(kRequestedSize) { SetOwnership(kOwnsNothing); }

int TAliasCollection::Compare(Key key1, Key key2) {
  using platform::cp1252::FoldAccentsUpper;
  const int c = platform::cp1252::CompareText(FoldAccentsUpper(AsText(key1)), FoldAccentsUpper(AsText(key2)));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int32_t TAliasCollection::Hash(Key key) {
  return HashUpperCase(platform::cp1252::FoldAccentsUpper(AsText(key)));
}

TKBHashTable::Key TAliasCollection::KeyOf(void* item) { return &AsDictionaryItem(item)->Alias; }

TFieldDictionaryItem* TAliasCollection::Find(const std::string& alias) {
  int32_t slot = 0;
  return Search(&alias, slot) ? AsDictionaryItem(At(slot)) : nullptr;
}

// ---- TLineInformationList ----

TLineInformationList::TLineInformationList() { SetOwnership(kOwnsNothing); }

int TLineInformationList::Compare(Key key1, Key key2) {
  return CompareFieldKeys(*static_cast<const TFieldKey*>(key1), *static_cast<const TFieldKey*>(key2));
}

TSortedCollection::Key TLineInformationList::KeyOf(void* item) {
  // A placed key starts with its line key.
  if (dictionary_) return &static_cast<const TPlacedLineKey*>(item)->LineKey;
  return &AsDictionaryItem(item)->LineKey;
}

int32_t TLineInformationList::Insert(void* item) {
  BuildPlaces();
  return TSortedCollection::Insert(item);
}

TFieldDictionaryItem* TLineInformationList::Item(int32_t index) const {
  void* item = At(index);
  if (!dictionary_ || !item) return AsDictionaryItem(item);
  return dictionary_->ItemAtPlace(static_cast<const TPlacedLineKey*>(item)->Place);
}

TFieldDictionaryItem* TLineInformationList::Find(const TFieldKey& key) {
  int32_t index = 0;
  return Search(&key, index) ? Item(index) : nullptr;
}

void TLineInformationList::AssignPlaces(TFieldDictionary& dictionary, std::vector<TPlacedLineKey> keys) {
  if (Count() != 0) throw EListError("Line index not empty");
  placed_ = std::move(keys);
  dictionary_ = &dictionary;
  SetCapacity(static_cast<std::int32_t>(placed_.size()));
  for (TPlacedLineKey& key : placed_) InsertAt(Count(), &key);
}

void TLineInformationList::BuildPlaces() {
  if (!dictionary_) return;
  for (int32_t i = 0; i < Count(); ++i) PutAt(i, Item(i));
  dictionary_ = nullptr;
  placed_ = {};
}

// ---- TCT23InformationList ----

int TCT23InformationList::Compare(Key key1, Key key2) {
  const std::int32_t a = *static_cast<const std::int32_t*>(key1);
  const std::int32_t b = *static_cast<const std::int32_t*>(key2);
  return a < b ? -1 : a > b ? 1 : 0;
}

TSortedCollection::Key TCT23InformationList::KeyOf(void* item) { return &AsDictionaryItem(item)->CT23Number; }

TFieldDictionaryItem* TCT23InformationList::Find(std::int32_t ct23Number) {
  int32_t index = 0;
  return Search(&ct23Number, index) ? Item(index) : nullptr;
}

namespace {

// The items of these places in the order inserting them one by one into a
// line index that allows duplicates would give: by line key, and among
// equal keys the later place first. Each key's order number is taken once:
// the sort compares thousands of keys.
std::vector<TPlacedLineKey> InLineOrder(const std::vector<TPlacedLineKey>& places) {
  std::vector<std::pair<std::uint64_t, const TPlacedLineKey*>> keyed;
  keyed.reserve(places.size());
  for (auto place = places.rbegin(); place != places.rend(); ++place)
    keyed.emplace_back(FieldKeyOrder(place->LineKey), &*place);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TPlacedLineKey> ordered;
  ordered.reserve(keyed.size());
  for (const auto& entry : keyed) ordered.push_back(*entry.second);
  return ordered;
}

// Fills the line index with the boxed places: as placed keys when it is
// empty, allows duplicates and the places cannot move (a table's slots move
// when it grows), else item by item in the same order.
void AddLines(TLineInformationList& lines, TFieldDictionary& dictionary, const std::vector<TPlacedLineKey>& boxed) {
  if (lines.Count() != 0 || lines.Duplicates() != kDuplicatesAllow) {
    for (const TPlacedLineKey& place : boxed) lines.Insert(dictionary.ItemAtPlace(place.Place));
    return;
  }
  std::vector<TPlacedLineKey> ordered = InLineOrder(boxed);
  if (dictionary.OnlyStoredPlaces()) return lines.AssignPlaces(dictionary, std::move(ordered));
  lines.SetCapacity(static_cast<std::int32_t>(ordered.size()));
  for (const TPlacedLineKey& place : ordered) lines.InsertAt(lines.Count(), dictionary.ItemAtPlace(place.Place));
}

}  // namespace

void IndexDictionary(TFieldDictionary& dictionary, TLineInformationList* lines, TCT23InformationList* ct23,
                     TAliasCollection* aliases) {
  // An item read in place is built only when an index takes it: its block
  // and alias are read from the stored bytes to decide. The line index
  // keeps places, so its items are built when it hands them out.
  std::vector<TPlacedLineKey> boxed;
  TFieldDictionaryItem stored;
  for (std::int32_t place = 0; place < dictionary.Places(); ++place) {
    TFieldDictionaryItem* item = dictionary.BuiltItemAtPlace(place);
    const TFieldDictionaryItem* keys = item;
    if (!item) {
      const std::span<const std::uint8_t> bytes = dictionary.UnbuiltBytesAtPlace(place);
      if (bytes.empty()) continue;
      std::uint8_t block[kDictionaryBlockBytes];
      std::memcpy(block, bytes.data(), sizeof block);
      UnpackDictionaryBlock(block, stored);
      stored.Alias = ParseDictionaryTail(bytes.subspan(kDictionaryBlockBytes)).Alias;
      keys = &stored;
    }
    std::int32_t index = 0;
    const bool boxes = lines && keys->HasBoxCode();
    const bool numbered = ct23 && keys->CT23Number > 0;
    const bool named = aliases && !keys->Alias.empty() && !aliases->Search(&keys->Alias, index);
    if (boxes) boxed.push_back({keys->LineKey, place});
    if (!numbered && !named) continue;
    if (!item) item = dictionary.ItemAtPlace(place);
    if (numbered) ct23->Insert(item);
    if (named) aliases->Insert(item);
  }
  if (lines) AddLines(*lines, dictionary, boxed);
}
