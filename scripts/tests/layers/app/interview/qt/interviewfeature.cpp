#include "app/host/fielddialogs.h"
#include "app/fields/qt/fieldcommands.h"
