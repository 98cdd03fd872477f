#include "framework/eval/lower.h"

#include "app/lib/core/streamclasses.h"
#include "base/numfmt.h"
#include "platform/cp1252.h"
