/*
 * Orders groups by link key for the sorted list of links, and finds a group in a list by its
 * address.
 */
#include "module/datamodel/links.h"

#include "module/datamodel/primativegroup.h"

namespace {

int Order(std::int16_t a, std::int16_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

// The first differing part decides: (1, 5, 0, 9) against (1, 5, 1, 0) gives -1 from CopyNo, and
// the rows are not compared.
int CompareLinkKeys(const TLinkKey& a, const TLinkKey& b) {
  if (int c = Order(a.ClientNo, b.ClientNo)) return c;
  if (int c = Order(a.GroupIndex, b.GroupIndex)) return c;
  if (int c = Order(a.CopyNo, b.CopyNo)) return c;
  return Order(a.RowNo, b.RowNo);
}

TLinkCollection::TLinkCollection() { SetOwnership(kOwnsNothing); }

TSortedCollection::Key TLinkCollection::KeyOf(void* item) { return &ItemObject<TPrimativeGroup>(item)->LinkKey(); }

int TLinkCollection::Compare(Key key1, Key key2) {
  return CompareLinkKeys(*static_cast<const TLinkKey*>(key1), *static_cast<const TLinkKey*>(key2));
}

TPrimativeGroup* TLinkCollection::Group(std::int32_t index) const { return ItemObject<TPrimativeGroup>(At(index)); }

void TLinkCollection::Add(TPrimativeGroup* group) { Insert(ObjectItem(group)); }

std::int32_t IndexOfGroup(const TKBCollection& list, const TPrimativeGroup* group) {
  // A group listed twice yields its last position.
  for (std::int32_t i = list.Count() - 1; i >= 0; --i) {
    if (ItemObject<TPrimativeGroup>(list.At(i)) == group) return i;
  }
  return -1;
}
