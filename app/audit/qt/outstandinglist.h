// The audit list box as the list of a client's outstanding messages that
// the audit feature lends the pre-file warning (IAuditLists).
#pragma once

#include "app/audit/qt/auditlistbox.h"
#include "app/host/auditlists.h"

class TOutstandingAuditList : public TAuditListBox, public IOutstandingAuditList {
 public:
  explicit TOutstandingAuditList(QWidget* parent) : TAuditListBox(parent) {}

  QWidget& Widget() override { return *this; }
  void ShowOutstanding(IKBClient* client, std::int32_t categories, std::int32_t signOff) override;
};

class TAuditLists : public IAuditLists {
 public:
  IOutstandingAuditList& OutstandingList(QWidget& parent) override;
};
