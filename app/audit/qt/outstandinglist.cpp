/*
 * Sets the client before the load, which lists that client's messages; a new list is owned by its
 * parent widget.
 */
#include "app/audit/qt/outstandinglist.h"

#include "app/audit/auditfilter.h"

void TOutstandingAuditList::ShowOutstanding(IKBClient* client, std::int32_t categories, std::int32_t signOff) {
  SetClient(client);
  LoadAuditList(OutstandingAuditFilter(client, categories, signOff));
}

IOutstandingAuditList& TAuditLists::OutstandingList(QWidget& parent) { return *new TOutstandingAuditList(&parent); }
