// The printer settings of a form set's printer classes: each class's printer,
// bin, device mode and print options, kept in the registry under the form
// set's printers key (one section per class), and the two per-printer caches
// they are read through: the first device mode read for a printer and its
// paper bins, both kept until the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/printers.h"

class TRegIniFile;

// Shown for a class that always prints on the default printer.
inline constexpr char kDefaultPrinterEntry[] = "Default Printer";

// What ReadPrinterSettings reads.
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

// Reads one class from Section. Raises the printer's "no default printer"
// error when the default printer must be selected and there is none.
void ReadPrinterSettings(TKBPrinter& printer, TRegIniFile& settings, const std::string& section,
                         TKBPrinterInformation& info, bool useDefault, std::int32_t mode);
// Reads one class from Section as stored, asking no printer: with
// psmDefaultAndOptions as ReadPrinterSettings does; otherwise the stored
// printer's name as it stands, its printer, bin and device mode left pending
// (PrinterPending), and the options unless psmPrinterOnly.
void ReadStoredPrinterSettings(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info,
                               std::int32_t mode);
// Reads the printer, bin and device mode of each of the form set's classes
// left pending, from its printers key; a class that cannot be read, and
// those after it, stay without them. None is pending afterwards.
void ReadPendingPrinters(TKBPrinter& printer, IKBFormSet& formSet);
// Writes nothing for a class whose printer is still pending.
void WritePrinterSettings(TRegIniFile& settings, const std::string& section, const TKBPrinterInformation& info);

// The device mode of the printer entry PrinterName overlaid with the values
// stored in Section; DevMode becomes its record. False, DevMode untouched,
// when there are no printers, no settings or the printer cannot be opened.
// BinName: the name of the bin the device mode takes paper from, or empty.
bool ReadPrinterDevMode(TKBPrinter& printer, const std::string& printerName, TRegIniFile* settings,
                        const std::string& section, std::string& binName, std::string& devMode);

// The bins of the printer entry at Index (-1: the default printer), which
// becomes the current printer. Bins stays as it is when the printer has no
// device mode.
void GetPaperBins(TKBPrinter& printer, int index, std::vector<TPaperBin>& bins);

// The index of the entry whose text is Name, in any case; else the default
// printer's index, which becomes current; -1 when there is none.
int FindPrinterIndex(TKBPrinter& printer, const std::string& name);

// The form set's settings load and save callbacks. The load reads the
// classes as stored (ReadStoredPrinterSettings) and asks no printer: the
// program reads their printers when it first needs one. Printer settings
// are kept in the registry only: over settings of another kind a callback
// does nothing.
TReadPrinterCallback ReadPrinterCallback();
TWritePrinterCallback WritePrinterCallback();

// Forgets both caches, as at program start.
void ClearPrinterCaches();
