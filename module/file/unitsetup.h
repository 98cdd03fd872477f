// The start-up of the return data model, run once when the module is loaded.
#pragma once

// The module keeps its settings under the main program's key, whichever
// program loaded it, and registers the file-change message before any
// watcher posts it.
void StartDataModelUnit();
