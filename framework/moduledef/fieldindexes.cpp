#include "framework/moduledef/fieldindexes.h"

#include <algorithm>
#include <cstdint>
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
  return Search(&alias, slot) ? AsDictionaryItem(At(slot))->Complete() : nullptr;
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
  // The keys are the items' blocks and aliases, read with every item: the
  // rest of an item stays unread until an index hands the item out.
  std::vector<TFieldDictionaryItem*> boxed;
  for (std::int32_t slot = 0; slot < dictionary.Size(); ++slot) {
    TFieldDictionaryItem* item = dictionary.LoadedItemAt(slot);
    if (!item) continue;
    if (lines && item->HasBoxCode()) boxed.push_back(item);
    if (ct23 && item->CT23Number > 0) ct23->Insert(item);
    std::int32_t index = 0;
    if (aliases && !item->Alias.empty() && !aliases->Search(aliases->KeyOf(item), index)) aliases->Insert(item);
  }
  if (lines) AddLines(*lines, std::move(boxed));
}
