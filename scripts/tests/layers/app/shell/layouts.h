// The shell's engine takes its layouts from the interview's engine.
#include "app/interview/layouttable.h"
