// The printer classes' settings as a form set stores them in the registry
// under its printers key, one section per class: the class's printer, its
// print options and the values that overlay its printer's device mode.
// The program's settings load and save (the modules' settings) read and
// write them through the two callbacks; printing reads the printers later.
#pragma once

#include <cstdint>
#include <string>

#include "app/lib/printer/devicemode.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/printers.h"

class TRegIniFile;

// Shown for a class that always prints on the default printer.
inline constexpr char kDefaultPrinterEntry[] = "Default Printer";

// What a class's settings read takes.
enum TPrinterSettingsMode : std::int32_t {
  psmAll = 0,                // printer, bin, device mode and options
  psmPrinterOnly = 1,        // printer, bin and device mode
  psmDefaultAndOptions = 2,  // the default-printer text and the options
};

// Registry value names of a class's section.
inline constexpr char kPrinterNameValue[] = "PrinterName";
inline constexpr char kFormNameValue[] = "FormName";
inline constexpr char kSpecVersionValue[] = "SpecVersion";
inline constexpr char kDriverVersionValue[] = "DriverVersion";
inline constexpr char kPublicSizeValue[] = "DevModePublicSize";
inline constexpr char kPrivateDataValue[] = "DevModePrivateData";

// Overlays Mode with the values stored in Section: its fields, and its
// private bytes when they were made by the same backend version for the
// same public part and size.
void ReadStoredDeviceMode(TRegIniFile& settings, const std::string& section, TDeviceMode& mode);
// The class's print options stored in Section.
void ReadPrintOptions(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info);
// Reads one class from Section as stored, asking no printer: with
// psmDefaultAndOptions the default-printer text and the options; otherwise
// the stored printer's name as it stands, its printer, bin and device mode
// left pending (PrinterPending), and the options unless psmPrinterOnly.
void ReadStoredPrinterSettings(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info,
                               std::int32_t mode);
// Writes nothing for a class whose printer is still pending.
void WritePrinterSettings(TRegIniFile& settings, const std::string& section, const TKBPrinterInformation& info);

// The form set's settings load and save callbacks. The load reads the
// classes as stored (ReadStoredPrinterSettings) and asks no printer: the
// program reads their printers when it first needs one. Printer settings
// are kept in the registry only: over settings of another kind a callback
// does nothing.
TReadPrinterCallback ReadPrinterCallback();
TWritePrinterCallback WritePrinterCallback();
