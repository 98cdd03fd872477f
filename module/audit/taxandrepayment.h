// The audit of questions 17 to 20 and 23 of the SA100 main return: student
// loan, the tax calculation boxes, the repayment with its bank account and
// nominee, and the additional information.
#pragma once

class TAuditRun;

void AuditTaxAndRepayment(const TAuditRun& run);
