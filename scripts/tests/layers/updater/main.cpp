// The update program may use the Qt services both programs share, never the
// tools.
#include "qtshared/instance.h"
#include "tools/lib/modc/modc.h"
