// The audit of the capital gains pages SA108: page CG1 with its quoted
// shares, pages CG2 and CG3 with their tables, the further information of
// pages 4 to 7, the summary page CG8 and the disposal working sheets. It
// runs whatever the page-present box says: untouched pages raise nothing.
#pragma once

class TAuditRun;

void AuditCapitalGains(const TAuditRun& run);
