// The main window's own file makes the help window's control itself instead
// of reaching help through the entries it registers, and uses the help
// engine's rules.
#include "app/help/helpcommand.h"
#include "app/help/qt/helpfeature.h"
#include "app/host/helphost.h"
