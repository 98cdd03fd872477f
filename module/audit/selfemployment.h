// The audit of every copy of the self-employment pages, one business per
// copy: its name and address, dates, accounts (both sets where a copy has
// two), overlap profits, losses, Class 4 contributions, balance sheet,
// additional information and guided-interview notes.
#pragma once

class TAuditRun;

void AuditSelfEmployment(TAuditRun& run);
