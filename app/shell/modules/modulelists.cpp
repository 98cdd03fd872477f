/*
 * Keeps records ordered by a virtual 16-bit key, so one Insert serves both orders.
 */
#include "app/shell/modules/modulelists.h"

#include <algorithm>

std::uint16_t TKBSortedModuleList::KeyOf(const TKBModuleRecord& record) const {
  return static_cast<std::uint16_t>(record.SortKey >> 16);
}

void TKBSortedModuleList::Insert(TKBModuleRecord* record) {
  const std::uint16_t key = KeyOf(*record);
  // With keys 10, 20, 20 a new 20 goes to index 1, before its equals.
  const auto place = std::find_if(records_.begin(), records_.end(),
                                  [&](const TKBModuleRecord* other) { return KeyOf(*other) >= key; });
  records_.insert(place, record);
}

std::uint16_t TKBScanModuleList::KeyOf(const TKBModuleRecord& record) const {
  return static_cast<std::uint16_t>(record.SortKey & 0xFFFF);
}
