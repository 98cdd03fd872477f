// Compiles: SA100 box 18.3 and the group's form by their generated names.
#include "module/calc/fields/sa100.h"

static_assert(fields::SA100::kBox18_3 >= 0 && fields::SA100::kForm > 0);
