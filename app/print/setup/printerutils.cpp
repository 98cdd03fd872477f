/*
 * Turns a printer class's stored settings into a printer entry, a bin name and an encoded device
 * mode. ReadPrinterSettings first makes the wanted printer current, then ReadPrinterDevMode takes
 * that printer's mode, from the cache or the driver, and lays the stored values over it. The two
 * caches are shared by all callers and compare printer names without regard to case. Much of the
 * work goes through the printer object's current index, so these calls change which printer is
 * current.
 */
#include "app/print/setup/printerutils.h"

#include <map>
#include <optional>

#include "base/regini.h"
#include "platform/cp1252.h"

namespace {

// The first device mode read for a printer entry, with its bins.
struct TPrinterDevMode {
  std::string PrinterName;
  TDeviceMode DevMode;
  std::vector<TPaperBin> Bins;
  std::int16_t DefaultSource = 0;
};

// Orders the bin cache's keys by the caseless comparison, so two spellings of one entry share a
// record.
struct CaselessLess {
  bool operator()(const std::string& a, const std::string& b) const { return platform::cp1252::CompareText(a, b) < 0; }
};

struct PrinterCaches {
  std::vector<TPrinterDevMode> DevModes;
  std::map<std::string, std::vector<TPaperBin>, CaselessLess> PaperBins;
};

PrinterCaches& Caches() {
  static PrinterCaches caches;
  return caches;
}

// The pointer leads into the cache's vector, so it is valid only until a record is added or the
// caches are cleared.
const TPrinterDevMode* FindDevMode(const std::string& printerName) {
  for (const TPrinterDevMode& record : Caches().DevModes)
    if (platform::cp1252::SameText(record.PrinterName, printerName)) return &record;
  return nullptr;
}

// The first entry whose text is Name in any case; -1 when none is.
int EntryIndex(TKBPrinter& printer, const std::string& name) {
  const auto& printers = printer.Printers();
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (platform::cp1252::SameText(printers[i].EntryText(), name)) return static_cast<int>(i);
  return -1;
}

std::string CurrentEntryText(TKBPrinter& printer) {
  return printer.Printers()[static_cast<std::size_t>(printer.PrinterIndex())].EntryText();
}

std::string BinNameOf(const std::vector<TPaperBin>& bins, std::int16_t number) {
  for (const TPaperBin& bin : bins)
    if (bin.Number == number) return bin.Name;
  return {};
}

}  // namespace

void ClearPrinterCaches() {
  Caches().DevModes.clear();
  Caches().PaperBins.clear();
}

int FindPrinterIndex(TKBPrinter& printer, const std::string& name) {
  // A match leaves the current printer as it was; only the fallback below changes it.
  if (const int index = EntryIndex(printer, name); index >= 0) return index;
  try {
    printer.SetToDefaultPrinter();
  } catch (const EPrinter& error) {
    // Only the lack of a default printer becomes -1; other printer errors go on to the caller.
    if (error.Message() == kNoDefaultPrinter) return -1;
    throw;
  }
  return printer.PrinterIndex();
}

void GetPaperBins(TKBPrinter& printer, int index, std::vector<TPaperBin>& bins) {
  printer.SetPrinterIndex(index);
  // Read after the index is set, so the cache key is the text of the printer really selected, even
  // when -1 was passed.
  const std::string entry = CurrentEntryText(printer);
  if (const auto cached = Caches().PaperBins.find(entry); cached != Caches().PaperBins.end()) {
    bins = cached->second;
    return;
  }
  // Nothing is cached on this path, so a later call asks the printer again.
  if (!printer.DeviceMode()) return;
  bins = printer.Driver().PaperBins(printer.Printers()[static_cast<std::size_t>(printer.PrinterIndex())]);
  Caches().PaperBins.emplace(entry, bins);
}

bool ReadPrinterDevMode(TKBPrinter& printer, const std::string& printerName, TRegIniFile* settings,
                        const std::string& section, std::string& binName, std::string& devMode) {
  binName.clear();
  if (printer.Printers().empty() || !settings) return false;
  const TPrinterDevMode* record = FindDevMode(printerName);
  TDeviceMode mode;
  if (record) {
    mode = record->DevMode;
  } else {
    // Uses the current printer, not printerName, so on a first read the caller must already have
    // selected the entry of that name.
    const TPrinterDevice& device = printer.Printers()[static_cast<std::size_t>(printer.PrinterIndex())];
    const std::optional<TDeviceMode> own = printer.Driver().PrinterDeviceMode(device);
    if (!own) return false;
    mode = *own;
  }
  // Works on a copy of the cached mode, so one section's stored values do not leak into the
  // record.
  ReadStoredDeviceMode(*settings, section, mode);
  if (!record) {
    const int index = printer.PrinterIndex();
    printer.Driver().MergeDeviceMode(printer.Printers()[static_cast<std::size_t>(index)], mode);
    TPrinterDevMode made{printerName, mode, {}, mode.DefaultSource};
    GetPaperBins(printer, index, made.Bins);
    Caches().DevModes.push_back(std::move(made));
    // Taken after the record is added, since adding may move the vector's contents.
    record = &Caches().DevModes.back();
  }
  devMode = EncodeDeviceMode(mode);
  binName = BinNameOf(record->Bins, mode.DefaultSource);
  return true;
}

void ReadPrinterSettings(TKBPrinter& printer, TRegIniFile& settings, const std::string& section,
                         TKBPrinterInformation& info, bool useDefault, std::int32_t mode) {
  if (mode == psmDefaultAndOptions) {
    ReadStoredPrinterSettings(settings, section, info, mode);
    return;
  }
  const std::string stored = settings.ReadString(section, kPrinterNameValue, "");
  // Three cases give -1 and so the default printer: no stored name, the default asked for, or a
  // stored name that is not installed.
  const int found = stored.empty() || useDefault ? -1 : EntryIndex(printer, stored);
  if (found < 0) printer.SetToDefaultPrinter();
  else printer.SetPrinterIndex(found);
  // Takes the name from the selected entry, so it is right even when the default replaced the
  // stored printer.
  info.PanelInfo.PrinterName = CurrentEntryText(printer);
  info.PrinterPending = false;
  ReadPrinterDevMode(printer, info.PanelInfo.PrinterName, &settings, section, info.PanelInfo.BinName, info.DeviceMode);
  if (mode != psmPrinterOnly) ReadPrintOptions(settings, section, info);
}

void ReadPendingPrinters(TKBPrinter& printer, IKBFormSet& formSet) {
  TKBPrinterCollection* classes = formSet.GetPrinters();
  if (classes == nullptr) return;
  TRegIniFile settings(formSet.GetRegistryKey() + kPrintersSubkey);
  try {
    for (std::int32_t i = 0; i < classes->Count(); ++i) {
      TKBPrinterInformation& info = *classes->Items(i);
      if (info.PrinterPending) ReadPrinterSettings(printer, settings, info.Name, info, false, psmPrinterOnly);
    }
  } catch (const std::exception&) {
    // As when the settings load: one class failing leaves the classes after
    // it without a printer read for them.
  }
  // Runs after a failure too, so classes that could not be read are not tried again on the next
  // call.
  for (std::int32_t i = 0; i < classes->Count(); ++i) classes->Items(i)->PrinterPending = false;
}
