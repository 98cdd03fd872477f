// Room for the records a list reads in one load, in one allocation: a
// module's lists hold a hundred and more small records each, and one heap
// block apiece costs a load an allocation and a header per record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "framework/object.h"

class TKBFiler;

// How many records a stored list at the filer's place can hold: its Int32
// count after HeaderBytes, but no more than the bytes after the count fit
// at LeastItemBytes each; 0 when the bytes do not read. The filer stays
// where it was.
std::size_t StoredRecordRoom(TKBFiler& filer, std::size_t headerBytes, std::size_t leastItemBytes);

// Slots for records of type T, taken in order; a record made when every
// slot is taken is a NewRecord record of its own. The owning list ends a
// record the block holds with End and frees any other as it frees records,
// and releases the slots only once every record in them is ended.
template <class T>
class TRecordBlock {
 public:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

  // Room for Count records; only while the block holds none.
  void Reserve(std::size_t count) {
    if (used_ != 0 || count == 0) return;
    storage_ = std::make_unique_for_overwrite<std::byte[]>(count * sizeof(T));
    slots_ = count;
  }

  template <class... Args>
  T* Make(Args&&... args) {
    if (used_ == slots_) return NewRecord<T>(std::forward<Args>(args)...);
    T* made = new (storage_.get() + used_ * sizeof(T)) T{std::forward<Args>(args)...};
    ++used_;
    return made;
  }

  bool Holds(const void* record) const {
    const auto* at = static_cast<const std::byte*>(record);
    return storage_ && std::less_equal<>()(storage_.get(), at) &&
           std::less<>()(at, storage_.get() + slots_ * sizeof(T));
  }
  // Ends Record when the block holds it; false, leaving it alone, when not.
  bool End(void* record) {
    if (!Holds(record)) return false;
    static_cast<T*>(record)->~T();
    return true;
  }
  void Release() {
    storage_.reset();
    slots_ = 0;
    used_ = 0;
  }

 private:
  std::unique_ptr<std::byte[]> storage_;
  std::size_t slots_ = 0;
  std::size_t used_ = 0;
};
