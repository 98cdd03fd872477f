// A test of the update program may load the module through its helpers.
#include "module/testing/modulepath.h"
