// Tests of the program may find the module library with the module's test
// helpers and use its generated field names.
#include "module/calc/fields/sa100.h"
#include "module/testing/modulepath.h"
