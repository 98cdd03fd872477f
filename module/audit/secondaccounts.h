// The audit of the second set of accounts on a self-employment page (two
// accounting periods ending in the year): the first set's rules on the
// second set's fields, and box 3.76 against both sets' results.
#pragma once

#include <cstdint>

class TAuditRun;

void AuditSecondAccounts(const TAuditRun& run, std::int16_t copy);
