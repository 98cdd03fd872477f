// The printers the printer set-up tests print on: "Laser" (the default)
// on the given ports with the given bins, and "Inkjet" on USB1 without bins,
// both taking every stored device-mode field; the caches start empty.
#pragma once

#include <string>
#include <vector>

#include "app/lib/printer/qt/testing/measureddriver.h"
#include "app/print/setup/printerutils.h"

inline TDeviceMode FullDeviceMode(std::int16_t defaultSource = 1) {
  TDeviceMode mode;
  mode.Fields = dmStoredFields;
  mode.DefaultSource = defaultSource;
  return mode;
}

inline void UseTestPrinters(TMeasuredDriver& driver, const std::vector<std::string>& laserPorts,
                            const std::vector<TPaperBin>& laserBins) {
  ClearPrinterCaches();
  driver.printers.clear();
  driver.defaultPrinter = "Laser";
  driver.AddPrinter("Laser", laserPorts, FullDeviceMode(), laserBins);
  driver.AddPrinter("Inkjet", {"USB1"}, FullDeviceMode());
}
