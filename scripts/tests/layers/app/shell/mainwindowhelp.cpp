// The main window's own file makes the help window's control itself instead
// of reaching help through the entries it registers; the help engine's
// rules it may still use.
#include "app/help/engine/helpcommand.h"
#include "app/help/window/helpfeature.h"
#include "app/host/helphost.h"
