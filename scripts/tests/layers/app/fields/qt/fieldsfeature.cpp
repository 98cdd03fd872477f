// The fields feature is a feature folder like the others.
#include "app/fields/qt/fieldcommands.h"
#include "app/audit/auditfilter.h"
