// The reader and writer of the printer classes' settings that the main
// window hands to the modules' settings load at start and save at close.
#pragma once

#include "framework/module/ikbformset.h"

struct TPrinterSettingsHandlers {
  TReadPrinterCallback Read;
  TWritePrinterCallback Write;
};
