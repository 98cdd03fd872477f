// Benchmarks sit above everything.
#include "tools/lib/retcalc/moduleload.h"
#include "app/viewer/view/kbviewer.h"
