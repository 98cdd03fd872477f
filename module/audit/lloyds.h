// The audit of the Lloyd's underwriters page: the membership number, the
// personal funds' income with its tax at the page's rates, the totals, the
// syndicate results, UK and foreign tax, the profit or loss, Class 4
// contributions, the additional information and the guided-interview notes.
#pragma once

class TAuditRun;

void AuditLloyds(TAuditRun& run);
