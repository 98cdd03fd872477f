// The program's composition of its feature folders: the registrations the
// main window calls on its feature host, in the order their commands take
// in the menus.
#pragma once

#include <vector>

#include "app/host/featurehost.h"
#include "framework/module/ikbformset.h"

// Printing, then the finish commands that print through it.
std::vector<TFeatureRegistration> ProgramFeatures();

// The reader and writer of the printer classes' settings that the window
// hands to the modules' settings load at start and save at close.
struct TPrinterSettingsHandlers {
  TReadPrinterCallback Read;
  TWritePrinterCallback Write;
};
// Printing's, over the program's printer.
TPrinterSettingsHandlers ProgramPrinterSettings();
