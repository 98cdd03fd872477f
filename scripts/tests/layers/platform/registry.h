#pragma once
#include "platform/exception.h"
#include "tools/lib/modc/modc.h"
