/*
 * Finds an object's index in the page and returns a copy of the record at that index, moved by a
 * character offset.
 */
#include "framework/pageformat/objectrecord.h"

std::optional<TPageObjectRecord> LinkPositionRecord(const THTMLData& page, const THTMLObject* object,
                                                    int32_t charIndex) {
  const TKBCollection* records = page.OwnerList();
  if (!records || !object) return std::nullopt;
  for (int32_t i = 0; i < page.Count(); ++i) {
    if (page.Object(i) != object) continue;
    if (i >= records->Count()) return std::nullopt;
    TPageObjectRecord record = *static_cast<const TPageObjectRecord*>(records->At(i));
    const uint32_t fourth = static_cast<uint32_t>(record[3]);
    // The sum wraps within 16 bits: 0x0001FFFF plus 1 gives 0x00010000, with no carry into the
    // high half.
    const uint32_t low = (fourth + static_cast<uint32_t>(charIndex)) & 0xFFFFu;
    record[3] = static_cast<int32_t>((fourth & 0xFFFF0000u) | low);
    return record;
  }
  return std::nullopt;
}
