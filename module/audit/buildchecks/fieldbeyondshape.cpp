// Must not compile: SA100's number fields end before this index, so the
// audit's handle to it stops the build.
#include "module/audit/auditgroups.h"

constexpr TFieldHandle kBeyond = AmountField(auditgroup::SA100, auditgroup::SA100.Numbers);
