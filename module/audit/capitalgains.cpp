/*
 * Runs the three parts of the capital gains audit in page order.
 */
#include "module/audit/capitalgains.h"

#include "module/audit/capitalgainsparts.h"

void AuditCapitalGains(const TAuditRun& run) {
  AuditCapitalGainsPages(run);
  AuditCapitalGainsFurther(run);
  AuditCapitalGainsSummary(run);
}
