// What an audit entry concerns and whether a list filter shows it.
#pragma once

#include <cstdint>

#include "framework/auditref.h"
#include "framework/fieldref.h"

// The Index-th field of an entry: for an entry of Kind 1 whose definition
// lists packed references, that reference unpacked with the entry's Copy
// and Row; for Kind 2 or above the entry's Ref; otherwise (Kind 0, no list,
// an index outside the list, an empty place -1, or no entry) the reference
// that is all zero but Form -1.
TQReference GetAuditFieldRef(const TAuditRef* entry, std::int32_t index);

// Audit entry states under a filter.
enum : std::int32_t {
  kAuditHidden = 0,
  kAuditSignedOff = 2,
  kAuditShown = 3,
};

// Categories: a set of category numbers (bit n for category n); Divisions: a
// 16-bit mask, all ones for every division; SignOff: a set of review marks.
// An entry of category 0, 1, 6, 7, 13, 14, 15 or 20 whose review mark is in
// a non-empty SignOff is shown as signed off.
std::int32_t GetAuditRefState(const TAuditRef* entry, std::int32_t categories, std::uint16_t divisions,
                              std::int32_t signOff);

// Whether marking the entry's first field signs the entry off: its category
// is one a review mark signs off and it names a field. A message about the
// whole return names none, and a mark set on no field changes nothing.
bool CanSignOffAuditEntry(const TAuditRef* entry);
