// The calculation reaches up into the audit.
#include "module/calc/taxdue.h"
#include "module/datamodel/singlegroup.h"
#include "module/audit/auditrun.h"
