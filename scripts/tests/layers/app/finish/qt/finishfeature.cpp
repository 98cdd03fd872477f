// A feature folder includes app/host and its own files; another feature
// folder's header is refused, lower or higher in rank.
#include "app/finish/qt/finishfeature.h"
#include "app/host/prefilewarning.h"
#include "app/print/run/printrecord.h"
#include "app/filing/qt/dialog/dlgfilebyinternet.h"
