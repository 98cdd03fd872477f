// Benchmarks sit above everything.
#include "tools/lib/retcalc/moduleloader.h"
#include "app/viewer/model/page.h"
