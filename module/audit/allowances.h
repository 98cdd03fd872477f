// The audit of the allowance boxes of the SA100 main return: blind person's
// allowance, married couple's allowance, children's tax credit and the
// surplus allowances transferred between husband and wife.
#pragma once

class TAuditRun;

void AuditAllowances(const TAuditRun& run);
