// The audit of the rest of the SA100 main return after its income and
// reliefs: allowances, the tax calculation and repayment, the additional
// information, the guided-interview notes and the PAYE coding test.
#pragma once

class TAuditRun;

void AuditMainAllowances(const TAuditRun& run);
