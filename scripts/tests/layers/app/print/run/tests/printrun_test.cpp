#include "framework/formset/formset.h"
