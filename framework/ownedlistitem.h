// An item made or read for a list and not yet entered: until the list takes
// it, the list's own FreeItem (which knows what the item holds) frees it.
// TKBCollection::Insert(std::unique_ptr) hands it over.
#pragma once

#include <memory>

#include "framework/collection.h"

struct TListItemDeleter {
  TKBCollection* list;
  void operator()(void* item) const { list->FreeItem(item); }
};
using TListItemPtr = std::unique_ptr<void, TListItemDeleter>;

inline TListItemPtr OwnedBy(TKBCollection& list, void* item) { return TListItemPtr(item, TListItemDeleter{&list}); }
