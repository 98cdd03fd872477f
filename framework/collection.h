// The owning pointer lists under every list of the data model and of the
// module definition, and the sorted lists keyed by Int32, Amount or text.
//
// Entries are untyped pointers. How an entry is freed follows Ownership:
//   1  objects: entered as TObject pointers (ObjectItem) and deleted;
//   2  plain records: allocated with NewRecord and released with DisposeRecord;
//   0  not owned.
// Ownership is the class's choice, made when the list is constructed. The
// stored form carries it too, but Load only checks the stored byte: a list
// never takes from outside bytes how its items are freed.
// A subclass that overrides FreeItem must call FreeAll() in its own
// destructor: by the time the base destructor runs, the override is gone.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/object.h"
#include "platform/exception.h"

class TKBFiler;

class FISCORA_EXPORT EListError : public Exception {
 public:
  using Exception::Exception;
};

enum : uint8_t { kOwnsNothing = 0, kOwnsObjects = 1, kOwnsRecords = 2 };
enum : uint8_t { kDuplicatesIgnore = 0, kDuplicatesAllow = 1, kDuplicatesError = 2 };

class TKBCollection : public TObject {
 public:
  static constexpr int32_t kMaxCount = 134217727;

  TKBCollection() = default;
  ~TKBCollection() override;

  virtual void FreeItem(void* item);
  // Reads one item; the base reads nothing and returns null.
  virtual void* ReadItem(TKBFiler& filer);
  // Writes one item; the base writes nothing.
  virtual void WriteItem(TKBFiler& filer, void* item);
  // Appends in the base; returns the item's index.
  virtual int32_t Insert(void* item);
  // Enters an item that the list owns from then on (an object by its
  // TObject pointer, a record from MakeRecord). When Insert raises, or
  // leaves the item out (a duplicate ignored), the item is freed.
  template <class T, class Deleter>
  int32_t Insert(std::unique_ptr<T, Deleter> item) {
    void* entry = nullptr;
    if constexpr (std::is_base_of_v<TObject, T>) {
      entry = ObjectItem(item.get());
    } else {
      entry = item.get();
    }
    const int32_t index = Insert(entry);
    if (index >= 0 && index < Count() && At(index) == entry) item.release();
    return index;
  }
  // Enters an owned item at index; when that raises, the item is freed.
  template <class T, class Deleter>
  void InsertAt(int32_t index, std::unique_ptr<T, Deleter> item) {
    if constexpr (std::is_base_of_v<TObject, T>) {
      InsertAt(index, ObjectItem(item.get()));
    } else {
      InsertAt(index, static_cast<void*>(item.get()));
    }
    item.release();
  }
  virtual void FreeAll();
  virtual int32_t IndexOf(void* item);
  // Reads the ownership byte, the count and the items. A stored ownership
  // other than the list's own is damage and raises EReadError before any
  // item is read; so does a count beyond the limit or the bytes left.
  virtual void Load(TKBFiler& filer);
  virtual void Save(TKBFiler& filer);

  uint8_t Ownership() const { return ownership_; }
  // For the list's class or its creator, before any item is entered.
  void SetOwnership(uint8_t ownership) { ownership_ = ownership; }
  int32_t Count() const { return count_; }
  // The entries stored room is kept for; below Count only while null
  // entries are left unstored (SetUnstoredCount).
  int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }

  // Inline: the sorted lists' searches call it at every step, so a stored
  // entry costs one check. An entry left unstored reads null.
  void* At(int32_t index) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(stored_)) return UnstoredAt(index);
    return items_[static_cast<std::size_t>(index)];
  }
  // Replaces an entry without freeing the old item.
  void PutAt(int32_t index, void* item);
  void InsertAt(int32_t index, void* item);
  // Removes an entry without freeing the item.
  void DeleteAt(int32_t index);
  void FreeAt(int32_t index);
  void Exchange(int32_t index1, int32_t index2);
  // Removes every null entry.
  void Pack();
  // Count and Capacity to 0; items are not freed here (a list whose class
  // owns its items overrides this to free them).
  virtual void Clear();
  void SetCapacity(int32_t capacity);
  // New entries are null; shrinking frees nothing.
  void SetCount(int32_t count);
  [[noreturn]] static void Error(int32_t index);

 protected:
  // Count and Capacity to 0 without freeing: what FreeAll ends with,
  // whatever Clear a subclass gives.
  void ForgetItems();
  // Reads the stored ownership byte for a subclass that reads its own list
  // header; raises EReadError when it is not the list's own.
  void ReadOwnership(TKBFiler& filer);
  // Makes an empty list one of Count null entries that are not stored: a
  // list of a module's thousand definitions of which a run reads a few
  // keeps no array of nulls. At reads them; any change stores them first.
  void SetUnstoredCount(int32_t count);

 private:
  void Grow();
  // Stores the null entries SetUnstoredCount left unstored.
  void StoreNulls() {
    if (stored_ == count_) return;
    items_.resize(std::max(items_.size(), static_cast<std::size_t>(count_)), nullptr);
    stored_ = count_;
  }
  // An entry At does not find stored: null below Count, else the list error.
  [[gnu::cold]] void* UnstoredAt(int32_t index) const;
  // Count changed with every entry stored.
  void SetStoredCount(int32_t count) { count_ = stored_ = count; }

  uint8_t ownership_ = kOwnsObjects;
  std::vector<void*> items_;  // size() is the capacity
  int32_t count_ = 0;
  // The entries stored in items_: Count, but none while SetUnstoredCount's
  // null entries are left unstored.
  int32_t stored_ = 0;
};

// Keys are reached through an opaque key pointer: the item itself unless
// KeyOf says otherwise. Compare gives <0, 0 or >0.
class TSortedCollection : public TKBCollection {
 public:
  using Key = const void*;

  uint8_t Duplicates() const { return duplicates_; }
  void SetDuplicates(uint8_t duplicates) { duplicates_ = duplicates; }

  using TKBCollection::Insert;
  int32_t Insert(void* item) override;
  int32_t IndexOf(void* item) override;
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;

  virtual int Compare(Key key1, Key key2) = 0;
  virtual Key KeyOf(void* item);
  // Binary search: true when found; index is the position of the equal entry
  // (with Duplicates 1 the first such), else where the key would go.
  virtual bool Search(Key key, int32_t& index);

  void Sort();

 private:
  void QuickSort(int32_t left, int32_t right);

  uint8_t duplicates_ = kDuplicatesIgnore;
};

// Int32 at the key pointer, signed ascending.
class TSortedOnIntegerCollection : public TSortedCollection {
 public:
  int Compare(Key key1, Key key2) override;
};

// Amount (signed 64-bit) at the key pointer, signed ascending.
class TSortedOnCurrencyCollection : public TSortedCollection {
 public:
  int Compare(Key key1, Key key2) override;
};

// A std::string at the key pointer, compared case-insensitively with the
// fixed Windows-1252 collation.
class TSortedOnStringCollection : public TSortedCollection {
 public:
  int Compare(Key key1, Key key2) override;
};

// The open record filers of a record container, keyed by the filer's Name
// and owning them (objects).
class TRecordCollection : public TSortedOnStringCollection {
 public:
  Key KeyOf(void* item) override;
};
