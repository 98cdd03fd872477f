// A feature's tests may compose another feature.
#include "app/print/selection/formprintcommands.h"
