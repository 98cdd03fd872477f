// A filtered copy of a client's audit list in the audit order. Lists and
// menus of the main program keep copies of the entries, never pointers into
// the client's list, which every recalculation rebuilds.
#pragma once

#include <cstdint>

#include "app/audit/auditfilter.h"
#include "framework/auditlist.h"

class IKBClient;

// The category that marks "no message" in a current entry (and no top entry
// in a list).
inline constexpr std::uint8_t kNoAuditMessage = acRSIError;

// An entry that stands for no message: all zero, category 21.
TAuditRef NoAuditMessage();
bool IsNoAuditMessage(const TAuditRef& entry);

class TAuditEntries {
 public:
  TAuditEntries() = default;
  TAuditEntries(const TAuditEntries&) = delete;
  TAuditEntries& operator=(const TAuditEntries&) = delete;

  void Clear() { list_.FreeAll(); }
  // Copies every entry of the client's audit list that the filter shows.
  void Load(IKBClient& client, const TAuditFilter& filter);
  void Add(const TAuditRef& entry);

  std::int32_t Count() const { return list_.Count(); }
  const TAuditRef& Entry(std::int32_t index) const { return *list_.Entry(index); }
  // Whether an equal entry (in the audit order) is listed; index is its
  // position, or where it would go when it is not.
  bool Search(const TAuditRef& entry, std::int32_t& index);

 private:
  TAuditList list_;
};

// Whether an entry equal to the given one (in the audit order) is in the list.
bool AuditListHolds(TAuditList& list, const TAuditRef& entry);
