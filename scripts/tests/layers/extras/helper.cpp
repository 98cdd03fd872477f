// A folder that no layer names.
#include "base/trim.h"
