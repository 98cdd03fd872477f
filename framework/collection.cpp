/*
 * Keeps an ordered list of untyped item pointers, and a sorted variant searched by key. items_ is
 * as long as the capacity, while count_ tells how many entries there are; a collection may also
 * count null entries without storing them, so methods that move or replace entries call StoreNulls
 * first. Removing an entry and freeing its item are separate: FreeItem acts by ownership_, and
 * only FreeAll and FreeAt call it. In the sorted variant Search relies on the order that Insert
 * keeps and Sort restores.
 */
#include "framework/collection.h"

#include <algorithm>

#include "framework/filer.h"
#include "framework/recordfiler.h"
#include "platform/cp1252.h"

namespace {

template <class T>
int CompareValues(const void* key1, const void* key2) {
  T a = *static_cast<const T*>(key1);
  T b = *static_cast<const T*>(key2);
  return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// ---- TKBCollection ----

TKBCollection::~TKBCollection() { FreeAll(); }

void TKBCollection::FreeItem(void* item) {
  switch (ownership_) {
    case kOwnsObjects: delete static_cast<TObject*>(item); break;
    case kOwnsRecords: DisposeRecord(item); break;
    default: break;
  }
}

void* TKBCollection::ReadItem(TKBFiler&) { return nullptr; }

void TKBCollection::WriteItem(TKBFiler&, void*) {}

int32_t TKBCollection::Insert(void* item) {
  InsertAt(count_, item);
  return count_ - 1;
}

void TKBCollection::FreeAll() {
  // Entries left unstored are null: nothing to free.
  for (int32_t i = 0; i < stored_; ++i) FreeItem(items_[i]);
  ForgetItems();
}

int32_t TKBCollection::IndexOf(void* item) {
  StoreNulls();
  for (int32_t i = 0; i < count_; ++i) {
    if (items_[i] == item) return i;
  }
  return -1;
}

void TKBCollection::ReadOwnership(TKBFiler& filer) {
  // Taking the byte would let damage decide whether an item is deleted as
  // an object or released as a record: either way, a wild free.
  if (filer.ReadUInt8() != ownership_) throw EReadError();
}

void TKBCollection::Load(TKBFiler& filer) {
  ReadOwnership(filer);
  int32_t n = filer.ReadInt32();
  if (n <= 0) return;
  if (n > kMaxCount - count_) throw EReadError();
  for (int32_t i = 0; i < n; ++i) {
    int64_t before = i == 0 ? filer.Position() : 0;
    void* item = ReadItem(filer);
    if (i == 0) {
      // An item that takes stream bytes takes at least one, so a count the
      // rest of the stream cannot hold is damage: refuse it before reserving.
      if (filer.Position() > before && n - 1 > filer.Remaining()) {
        // The item goes in before the raise so that the collection can still release it.
        InsertAt(0, item);
        throw EReadError();
      }
      if (Capacity() - count_ < n) SetCapacity(count_ + n);
    }
    InsertAt(i, item);
  }
}

void TKBCollection::Save(TKBFiler& filer) {
  // Null entries are dropped from the collection itself, so that the count written next matches
  // the items that follow.
  Pack();
  filer.WriteUInt8(ownership_);
  filer.WriteInt32(count_);
  for (int32_t i = 0; i < count_; ++i) WriteItem(filer, items_[i]);
}

void TKBCollection::PutAt(int32_t index, void* item) {
  if (index < 0 || index >= count_) Error(index);
  StoreNulls();
  items_[index] = item;
}

void TKBCollection::Grow() {
  int32_t capacity = Capacity();
  // From empty, the capacity goes 4, 8, 16, 32, 48 and then on by 16, cut off at kMaxCount.
  int32_t delta = capacity > 8 ? 16 : capacity > 4 ? 8 : 4;
  if (capacity >= kMaxCount) Error(-1);
  SetCapacity(std::min(capacity + delta, kMaxCount));
}

void TKBCollection::InsertAt(int32_t index, void* item) {
  if (index < 0 || index > count_) Error(index);
  StoreNulls();
  if (count_ == Capacity()) Grow();
  std::copy_backward(items_.begin() + index, items_.begin() + count_, items_.begin() + count_ + 1);
  items_[index] = item;
  SetStoredCount(count_ + 1);
}

void TKBCollection::DeleteAt(int32_t index) {
  if (index < 0 || index >= count_) Error(index);
  StoreNulls();
  std::copy(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
  SetStoredCount(count_ - 1);
  items_[count_] = nullptr;
}

void TKBCollection::FreeAt(int32_t index) {
  void* item = At(index);
  FreeItem(item);
  DeleteAt(index);
}

void TKBCollection::Exchange(int32_t index1, int32_t index2) {
  if (index1 < 0 || index1 >= count_ || index2 < 0 || index2 >= count_) Error(index1);
  StoreNulls();
  std::swap(items_[index1], items_[index2]);
}

void TKBCollection::Pack() {
  StoreNulls();
  // Going down, each deletion moves only entries already looked at; going up, the second of two
  // adjacent nulls would be skipped.
  for (int32_t i = count_ - 1; i >= 0; --i) {
    if (items_[i] == nullptr) DeleteAt(i);
  }
}

// Forgets the items without freeing them, whatever the ownership; FreeAll is the one that frees.
void TKBCollection::Clear() { ForgetItems(); }

void TKBCollection::ForgetItems() {
  items_.clear();
  items_.shrink_to_fit();
  SetStoredCount(0);
}

void TKBCollection::SetCapacity(int32_t capacity) {
  if (capacity < count_ || capacity > kMaxCount) Error(-1);
  StoreNulls();
  items_.resize(static_cast<std::size_t>(capacity), nullptr);
}

void TKBCollection::SetCount(int32_t count) {
  if (count < 0 || count > kMaxCount) Error(-1);
  StoreNulls();
  if (count > Capacity()) SetCapacity(count);
  // Shrinking leaves old pointers in the spare places. Going from 5 entries to 3 and back to 5
  // must give two nulls, not the two dropped items.
  if (count > count_) std::fill(items_.begin() + count_, items_.begin() + count, nullptr);
  SetStoredCount(count);
}

void TKBCollection::SetUnstoredCount(int32_t count) {
  if (count_ != 0 || count < 0 || count > kMaxCount) Error(-1);
  // Room left from before may hold entries dropped by SetCount: none of
  // them may read through.
  ForgetItems();
  count_ = count;  // stored_ stays 0
}

void* TKBCollection::UnstoredAt(int32_t index) const {
  if (index < 0 || index >= count_) Error(index);
  return nullptr;
}

void TKBCollection::Error(int32_t index) {
  throw EListError(FormatMessage1("List index out of bounds (%d)", static_cast<long long>(index)));
}

// ---- TSortedCollection ----

TSortedCollection::Key TSortedCollection::KeyOf(void* item) { return item; }

// Binary search; the items must already be in Compare order. Index gets the match or, when there
// is none, the place where the key belongs. With duplicates allowed, a match does not end the
// search but moves high below it, so index ends on the first equal item: looking for 3 in 3, 3, 3,
// 5, mid is 1, then 0, and index is 0.
bool TSortedCollection::Search(Key key, int32_t& index) {
  bool found = false;
  int32_t low = 0;
  int32_t high = Count() - 1;
  while (low <= high) {
    int32_t mid = low + (high - low) / 2;
    int c = Compare(KeyOf(At(mid)), key);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        if (duplicates_ != kDuplicatesAllow) low = mid;
      }
    }
  }
  index = low;
  return found;
}

int32_t TSortedCollection::Insert(void* item) {
  int32_t index = 0;
  if (Search(KeyOf(item), index)) {
    // The new item is not taken in, so it remains with the caller.
    if (duplicates_ == kDuplicatesIgnore) return index;
    if (duplicates_ == kDuplicatesError) throw EListError("Duplicate Object index");
  }
  InsertAt(index, item);
  return index;
}

// Matches by key, where the base method compares pointers: the index may be that of another item
// with an equal key.
int32_t TSortedCollection::IndexOf(void* item) {
  int32_t index = 0;
  return Search(KeyOf(item), index) ? index : -1;
}

void TSortedCollection::Load(TKBFiler& filer) {
  duplicates_ = filer.ReadUInt8();
  TKBCollection::Load(filer);
}

void TSortedCollection::Save(TKBFiler& filer) {
  filer.WriteUInt8(duplicates_);
  TKBCollection::Save(filer);
}

void TSortedCollection::Sort() {
  if (Count() > 1) QuickSort(0, Count() - 1);
}

void TSortedCollection::QuickSort(int32_t left, int32_t right) {
  int32_t i = left;
  int32_t j = right;
  // The key is kept rather than the place, since Exchange may move the pivot item; it stays valid
  // because only item pointers are swapped.
  Key pivot = KeyOf(At(left + (right - left) / 2));
  do {
    while (Compare(KeyOf(At(i)), pivot) < 0) ++i;
    while (Compare(KeyOf(At(j)), pivot) > 0) --j;
    if (i <= j) {
      Exchange(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j) QuickSort(left, j);
  if (i < right) QuickSort(i, right);
}

// ---- the sorted kinds ----

int TSortedOnIntegerCollection::Compare(Key key1, Key key2) { return CompareValues<int32_t>(key1, key2); }

int TSortedOnCurrencyCollection::Compare(Key key1, Key key2) { return CompareValues<int64_t>(key1, key2); }

int TSortedOnStringCollection::Compare(Key key1, Key key2) {
  int c = platform::cp1252::CompareText(*static_cast<const std::string*>(key1), *static_cast<const std::string*>(key2));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The key is the address of the item's Name, not a copy, so changing the name of a listed item
// calls for a Sort before the next Search.
TSortedCollection::Key TRecordCollection::KeyOf(void* item) { return &ItemObject<TRecordFiler>(item)->Name(); }
