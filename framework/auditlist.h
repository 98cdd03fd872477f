// A client's audit list: its TAuditRef entries in the order the main
// program lists them: by category in a fixed sequence, then within a
// category by the field they concern or by their message.
#pragma once

#include "framework/auditref.h"
#include "framework/collection.h"

// The sort key of a category (lower first): warnings, notices, sign-offs and
// review marks, overrides, memos, filing errors, EDI and MM entries,
// transfers, carried-forward, imported, filing differences, tapes,
// variances, category 20, and category 21 (and above) last.
int AuditCategoryRank(std::uint8_t category);

// Orders two entries: -1 when A comes first, 1 when B does, 0 on a tie.
int CompareAuditRefs(const TAuditRef& a, const TAuditRef& b);

// Sorted on the entries themselves with equal keys accepted (a new entry
// goes before those it ties with). Items are TAuditRef records allocated
// with NewRecord and released as records.
class TAuditList : public TSortedCollection {
 public:
  TAuditList();

  int Compare(Key key1, Key key2) override;

  TAuditRef* Entry(int index) const { return static_cast<TAuditRef*>(At(index)); }
};
