// The audit of the foreign pages: the income tables of pages 1 to 3, then
// the properties abroad of page 4 and page 5, and what both share (the row
// limits of the filing schema and the check of a row's country).
#pragma once

#include <cstdint>

class TAuditRun;
class TExpandingGroup;
class TSingleGroup;

// Both blocks, in the order the audit runs them.
void AuditForeign(const TAuditRun& run);

// The eleven income tables of pages 1 to 3, with page 2's totals and
// life-policy gains.
void AuditForeignTables(const TAuditRun& run);
// Every copy of page 4, page 5's lettings table and totals, and page 5's
// additional information.
void AuditForeignProperty(const TAuditRun& run);

// The rows of a foreign table the filing schema accepts, read from the
// tax-parameter record by the table's name.
std::int32_t ForeignRowLimit(const TAuditRun& run, const TExpandingGroup& table);
// Text Index of Row as a country name the filing schema accepts.
void CheckForeignCountry(const TAuditRun& run, TSingleGroup& row, std::int32_t index);
