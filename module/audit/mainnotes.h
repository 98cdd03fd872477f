// The guided-interview notes on entries of the SA100 main return, and the
// test whether a balance due can be collected through the PAYE code.
#pragma once

class TAuditRun;

void AuditMainNotes(const TAuditRun& run);
void AuditPAYECoding(const TAuditRun& run);
