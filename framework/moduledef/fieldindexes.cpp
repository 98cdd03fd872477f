#include "framework/moduledef/fieldindexes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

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

TSortedCollection::Key TLineInformationList::KeyOf(void* item) { return &AsDictionaryItem(item)->LineKey; }

TFieldDictionaryItem* TLineInformationList::Find(const TFieldKey& key) {
  int32_t index = 0;
  return Search(&key, index) ? Item(index) : nullptr;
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

// Fills an empty line index that allows duplicates in one sort, in the
// order inserting the items one by one would give: by line key, and among
// equal keys the later item first.
void AddLines(TLineInformationList& lines, std::vector<TFieldDictionaryItem*> items) {
  if (lines.Count() != 0 || lines.Duplicates() != kDuplicatesAllow) {
    for (TFieldDictionaryItem* item : items) lines.Insert(item);
    return;
  }
  // Each key's order number taken once: the sort compares thousands of keys.
  std::vector<std::pair<std::uint64_t, TFieldDictionaryItem*>> keyed;
  keyed.reserve(items.size());
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    keyed.emplace_back(FieldKeyOrder((*item)->LineKey), *item);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  lines.SetCapacity(static_cast<std::int32_t>(keyed.size()));
  for (const auto& entry : keyed) lines.InsertAt(lines.Count(), entry.second);
}

}  // namespace

void IndexDictionary(TFieldDictionary& dictionary, TLineInformationList* lines, TCT23InformationList* ct23,
                     TAliasCollection* aliases) {
  // An item read in place is built only when an index takes it: its block
  // and alias are read from the stored bytes to decide.
  std::vector<TFieldDictionaryItem*> boxed;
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
    if (!boxes && !numbered && !named) continue;
    if (!item) item = dictionary.ItemAtPlace(place);
    if (boxes) boxed.push_back(item);
    if (numbered) ct23->Insert(item);
    if (named) aliases->Insert(item);
  }
  if (lines) AddLines(*lines, std::move(boxed));
}
