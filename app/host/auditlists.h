// The audit list the audit feature lends other features' dialogs through
// the host (IFeatureHost::Service): the pre-file warning shows each
// outstanding client's messages in it, as the audit lists them.
#pragma once

#include <cstdint>

class IKBClient;
class QWidget;

class IOutstandingAuditList {
 public:
  virtual ~IOutstandingAuditList() = default;
  virtual QWidget& Widget() = 0;
  // Lists Client's messages of Categories that are not signed off under
  // SignOff (a set of review marks), for the client's own audit divisions,
  // none of them red; null lists nothing.
  virtual void ShowOutstanding(IKBClient* client, std::int32_t categories, std::int32_t signOff) = 0;
};

class IAuditLists {
 public:
  virtual ~IAuditLists() = default;
  // A new list, a child widget of Parent that goes with it.
  virtual IOutstandingAuditList& OutstandingList(QWidget& parent) = 0;
};
