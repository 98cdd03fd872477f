// A form tab of the shell's window folder makes the print folder's schedule
// page viewer itself instead of taking the maker the print feature offers.
#include "app/host/schedulepage.h"
#include "app/print/schedule/qt/viewer/rsiviewer.h"
#include "app/print/selection/qt/rsipopup.h"
