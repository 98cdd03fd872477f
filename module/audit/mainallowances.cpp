/*
 * Passes one audit run through four audits in turn, keeping no state of its own.
 */
#include "module/audit/mainallowances.h"

#include "module/audit/allowances.h"
#include "module/audit/mainnotes.h"
#include "module/audit/taxandrepayment.h"

void AuditMainAllowances(const TAuditRun& run) {
  AuditAllowances(run);
  AuditTaxAndRepayment(run);
  AuditMainNotes(run);
  AuditPAYECoding(run);
}
