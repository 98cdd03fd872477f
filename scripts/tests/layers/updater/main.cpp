// The update program may use the program's library, never the tools.
#include "app/lib/qt/instance.h"
#include "tools/lib/modc/modc.h"
