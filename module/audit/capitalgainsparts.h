// The parts of the capital gains audit, in the order it runs them, and the
// row check they share.
#pragma once

#include "module/audit/textcheck.h"

class TAuditRun;
class TSingleGroup;

// Page CG1 (SA108P1 and its table) and pages CG2 and CG3 (SA108Page2 and
// its three tables).
void AuditCapitalGainsPages(const TAuditRun& run);
// The further-information tables of pages 4 to 6 and the additional
// information copies of page 7.
void AuditCapitalGainsFurther(const TAuditRun& run);
// Each copy of the summary page CG8, then each disposal working sheet with
// its expenses, then each disposal with proceeds but no cost.
void AuditCapitalGainsSummary(const TAuditRun& run);

// Rule's check of its text on one table row.
inline void CheckRowText(const TAuditRun& run, TSingleGroup& row, const TTextRule& rule, bool required = false) {
  CheckTextField(run, row, rule.Field.Index, rule.Pattern, rule.MaxLength, required, rule.Messages);
}
