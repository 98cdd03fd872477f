/*
 * Answers text lookups in a string list from hash tables instead of by scanning. The first lookup
 * by line or by name builds that index; from then on the edits overridden here keep a valid index
 * in step and skip one not yet built. Entries pair an upper-cased key with a line's position, so
 * edits must find an entry by both key and position, because several lines may share a key.
 */
#include "base/hashedstrings.h"

#include <bit>

#include "platform/cp1252.h"

// ---- TStringHash ----

TStringHash::TStringHash(std::size_t bucketCount) : buckets_(bucketCount == 0 ? 1 : bucketCount, nullptr) {}

TStringHash::~TStringHash() { Clear(); }

// "AB" hashes to 65 after the first byte, then to 260 xor 66, which is 326; with 256 buckets that
// is bucket 70.
std::uint32_t TStringHash::HashOf(const std::string& key) {
  std::uint32_t hash = 0;
  for (const char c : key) hash = std::rotl(hash, 2) ^ static_cast<unsigned char>(c);
  return hash;
}

void TStringHash::Add(const std::string& key, std::int32_t value) {
  // A reference to the bucket's head, so the assignment below links the new item in front of the
  // older ones.
  Item*& head = buckets_[HashOf(key) % buckets_.size()];
  head = new Item{key, value, head};
}

void TStringHash::Clear() {
  for (Item*& head : buckets_) {
    while (head) {
      Item* next = head->next;
      delete head;
      head = next;
    }
  }
}

// Returns the pointer that leads to the item, whether the bucket head or the previous item's next,
// so callers can unlink it without tracking a predecessor. When the key is absent, it points to
// the null at the chain's end.
TStringHash::Item** TStringHash::Slot(const std::string& key) const {
  Item** slot = const_cast<Item**>(&buckets_[HashOf(key) % buckets_.size()]);
  while (*slot && (*slot)->key != key) slot = &(*slot)->next;
  return slot;
}

TStringHash::Item** TStringHash::SlotOfItem(const std::string& key, std::int32_t value) const {
  Item** slot = const_cast<Item**>(&buckets_[HashOf(key) % buckets_.size()]);
  while (*slot && ((*slot)->key != key || (*slot)->value != value)) slot = &(*slot)->next;
  return slot;
}

void TStringHash::Remove(const std::string& key) {
  Item** slot = Slot(key);
  if (Item* item = *slot) {
    *slot = item->next;
    delete item;
  }
}

bool TStringHash::Modify(const std::string& key, std::int32_t value) {
  Item* item = *Slot(key);
  if (item) item->value = value;
  return item != nullptr;
}

std::int32_t TStringHash::ValueOf(const std::string& key) const {
  const Item* item = *Slot(key);
  return item ? item->value : -1;
}

bool TStringHash::Find(const std::string& key) const { return *Slot(key) != nullptr; }

void TStringHash::RemoveItem(const std::string& key, std::int32_t value) {
  Item** slot = SlotOfItem(key, value);
  if (Item* item = *slot) {
    *slot = item->next;
    delete item;
  }
}

void TStringHash::ModifyItem(const std::string& key, std::int32_t oldValue, std::int32_t newValue) {
  if (Item* item = *SlotOfItem(key, oldValue)) item->value = newValue;
}

// ---- THashedStringList ----

namespace {
constexpr std::size_t kBuckets = 256;
}

THashedStringList::THashedStringList() = default;
THashedStringList::~THashedStringList() = default;

std::string THashedStringList::ValueKey(const std::string& line) { return platform::cp1252::UpperCase(line); }

bool THashedStringList::NameKey(const std::string& line, std::string& key) {
  const auto equals = line.find('=');
  // Key stays untouched without "="; a line such as "=x" does have a name, the empty one, and is
  // indexed.
  if (equals == std::string::npos) return false;
  key = platform::cp1252::UpperCase(std::string_view(line).substr(0, equals));
  return true;
}

void THashedStringList::BuildValueHash() const {
  if (valueHashValid_) return;
  if (!valueHash_) valueHash_ = std::make_unique<TStringHash>(kBuckets);
  valueHash_->Clear();
  // Ascending order puts the highest position of a repeated line in front of its key's other
  // items, so that is the one found after a build.
  for (int i = 0; i < Count(); ++i) valueHash_->Add(ValueKey(Strings(i)), i);
  valueHashValid_ = true;
}

void THashedStringList::BuildNameHash() const {
  if (nameHashValid_) return;
  if (!nameHash_) nameHash_ = std::make_unique<TStringHash>(kBuckets);
  nameHash_->Clear();
  std::string key;
  for (int i = 0; i < Count(); ++i)
    if (NameKey(Strings(i), key)) nameHash_->Add(key, i);
  nameHashValid_ = true;
}

int THashedStringList::AddObject(const std::string& text, void* object) {
  const int index = TStringList::AddObject(text, object);
  // The base class decides the position, so its result is what gets indexed.
  if (valueHashValid_) valueHash_->Add(ValueKey(text), index);
  std::string key;
  if (nameHashValid_ && NameKey(text, key)) nameHash_->Add(key, index);
  return index;
}

void THashedStringList::Put(int index, const std::string& text) {
  // Taken before the base class overwrites the line, since the old text is needed to find its
  // entries.
  const std::string old = Strings(index);
  TStringList::Put(index, text);
  if (valueHashValid_) {
    const std::string oldKey = ValueKey(old), newKey = ValueKey(text);
    // A change of case alone keeps the key, so the entry can stay.
    if (oldKey != newKey) {
      valueHash_->RemoveItem(oldKey, index);
      valueHash_->Add(newKey, index);
    }
  }
  if (nameHashValid_) {
    std::string oldKey, newKey;
    const bool hadName = NameKey(old, oldKey), hasName = NameKey(text, newKey);
    if (hadName != hasName || oldKey != newKey) {
      if (hadName) nameHash_->RemoveItem(oldKey, index);
      if (hasName) nameHash_->Add(newKey, index);
    }
  }
}

void THashedStringList::Delete(int index) {
  TStringList::Delete(index);
  // Every later line moved down by one: rebuild the indexes that were in use.
  const bool rebuildValues = valueHashValid_, rebuildNames = nameHashValid_;
  // Cleared first, as the build methods return at once while their flag is set.
  valueHashValid_ = nameHashValid_ = false;
  if (rebuildValues) BuildValueHash();
  if (rebuildNames) BuildNameHash();
}

void THashedStringList::Clear() {
  TStringList::Clear();
  // The valid flags can stay as they are: an emptied index matches an empty list.
  if (valueHash_) valueHash_->Clear();
  if (nameHash_) nameHash_->Clear();
}

void THashedStringList::Exchange(int index1, int index2) {
  const std::string line1 = Strings(index1), line2 = Strings(index2);
  TStringList::Exchange(index1, index2);
  if (index1 == index2) return;
  // Move the two lines' entries to their new positions. A parking value keeps
  // the first move from being confused with the second line's entry when the
  // two lines share a key.
  constexpr std::int32_t kParked = -2;
  if (valueHashValid_) {
    const std::string key1 = ValueKey(line1), key2 = ValueKey(line2);
    // With "a" at 0 and "A" at 1, the entries for key "A" go from 0 to -2, from 1 to 0, then from
    // -2 to 1.
    valueHash_->ModifyItem(key1, index1, kParked);
    valueHash_->ModifyItem(key2, index2, index1);
    valueHash_->ModifyItem(key1, kParked, index2);
  }
  if (nameHashValid_) {
    std::string key1, key2;
    const bool has1 = NameKey(line1, key1), has2 = NameKey(line2, key2);
    if (has1) nameHash_->ModifyItem(key1, index1, kParked);
    if (has2) nameHash_->ModifyItem(key2, index2, index1);
    if (has1) nameHash_->ModifyItem(key1, kParked, index2);
  }
}

int THashedStringList::IndexOf(const std::string& text) const {
  BuildValueHash();
  return valueHash_->ValueOf(ValueKey(text));
}

int THashedStringList::IndexOfName(const std::string& name) const {
  BuildNameHash();
  return nameHash_->ValueOf(platform::cp1252::UpperCase(name));
}
