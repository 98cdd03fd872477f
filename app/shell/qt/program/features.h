// The program's composition of its feature folders: the registrations the
// main window calls on its feature host, in the order their commands take
// in the menus.
#pragma once

#include <vector>

#include "app/host/featurehost.h"
#include "app/shell/qt/program/printersettingshandlers.h"

// Printing, then the finish commands that print through it.
std::vector<TFeatureRegistration> ProgramFeatures();

// The printer classes' settings as printing reads and writes them, over
// the program's printer.
TPrinterSettingsHandlers ProgramPrinterSettings();
