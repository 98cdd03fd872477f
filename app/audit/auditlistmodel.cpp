/*
 * Loads the filtered rows, finds the row to scroll back to, and describes each row for drawing
 * from the stored filter and client.
 */
#include "app/audit/auditlistmodel.h"

std::int32_t TAuditListModel::LoadAuditList(IKBClient* client, bool visible, const TAuditFilter& filter,
                                            const std::optional<TAuditRef>& topEntry) {
  filter_ = filter;
  client_ = client;
  entries_.Clear();
  // The filter and client are already stored, so IsAuditMessageShown works even for a hidden list.
  if (!visible || client == nullptr) return -1;
  entries_.Load(*client, filter_);
  if (!topEntry || IsNoAuditMessage(*topEntry)) return -1;
  std::int32_t index = 0;
  // The result is ignored on purpose: for a missing entry, index is its insertion place, which can
  // equal Count().
  entries_.Search(*topEntry, index);
  return index;
}

TAuditRowLook TAuditListModel::Row(std::int32_t index) const {
  const TAuditRef& entry = entries_.Entry(index);
  TAuditRowLook look;
  if (client_ != nullptr) look.Texts = AuditTexts(*client_, entry, filter_.DivisionMask, kListTextLength);
  look.Image = entry.Category;
  if (entry.SignOff >= 1) look.Overlay = entry.SignOff - 1;
  look.Red = filter_.IsRed(entry);
  return look;
}
