#include "framework/formset/languageset.h"
