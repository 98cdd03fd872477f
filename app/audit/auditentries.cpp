/*
 * Copies the entries a filter shows out of a client's audit list, so the copy can be searched and
 * kept after the client rebuilds its own.
 */
#include "app/audit/auditentries.h"

#include "framework/module/ikbclient.h"
#include "framework/object.h"

TAuditRef NoAuditMessage() {
  TAuditRef entry;
  entry.Category = kNoAuditMessage;
  return entry;
}

// Only the category counts; the other fields are not looked at.
bool IsNoAuditMessage(const TAuditRef& entry) { return entry.Category == kNoAuditMessage; }

void TAuditEntries::Load(IKBClient& client, const TAuditFilter& filter) {
  // Cleared before the null test, so a client without an audit list leaves this one empty, not
  // stale.
  Clear();
  TAuditList* source = client.GetAuditList();
  if (source == nullptr) return;
  for (std::int32_t i = 0; i < source->Count(); ++i) {
    const TAuditRef& entry = *source->Entry(i);
    if (filter.IsShown(entry)) Add(entry);
  }
}

void TAuditEntries::Add(const TAuditRef& entry) { list_.Insert(NewRecord<TAuditRef>(entry)); }

bool TAuditEntries::Search(const TAuditRef& entry, std::int32_t& index) { return list_.Search(&entry, index); }

bool AuditListHolds(TAuditList& list, const TAuditRef& entry) {
  std::int32_t index = 0;
  return list.Search(&entry, index);
}
