#include "framework/eval/lower.h"

#include "app/lib/recent/mruentries.h"
#include "base/numfmt.h"
#include "platform/cp1252.h"
