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

// The thirteen integer values of a class's section and their fields.
struct IntegerValue {
  const char* Name;
  std::int16_t TDeviceMode::*Member;
};
constexpr IntegerValue kIntegerValues[] = {
    {"Orientation", &TDeviceMode::Orientation},
    {"PaperSize", &TDeviceMode::PaperSize},
    {"PaperLength", &TDeviceMode::PaperLength},
    {"PaperWidth", &TDeviceMode::PaperWidth},
    {"Scale", &TDeviceMode::Scale},
    {"Copies", &TDeviceMode::Copies},
    {"DefaultSource", &TDeviceMode::DefaultSource},
    {"PrintQuality", &TDeviceMode::PrintQuality},
    {"Color", &TDeviceMode::Color},
    {"Duplex", &TDeviceMode::Duplex},
    {"YResolution", &TDeviceMode::YResolution},
    {"TTOption", &TDeviceMode::TTOption},
};
constexpr char kCollateValue[] = "Collate";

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

void ReadStoredFields(TRegIniFile& settings, const std::string& section, TDeviceMode& mode) {
  mode.Fields = dmStoredFields;
  for (const IntegerValue& value : kIntegerValues)
    mode.*value.Member = static_cast<std::int16_t>(settings.ReadInteger(section, value.Name, mode.*value.Member));
  mode.Collate = settings.ReadInteger(section, kCollateValue, mode.Collate ? 1 : 0) != 0;
  mode.FormName = settings.ReadString(section, kFormNameValue, mode.FormName).substr(0, kMaxFormName);
}

// The stored private bytes replace the device mode's only when they were
// made by the same backend version for the same public part and size.
void ReadPrivateData(TRegIniFile& settings, const std::string& section, TDeviceMode& mode) {
  if (settings.ReadInteger(section, kSpecVersionValue, -1) != mode.SpecVersion ||
      settings.ReadInteger(section, kDriverVersionValue, -1) != mode.DriverVersion ||
      settings.ReadInteger(section, kPublicSizeValue, -1) != mode.PublicSize)
    return;
  const std::int32_t size = settings.GetValueSize(section, kPrivateDataValue);
  if (size <= 0 || static_cast<std::size_t>(size) != mode.Private.size()) return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (settings.ReadBinary(section, kPrivateDataValue, bytes.data(), size) == size) mode.Private = bytes;
}

std::string BinNameOf(const std::vector<TPaperBin>& bins, std::int16_t number) {
  for (const TPaperBin& bin : bins)
    if (bin.Number == number) return bin.Name;
  return {};
}

void ReadOptions(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info) {
  info.Options = static_cast<std::uint8_t>(settings.ReadInteger(section, "Booklet", 0));
  info.CentreHorizontally = settings.ReadBool(section, "CentreHorizontally", true);
  info.SizeToFit = settings.ReadBool(section, "SizeToFit", info.DefaultSizeToFit());
  info.LeftMargin = static_cast<std::int16_t>(settings.ReadInteger(section, "LeftMargin", info.DefaultLeftMargin()));
  info.RightMargin = static_cast<std::int16_t>(settings.ReadInteger(section, "RightMargin", info.DefaultRightMargin()));
  info.TopMargin = static_cast<std::int16_t>(settings.ReadInteger(section, "TopMargin", info.DefaultTopMargin()));
  info.BottomMargin =
      static_cast<std::int16_t>(settings.ReadInteger(section, "BottomMargin", info.DefaultBottomMargin()));
  info.PrintStatusIndicators = settings.ReadBool(section, "PrintStatusIndicators", false);
  info.PrintColor = static_cast<std::uint8_t>(settings.ReadInteger(section, "PrintColor", 0));
  info.PCLGraphicsPassthrough = settings.ReadBool(section, "PCLGraphicsPassthrough", false);
  info.GraphFillType = static_cast<std::int16_t>(settings.ReadInteger(section, "GraphFillType", 0));
}

void WriteOptions(TRegIniFile& settings, const std::string& section, const TKBPrinterInformation& info) {
  settings.WriteInteger(section, "Booklet", info.Options);
  settings.WriteBool(section, "CentreHorizontally", info.CentreHorizontally);
  settings.WriteBool(section, "SizeToFit", info.SizeToFit);
  settings.WriteInteger(section, "LeftMargin", info.LeftMargin);
  settings.WriteInteger(section, "RightMargin", info.RightMargin);
  settings.WriteInteger(section, "TopMargin", info.TopMargin);
  settings.WriteInteger(section, "BottomMargin", info.BottomMargin);
  settings.WriteBool(section, "PrintStatusIndicators", info.PrintStatusIndicators);
  settings.WriteInteger(section, "PrintColor", info.PrintColor);
  settings.WriteBool(section, "PCLGraphicsPassthrough", info.PCLGraphicsPassthrough);
  settings.WriteInteger(section, "GraphFillType", info.GraphFillType);
}

void WriteDeviceMode(TRegIniFile& settings, const std::string& section, const TDeviceMode& mode) {
  for (const IntegerValue& value : kIntegerValues) settings.WriteInteger(section, value.Name, mode.*value.Member);
  settings.WriteInteger(section, kCollateValue, mode.Collate ? 1 : 0);
  settings.WriteString(section, kFormNameValue, mode.FormName);
  settings.WriteInteger(section, kSpecVersionValue, mode.SpecVersion);
  settings.WriteInteger(section, kDriverVersionValue, mode.DriverVersion);
  settings.WriteInteger(section, kPublicSizeValue, mode.PublicSize);
  settings.WriteBinary(section, kPrivateDataValue, mode.Private.data(), static_cast<std::int32_t>(mode.Private.size()));
}

}  // namespace

void ClearPrinterCaches() {
  Caches().DevModes.clear();
  Caches().PaperBins.clear();
}

int FindPrinterIndex(TKBPrinter& printer, const std::string& name) {
  if (const int index = EntryIndex(printer, name); index >= 0) return index;
  try {
    printer.SetToDefaultPrinter();
  } catch (const EPrinter& error) {
    if (error.Message() == kNoDefaultPrinter) return -1;
    throw;
  }
  return printer.PrinterIndex();
}

void GetPaperBins(TKBPrinter& printer, int index, std::vector<TPaperBin>& bins) {
  printer.SetPrinterIndex(index);
  const std::string entry = CurrentEntryText(printer);
  if (const auto cached = Caches().PaperBins.find(entry); cached != Caches().PaperBins.end()) {
    bins = cached->second;
    return;
  }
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
    const TPrinterDevice& device = printer.Printers()[static_cast<std::size_t>(printer.PrinterIndex())];
    const std::optional<TDeviceMode> own = printer.Driver().PrinterDeviceMode(device);
    if (!own) return false;
    mode = *own;
  }
  ReadStoredFields(*settings, section, mode);
  ReadPrivateData(*settings, section, mode);
  if (!record) {
    const int index = printer.PrinterIndex();
    printer.Driver().MergeDeviceMode(printer.Printers()[static_cast<std::size_t>(index)], mode);
    TPrinterDevMode made{printerName, mode, {}, mode.DefaultSource};
    GetPaperBins(printer, index, made.Bins);
    Caches().DevModes.push_back(std::move(made));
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
  const int found = stored.empty() || useDefault ? -1 : EntryIndex(printer, stored);
  if (found < 0) printer.SetToDefaultPrinter();
  else printer.SetPrinterIndex(found);
  info.PanelInfo.PrinterName = CurrentEntryText(printer);
  info.PrinterPending = false;
  ReadPrinterDevMode(printer, info.PanelInfo.PrinterName, &settings, section, info.PanelInfo.BinName, info.DeviceMode);
  if (mode != psmPrinterOnly) ReadOptions(settings, section, info);
}

void ReadStoredPrinterSettings(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info,
                               std::int32_t mode) {
  if (mode == psmDefaultAndOptions) {
    info.PanelInfo.PrinterName = kDefaultPrinterEntry;
    info.PrinterPending = false;
  } else {
    info.PanelInfo.PrinterName = settings.ReadString(section, kPrinterNameValue, "");
    info.PrinterPending = true;
    if (mode == psmPrinterOnly) return;
  }
  ReadOptions(settings, section, info);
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
  for (std::int32_t i = 0; i < classes->Count(); ++i) classes->Items(i)->PrinterPending = false;
}

void WritePrinterSettings(TRegIniFile& settings, const std::string& section, const TKBPrinterInformation& info) {
  // A class whose printer was never read keeps its stored section as it is.
  if (info.PrinterPending) return;
  settings.WriteString(section, kPrinterNameValue, info.PanelInfo.PrinterName);
  const std::optional<TDeviceMode> mode = DecodeDeviceMode(info.DeviceMode);
  if (!mode) return;
  WriteDeviceMode(settings, section, *mode);
  WriteOptions(settings, section, info);
}

namespace {

TRegIniFile* RegistryOf(TCustomIniFile& settings) {
  auto* registry = dynamic_cast<TRegistryIniFile*>(&settings);
  return registry ? &registry->RegIniFile() : nullptr;
}

}  // namespace

TReadPrinterCallback ReadPrinterCallback() {
  return
      [](TCustomIniFile& settings, const std::string& section, TKBPrinterInformation& info, bool, std::int32_t mode) {
        if (TRegIniFile* registry = RegistryOf(settings)) ReadStoredPrinterSettings(*registry, section, info, mode);
      };
}

TWritePrinterCallback WritePrinterCallback() {
  return [](TCustomIniFile& settings, const std::string& section, TKBPrinterInformation& info) {
    if (TRegIniFile* registry = RegistryOf(settings)) WritePrinterSettings(*registry, section, info);
  };
}
