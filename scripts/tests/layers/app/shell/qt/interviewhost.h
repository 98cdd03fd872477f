// The shell's interview control arranges its panes by the interview
// engine's layout controller instead of its own.
#include "app/host/interviewpane.h"
#include "app/interview/layoutcontroller.h"
