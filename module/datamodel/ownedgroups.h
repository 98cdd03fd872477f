// TOwnedGroups: the rows of a table or the copies of a page, owned and in
// order. The list is made on the first insert, so a table or page that never
// has one (most groups of a return) costs one pointer. Out-of-range indexes
// raise the collection's list-index error, as a list that exists does.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/collection.h"

class TOwnedGroups {
 public:
  std::int32_t Count() const { return list_ ? list_->Count() : 0; }
  void* At(std::int32_t index) const {
    if (!list_) TKBCollection::Error(index);
    return list_->At(index);
  }
  std::int32_t IndexOf(void* item) const { return list_ ? list_->IndexOf(item) : -1; }

  void InsertAt(std::int32_t index, void* item) { List().InsertAt(index, item); }
  // Removes an entry without freeing its group.
  void DeleteAt(std::int32_t index) { List().DeleteAt(index); }
  void FreeAt(std::int32_t index) { List().FreeAt(index); }
  void Exchange(std::int32_t a, std::int32_t b) { List().Exchange(a, b); }
  void FreeAll() {
    if (list_) list_->FreeAll();
  }

 private:
  TKBCollection& List() {
    if (!list_) list_ = std::make_unique<TKBCollection>();
    return *list_;
  }

  // Owns its groups (TKBCollection's own ownership), freed with it.
  std::unique_ptr<TKBCollection> list_;
};
