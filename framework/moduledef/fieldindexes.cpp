#include "framework/moduledef/fieldindexes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/collection.h"
#include "framework/filer.h"
#include "platform/cp1252.h"

namespace {

TFieldDictionaryItem* AsDictionaryItem(void* item) { return static_cast<TFieldDictionaryItem*>(item); }

const std::string& AsText(const void* key) { return *static_cast<const std::string*>(key); }

}  // namespace

// ---- TAliasCollection ----

TAliasCollection::TAliasCollection() : TKBHashTable(kRequestedSize) { SetOwnership(kOwnsNothing); }

int TAliasCollection::Compare(Key key1, Key key2) {
  using platform::cp1252::FoldAccentsUpper;
  const int c = platform::cp1252::CompareText(platform::cp1252::FoldAccentsUpper(AsText(key1)),
                                              platform::cp1252::FoldAccentsUpper(AsText(key2)));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int32_t TAliasCollection::Hash(Key key) { return HashUpperCase(platform::cp1252::FoldAccentsUpper(AsText(key))); }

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
  // A placed key from a stored index must be its item's own.
  const auto& placed = *static_cast<const TPlacedLineKey*>(item);
  if (!(StoredLineKey(dictionary_->StoredBytesAtPlace(placed.Place)) == placed.LineKey)) throw EReadError();
  return dictionary_->ItemAtPlace(placed.Place);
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

// Fills the indexes from the dictionary's stored index: the line index as
// placed keys in the stored line order (each checked against its item as
// the list hands it out), the CT23 and alias indexes item by item in
// ascending place order, as the walk over every item would.
void IndexFromStored(const TDictionaryIndex& index, TFieldDictionary& dictionary, TLineInformationList* lines,
                     TCT23InformationList* ct23, TAliasCollection* aliases) {
  // The lists are walked here anyway: their order is checked on the way.
  index.CheckLists();
  if (lines) {
    std::vector<TPlacedLineKey> ordered(index.LineCount());
    for (std::uint32_t i = 0; i < ordered.size(); ++i)
      ordered[i] = {index.LineKey(i), static_cast<std::int32_t>(index.LinePlace(i))};
    lines->AssignPlaces(dictionary, std::move(ordered));
  }
  constexpr std::uint32_t kNone = UINT32_MAX;
  const std::uint32_t numbered = ct23 ? index.CT23Count() : 0, named = aliases ? index.AliasCount() : 0;
  for (std::uint32_t c = 0, a = 0; c < numbered || a < named;) {
    const std::uint32_t ct23Place = c < numbered ? index.CT23Place(c) : kNone;
    const std::uint32_t aliasPlace = a < named ? index.AliasPlace(a) : kNone;
    const std::uint32_t place = std::min(ct23Place, aliasPlace);
    TFieldDictionaryItem* item = dictionary.ItemAtPlace(static_cast<std::int32_t>(place));
    if ((ct23Place == place && item->CT23Number <= 0) || (aliasPlace == place && item->Alias.empty()))
      throw EReadError();
    std::int32_t found = 0;
    const bool first = aliasPlace == place && !aliases->Search(&item->Alias, found);
    if (ct23Place == place) {
      ++c;
      ct23->Insert(item);
    }
    if (aliasPlace == place) ++a;
    if (first) aliases->Insert(item);
  }
}

}  // namespace

void IndexDictionary(TFieldDictionary& dictionary, TLineInformationList* lines, TCT23InformationList* ct23,
                     TAliasCollection* aliases) {
  // A stored index serves an empty line index that allows duplicates, as
  // the language set and the resolver keep theirs.
  if (const TDictionaryIndex* index = dictionary.StoredIndex();
      index && (!lines || (lines->Count() == 0 && lines->Duplicates() == kDuplicatesAllow)))
    return IndexFromStored(*index, dictionary, lines, ct23, aliases);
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
      UnpackStoredBlock(bytes, stored);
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

TDictionaryOrders ComputeDictionaryOrders(TFieldDictionary& dictionary) {
  TDictionaryOrders orders;
  std::vector<TPlacedLineKey> boxed;
  // Each item written as the dictionary stores it, to learn where it ends.
  TKBFiler written(std::make_unique<TMemoryStream>());
  orders.Starts.push_back(0);
  std::uint32_t stored = 0;
  for (std::int32_t place = 0; place < dictionary.Places(); ++place) {
    TFieldDictionaryItem* item = dictionary.ItemAtPlace(place);
    if (!item) continue;
    dictionary.WriteItem(written, item);
    orders.Starts.push_back(static_cast<std::uint32_t>(written.Position()));
    orders.ByKey.push_back({TFieldDictionary::KeyValue(item->Field), stored});
    if (item->HasBoxCode()) boxed.push_back({item->LineKey, static_cast<std::int32_t>(stored)});
    if (item->CT23Number > 0) orders.CT23.push_back(stored);
    if (!item->Alias.empty()) orders.Aliases.push_back(stored);
    ++stored;
  }
  std::sort(
      orders.ByKey.begin(), orders.ByKey.end(),
      [](const TDictionaryOrders::KeyedPlace& a, const TDictionaryOrders::KeyedPlace& b) { return a.Key < b.Key; });
  for (const TPlacedLineKey& line : InLineOrder(boxed))
    orders.Lines.push_back({line.LineKey, static_cast<std::uint32_t>(line.Place)});
  return orders;
}
