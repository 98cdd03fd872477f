// Must not compile: SA100 has no box 18.99, so the group's header names no
// such field and a calculation reaching for it stops the build.
#include "module/calc/fields/sa100.h"

static_assert(fields::SA100::kBox18_99 >= 0);
