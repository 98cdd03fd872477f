// The update program reaches into the main program's library for the
// placement of its window.
#include "updater/window/qt/updateprogress.h"
#include "app/lib/qt/formplacement.h"
