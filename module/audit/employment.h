// The audit of the employment pages: every copy of SA101, then the
// ministers' pages and the members' pages of the four legislatures.
#pragma once

class TAuditRun;

void AuditEmployment(const TAuditRun& run);
