// The update program reaches into the module's client.
#include "module/client/client.h"
#include "framework/formset/formsetsettings.h"
