#include "app/print/run/printrun.h"
#include "framework/formset/formset.h"
#include "framework/module/ikbformset.h"
