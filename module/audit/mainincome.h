// The audit of the income and relief boxes of the SA100 main return:
// savings and dividends, pensions and benefits, life-policy gains, other
// income, pension payments and other reliefs.
#pragma once

class TAuditRun;

void AuditMainIncome(const TAuditRun& run);
