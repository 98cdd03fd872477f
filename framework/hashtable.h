// The framework's keyed store for large lookup tables: open addressing with
// linear probing over a prime number of slots, kept at most half full.
//
// Items are untyped pointers; a null slot is empty. Ownership follows the
// collections: 1 objects (entered as TObject pointers), 2 records made with
// NewRecord, 0 not owned. A subclass that overrides FreeItem must call
// Clear() in its own destructor: by the time the base destructor runs, the
// override is gone.
//
// The base key is a std::string at the key pointer (the item itself unless
// KeyOf says otherwise), hashed on its Windows-1252 upper case and compared
// without regard to case; TStringHashTable is the case-sensitive kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/collection.h"
#include "framework/nodeallocator.h"
#include "framework/object.h"

class TKBFiler;

class TKBHashTable : public TObject {
 public:
  using Key = const void*;

  static constexpr int32_t kMinSize = 11;

  explicit TKBHashTable(int32_t requestedSize);
  ~TKBHashTable() override;

  // <0, 0 or >0; only equality matters to the table.
  virtual int Compare(Key key1, Key key2);
  virtual void FreeItem(void* item);
  // Reads one item; the base reads nothing and returns null.
  virtual void* ReadItem(TKBFiler& filer);
  // Non-negative; the home slot is Hash modulo Size.
  virtual int32_t Hash(Key key);
  virtual Key KeyOf(void* item);
  // Writes one item; the base writes nothing.
  virtual void WriteItem(TKBFiler& filer, void* item);
  // Resizes to NextPrimeSize(n), at least 11 slots, and places the items again.
  virtual void SetSize(int32_t n);
  // True with index at the item's slot; false with index at the empty slot
  // where the key would go, or -1 when the table has no free slot.
  virtual bool Search(Key key, int32_t& index);
  // Frees the items (or the attached allocator with all its nodes) and
  // empties every slot.
  virtual void Clear();
  // Int32 size, Int32 count, then the items as ReadItem reads them.
  virtual void Load(TKBFiler& filer);
  virtual void Save(TKBFiler& filer);

  // Stores the item under KeyOf(item). EListError "Duplicate Object index"
  // when the key is present (the table is unchanged).
  void Insert(void* item);
  // The item in a slot, or null for an empty one.
  void* At(int32_t index) const;
  // A zeroed node of the attached allocator.
  void* AllocNode();

  uint8_t Ownership() const { return ownership_; }
  void SetOwnership(uint8_t ownership) { ownership_ = ownership; }
  int32_t Count() const { return count_; }
  int32_t Size() const { return size_; }
  TNodeAllocator* Allocator() const { return allocator_.get(); }

  // The slot count for a requested size: a prime (or, above 16,801,801, an
  // odd number) not below it.
  static int32_t NextPrimeSize(int32_t n);
  // The hash of a text as it stands (the case-sensitive table's hash).
  static int32_t HashString(std::string_view text);
  // The hash of a text's Windows-1252 upper case (the base table's hash).
  static int32_t HashUpperCase(std::string_view text);

 protected:
  // Items are nodes of this allocator from now on; the table owns it.
  void AttachAllocator(std::unique_ptr<TNodeAllocator> allocator);

 private:
  void Rebuild(int32_t newSize);
  int32_t HomeSlot(Key key);

  uint8_t ownership_ = kOwnsNothing;
  std::vector<void*> slots_;
  int32_t count_ = 0;
  int32_t size_ = 0;
  std::unique_ptr<TNodeAllocator> allocator_;
};

// Keys compared and hashed exactly as they stand.
class TStringHashTable : public TKBHashTable {
 public:
  using TKBHashTable::TKBHashTable;

  int Compare(Key key1, Key key2) override;
  int32_t Hash(Key key) override;
};
