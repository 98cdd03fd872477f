// The main window's own file builds the audit panel itself instead of
// holding the feature host the audit registers its panes with.
#include "app/host/auditwindow.h"
#include "app/audit/qt/auditpanel.h"
