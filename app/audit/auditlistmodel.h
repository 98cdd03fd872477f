// The audit list box without its widget: the filtered copies of a client's
// audit messages it shows, how each row looks, and the load that keeps the
// list scrolled at the message it showed at its top.
#pragma once

#include <cstdint>
#include <optional>

#include "app/audit/auditentries.h"
#include "app/lib/audit/audittexts.h"

class IKBClient;

// How one row is drawn.
struct TAuditRowLook {
  TAuditTexts Texts;
  std::uint8_t Image = 0;     // the category's image
  std::int32_t Overlay = -1;  // the review mark's overlay (mark - 1); -1 for none
  bool Red = false;
};

class TAuditListModel {
 public:
  // Stores the filter and reloads the rows: empty while the list is hidden
  // or has no client. Answers the row to scroll to the top: where the top
  // entry is now, or would be when it is gone; -1 for no top entry (none
  // given, category 21, or nothing loaded).
  std::int32_t LoadAuditList(IKBClient* client, bool visible, const TAuditFilter& filter,
                             const std::optional<TAuditRef>& topEntry);

  // The list's own filter test.
  bool IsAuditMessageShown(const TAuditRef& entry) const { return filter_.IsShown(entry); }
  TAuditRowLook Row(std::int32_t index) const;

  IKBClient* Client() const { return client_; }
  const TAuditFilter& Filter() const { return filter_; }
  TAuditEntries& Entries() { return entries_; }
  const TAuditEntries& Entries() const { return entries_; }
  std::int32_t Count() const { return entries_.Count(); }

 private:
  IKBClient* client_ = nullptr;
  TAuditFilter filter_;
  TAuditEntries entries_;
};
