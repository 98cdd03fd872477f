// Compiles: the last number field of SA100 as an audit handle.
#include "module/audit/auditgroups.h"

constexpr TFieldHandle kLastNumber = AmountField(auditgroup::SA100, auditgroup::SA100.Numbers - 1);
static_assert(kLastNumber.Index == auditgroup::SA100.Numbers - 1);
