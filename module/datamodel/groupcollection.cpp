/*
 * Two owning sorted lists, one of groups by name and one of kept field values by field reference.
 * Each supplies KeyOf, which points into the item itself, and Compare, on which the base class's
 * sorting and searching rest. A key must therefore not change while its item is in the list.
 * Lookups pass a key of the same type to Search and turn the index into an item.
 */
#include "module/datamodel/groupcollection.h"

#include "module/datamodel/primativegroup.h"
#include "platform/cp1252.h"

TGroupCollection::TGroupCollection() { SetOwnership(kOwnsObjects); }

TGroupCollection::~TGroupCollection() { FreeAll(); }

TSortedCollection::Key TGroupCollection::KeyOf(void* item) { return &ItemObject<TPrimativeGroup>(item)->NameKey(); }

int TGroupCollection::Compare(Key key1, Key key2) {
  const int c = platform::cp1252::CompareText(static_cast<const TGroupName*>(key1)->View(),
                                              static_cast<const TGroupName*>(key2)->View());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool TGroupCollection::Search(Key key, std::int32_t& index) {
  // An empty list and a name equal to the last one go on to the base search.
  if (Count() > 0 && Compare(KeyOf(At(Count() - 1)), key) < 0) {
    index = Count();
    return false;
  }
  return TSortedCollection::Search(key, index);
}

TPrimativeGroup* TGroupCollection::Group(std::int32_t index) const { return ItemObject<TPrimativeGroup>(At(index)); }

TPrimativeGroup* TGroupCollection::FindByName(std::string_view name) {
  // The key lives only for this search, so it borrows the caller's text.
  const TGroupName key = TGroupName::Lasting(name);
  std::int32_t index = 0;
  return Search(&key, index) ? Group(index) : nullptr;
}

TFieldCollection::TFieldCollection() { SetOwnership(kOwnsObjects); }

TFieldCollection::~TFieldCollection() { FreeAll(); }

TSortedCollection::Key TFieldCollection::KeyOf(void* item) { return &ItemObject<TCaprisaValue>(item)->Reference; }

int TFieldCollection::Compare(Key key1, Key key2) {
  return CompareGroupRefs(*static_cast<const TQReference*>(key1), *static_cast<const TQReference*>(key2));
}

TCaprisaValue* TFieldCollection::Value(std::int32_t index) const { return ItemObject<TCaprisaValue>(At(index)); }

TCaprisaValue* TFieldCollection::Find(const TQReference& reference) {
  std::int32_t index = 0;
  return Search(&reference, index) ? Value(index) : nullptr;
}
