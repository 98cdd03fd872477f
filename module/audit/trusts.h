// The audit of the trusts page SA107: each rate's three boxes of income from
// trusts and estates (net, tax and taxable amount) and the additional
// information. It runs only when the page holds something.
#pragma once

class TAuditRun;

void AuditTrusts(const TAuditRun& run);
