// The program's composition of its features may name them.
#include "app/audit/qt/auditfeature.h"
#include "app/finish/qt/finishfeature.h"
#include "app/print/selection/qt/printfeature.h"
#include "app/help/window/helpfeature.h"
