// The import reaches into the finish feature for its page.
#include "app/import/qt/importfeature.h"
#include "app/finish/qt/finishsheet.h"
