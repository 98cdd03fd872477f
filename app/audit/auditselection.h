// The audit panel's chosen message without the widgets: which row the
// walk commands select, and what a reload of the list keeps selected.
#pragma once

#include <cstdint>
#include <optional>

#include "app/audit/auditlistmodel.h"

// The row "Next audit message" (forward) or "Previous audit message"
// selects: from the chosen message's place in the list (the place it would
// have when it is gone), else the row selected now, else the first; -1 on
// an empty list. Previous on the first row keeps it.
std::int32_t AuditWalkRow(TAuditEntries& entries, const std::optional<TAuditRef>& chosen, std::int32_t selectedRow,
                          bool forward);

struct TAuditReselection {
  std::int32_t Row = -1;    // the row to select; -1 selects none
  bool ClearMarks = false;  // the chosen message's highlights go
};

// After a reload: the chosen message stays selected while the list shows
// it; otherwise nothing is chosen or selected and its highlights go.
TAuditReselection ReselectAudit(TAuditListModel& list, std::optional<TAuditRef>& chosen);
