#include "app/audit/auditfilter.h"

#include <QString>
#include <string>
