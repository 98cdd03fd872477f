// The audit of every copy of the partnership pages, one partnership per
// copy: its reference and description, dates, your share of its trading
// profit or loss and losses, Class 4 contributions, and the full or short
// statement of its savings and other income.
#pragma once

class TAuditRun;

void AuditPartnership(TAuditRun& run);
