/*
 * Finds the row for the next and previous commands and restores the choice after a reload, both by
 * searching for the chosen entry and not by trusting an old row number.
 */
#include "app/audit/auditselection.h"

std::int32_t AuditWalkRow(TAuditEntries& entries, const std::optional<TAuditRef>& chosen, std::int32_t selectedRow,
                          bool forward) {
  std::int32_t row = selectedRow;
  if (chosen) {
    std::int32_t position = 0;
    const bool found = entries.Search(*chosen, position);
    if (forward) {
      // When the chosen entry is gone, its place already holds the following one: with place 2,
      // forward selects 2 and back selects 1.
      const std::int32_t next = found ? position + 1 : position;
      if (next < entries.Count()) row = next;
    } else if (position - 1 >= 0) {
      row = position - 1;
    }
  }
  if (entries.Count() == 0) return -1;
  return row < 0 || row >= entries.Count() ? 0 : row;
}

TAuditReselection ReselectAudit(TAuditListModel& list, std::optional<TAuditRef>& chosen) {
  TAuditReselection result;
  if (!chosen) return result;
  std::int32_t position = 0;
  if (list.Entries().Search(*chosen, position) && list.IsAuditMessageShown(*chosen)) {
    result.Row = position;
    return result;
  }
  // This resets the caller's own choice, so a later walk starts from the selected row.
  chosen.reset();
  result.ClearMarks = true;
  return result;
}
