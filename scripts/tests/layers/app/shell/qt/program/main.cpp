// The shell may use the library, the viewer and the module's interfaces.
#include "app/lib/core/streamclasses.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/module/ikbmodule.h"
