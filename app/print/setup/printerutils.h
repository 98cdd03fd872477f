// The printers of a form set's printer classes: each class's printer, bin
// and device mode, read from its stored settings (printerstore.h) on the
// program's printer, and the two per-printer caches they are read through:
// the first device mode read for a printer and its paper bins, both kept
// until the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "app/lib/printer/printerstore.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/printers.h"

class TRegIniFile;

// Reads one class from Section. Raises the printer's "no default printer"
// error when the default printer must be selected and there is none.
void ReadPrinterSettings(TKBPrinter& printer, TRegIniFile& settings, const std::string& section,
                         TKBPrinterInformation& info, bool useDefault, std::int32_t mode);
// Reads the printer, bin and device mode of each of the form set's classes
// left pending, from its printers key; a class that cannot be read, and
// those after it, stay without them. None is pending afterwards.
void ReadPendingPrinters(TKBPrinter& printer, IKBFormSet& formSet);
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

// Forgets both caches, as at program start.
void ClearPrinterCaches();
