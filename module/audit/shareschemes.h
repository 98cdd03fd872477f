// The audit of the share scheme pages: the totals of page 1, every copy of
// pages 2 and 3 (one taxable event each), and the additional information
// that pages 3 and 4 carry together.
#pragma once

class TAuditRun;

void AuditShareSchemes(const TAuditRun& run);
