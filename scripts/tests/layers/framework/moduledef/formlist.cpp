// The module definition reaches up into the evaluator and the interfaces.
#include "framework/moduledef/formlist.h"
#include "framework/filer.h"
#include "framework/eval/tokens.h"
#include "framework/module/ikbformset.h"
