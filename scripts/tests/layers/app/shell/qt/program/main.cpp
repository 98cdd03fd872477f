// The shell may use the library, the viewer and the module's interfaces.
#include "app/lib/recent/mruentries.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/module/ikbmodule.h"
