// The form set may use everything below it in the framework.
#include "framework/formset/formset.h"
#include "base/custominifile.h"
#include "framework/eval/syntaxevaluator.h"
#include "framework/module/ikbclient.h"
#include "framework/moduledef/formdef.h"
