/*
 * Finds the field an audit entry points at and decides how a list filter shows the entry.
 * GetAuditRefState tests the hiding filters first, so a sign-off set changes only how a visible
 * entry is shown. CanSignOffAuditEntry uses the same category list and asks GetAuditFieldRef for
 * the first field.
 */
#include "framework/auditfilter.h"

#include "framework/auditrecord.h"

namespace {

bool HasBit(std::int32_t set, std::int32_t bit) {
  // The range test comes first because shifting by a negative count, or by 32 or more, is
  // undefined.
  return bit >= 0 && bit < 32 && (static_cast<std::uint32_t>(set) >> bit & 1u) != 0;
}

// Categories whose entries a review mark can sign off.
bool CanBeSignedOff(std::uint8_t category) {
  switch (category) {
    case 0:
    case 1:
    case 6:
    case 7:
    case 13:
    case 14:
    case 15:
    case 20: return true;
    default: return false;
  }
}

}  // namespace

TQReference GetAuditFieldRef(const TAuditRef* entry, std::int32_t index) {
  if (entry == nullptr) return NoQReference();
  if (entry->Kind >= kAuditFieldEntry) return entry->Ref;
  if (entry->Kind != kAuditListedFields || entry->Definition == nullptr) return NoQReference();
  const std::vector<std::int32_t>& refs = entry->Definition->FieldRefs;
  if (index < 0 || static_cast<size_t>(index) >= refs.size()) return NoQReference();
  const std::int32_t packed = refs[static_cast<size_t>(index)];
  if (packed == -1) return NoQReference();
  TQReference ref = UnpackQReference(static_cast<std::uint32_t>(packed));
  ref.Copy = entry->Ref.Copy;
  ref.Row = entry->Ref.Row;
  return ref;
}

std::int32_t GetAuditRefState(const TAuditRef* entry, std::int32_t categories, std::uint16_t divisions,
                              std::int32_t signOff) {
  if (entry == nullptr) return kAuditHidden;
  if (!HasBit(categories, entry->Category)) return kAuditHidden;
  // An entry with mask 0 belongs to all divisions and passes; mask 4 under a filter of 3 shares no
  // bit and is hidden.
  if (divisions != 0xFFFF && entry->Divisions != 0 && (entry->Divisions & divisions) == 0) return kAuditHidden;
  if (signOff == 0) return kAuditShown;
  if (CanBeSignedOff(entry->Category) && HasBit(signOff, entry->SignOff)) return kAuditSignedOff;
  return kAuditShown;
}

bool CanSignOffAuditEntry(const TAuditRef* entry) {
  return entry != nullptr && CanBeSignedOff(entry->Category) && GetAuditFieldRef(entry, 0).Form >= 0;
}
