// The audit of the offices beside an employment: every copy of the
// ministers' page SA101M, and the members' pages of the four legislatures,
// which cannot be filed over the internet.
#pragma once

class TAuditRun;

void AuditMinisters(const TAuditRun& run);
void AuditMembersPages(const TAuditRun& run);
