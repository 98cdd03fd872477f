// The shell reaches the fields feature only through the program's
// composition of its features.
#include "app/fields/qt/dlgpicklist.h"
#include "app/host/listpicker.h"
