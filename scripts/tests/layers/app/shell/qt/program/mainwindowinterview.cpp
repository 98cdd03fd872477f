// The main window's own file arranges its panes by the interview's layout
// table, and wires the interview pane itself instead of holding it through
// the host.
#include "app/interview/layouttable.h"
#include "app/interview/qt/interviewpane.h"
