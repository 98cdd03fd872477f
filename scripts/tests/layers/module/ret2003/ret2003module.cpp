// The year's module may use every part below it.
#include "module/audit/auditrun.h"
#include "module/calc/driver.h"
#include "module/filing/document.h"
