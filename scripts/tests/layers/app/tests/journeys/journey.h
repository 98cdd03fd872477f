// The journeys are tests of the whole program.
#include "module/calc/groupshape.h"
