#include "module/audit/validatereturn.h"

#include "module/audit/auditrun.h"
#include "module/audit/capitalgains.h"
#include "module/audit/employment.h"
#include "module/audit/foreign.h"
#include "module/audit/landproperty.h"
#include "module/audit/lloyds.h"
#include "module/audit/mainallowances.h"
#include "module/audit/mainincome.h"
#include "module/audit/nonresidence.h"
#include "module/audit/partnership.h"
#include "module/audit/personalinformation.h"
#include "module/audit/selfemployment.h"
#include "module/audit/shareschemes.h"
#include "module/audit/trusts.h"

// The blocks in the order the audit runs them; none depends on another's
// findings, only self-employment, Lloyd's and partnership share the Class 4
// run flag.
void ValidateReturn(TKBClient& client, const T2003TaxConstants& constants) {
  TAuditRun run(client, constants);
  AuditPersonalInformation(run);
  AuditMainIncome(run);
  AuditMainAllowances(run);
  AuditEmployment(run);
  AuditShareSchemes(run);
  AuditSelfEmployment(run);
  AuditLloyds(run);
  AuditPartnership(run);
  AuditLandAndProperty(run);
  AuditForeign(run);
  AuditTrusts(run);
  AuditCapitalGains(run);
  AuditNonResidence(run);
  AuditTaxCodeCollection(run);
}
