// The main window's own file wires printing and the finish commands itself
// instead of holding the feature host they register with.
#include "app/host/featurehost.h"
#include "app/print/qt/printfeature.h"
#include "app/finish/qt/finishfeature.h"
