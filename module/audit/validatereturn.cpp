#include "module/audit/validatereturn.h"

#include "module/audit/auditrun.h"
#include "module/audit/foreign.h"
#include "module/audit/mainincome.h"
#include "module/audit/personalinformation.h"

void ValidateReturn(TKBClient& client, const T2003TaxConstants& constants) {
  TAuditRun run(client, constants);
  AuditPersonalInformation(run);
  AuditMainIncome(run);
  AuditForeign(run);
}
