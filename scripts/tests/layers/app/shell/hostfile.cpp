// The program reaches into the module's file class; the framework's
// interfaces are its way in.
#include "framework/module/ikbfile.h"
#include "module/file/returnfile.h"
