// The audit of the personal information page: the taxpayer's reference,
// names, addresses, contact numbers, birth date, gender, National Insurance
// number, tax office, agent and signatory, and the SA100 answers that
// depend on them.
#pragma once

class TAuditRun;

void AuditPersonalInformation(const TAuditRun& run);
