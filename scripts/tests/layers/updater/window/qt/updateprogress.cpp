// The update program reaches into the main program's library for the
// screen's work area its window is placed in.
#include "updater/window/qt/updateprogress.h"
#include "app/lib/screen/qt/workarea.h"
