// What a return keeps of a print run that printed it: the "Printed" history
// entry, the status its print list asked for with that status's own entry,
// and a snapshot when asked. The print run only reads the returns; the
// print feature records this once the run is over.
#pragma once

#include <vector>

#include "app/print/run/printrun.h"

// Records one return that printed whole, at the time Now.
void RecordPrinted(const TPrintedReturn& printed, double now);
// Records each return of a run that printed whole, at the time of the call.
void RecordPrintedReturns(const std::vector<TPrintedReturn>& printed);
