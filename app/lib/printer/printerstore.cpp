/*
 * Moves a printer class's settings between its registry section and TKBPrinterInformation. Loading
 * takes the printer's name and the options and marks the printer pending; the stored device mode
 * values are overlaid separately, by ReadStoredDeviceMode, once the caller has a mode to lay them
 * on. Saving goes the other way in one pass, decoding the class's device mode and writing it with
 * the options. PrinterPending links the two: while it is set, a save leaves the section alone.
 */
#include "app/lib/printer/printerstore.h"

#include "base/regini.h"

namespace {

// The thirteen integer values of a class's section and their fields.
struct IntegerValue {
  const char* Name;
  std::int16_t TDeviceMode::*Member;
};
// Reading and writing both walk this table, so a field added here is loaded and saved alike.
// Renaming an entry cuts off the values already stored under the old name.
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

void ReadStoredFields(TRegIniFile& settings, const std::string& section, TDeviceMode& mode) {
  // Marks the whole stored set as present, even where the section lacks a value: the mode's
  // current value is passed as the default below and so stays in force.
  mode.Fields = dmStoredFields;
  for (const IntegerValue& value : kIntegerValues)
    mode.*value.Member = static_cast<std::int16_t>(settings.ReadInteger(section, value.Name, mode.*value.Member));
  mode.Collate = settings.ReadInteger(section, kCollateValue, mode.Collate ? 1 : 0) != 0;
  mode.FormName = settings.ReadString(section, kFormNameValue, mode.FormName).substr(0, kMaxFormName);
}

// The stored private bytes replace the device mode's only when they were
// made by the same backend version for the same public part and size.
void ReadPrivateData(TRegIniFile& settings, const std::string& section, TDeviceMode& mode) {
  // The default of -1 makes a missing value count as a mismatch with a real version or size. On a
  // mismatch the mode keeps its own private bytes, while the fields overlaid before stay changed.
  if (settings.ReadInteger(section, kSpecVersionValue, -1) != mode.SpecVersion ||
      settings.ReadInteger(section, kDriverVersionValue, -1) != mode.DriverVersion ||
      settings.ReadInteger(section, kPublicSizeValue, -1) != mode.PublicSize)
    return;
  const std::int32_t size = settings.GetValueSize(section, kPrivateDataValue);
  // The length must match the private part the mode already has: 300 stored bytes against 280 in
  // the mode leave the 280 as they are. A mode without private bytes gets none.
  if (size <= 0 || static_cast<std::size_t>(size) != mode.Private.size()) return;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // Reads into a separate buffer so that a short read cannot leave the mode with half-replaced
  // bytes.
  if (settings.ReadBinary(section, kPrivateDataValue, bytes.data(), size) == size) mode.Private = bytes;
}

// The value names are spelled out again in ReadPrintOptions and must match there, or an option is
// saved and not found on the next load. Options goes under "Booklet".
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

// The versions and public size go out together with the private bytes because ReadPrivateData
// accepts the bytes only when all three agree. Fields is not stored; ReadStoredFields sets it.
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

// The mode must come in holding the printer's own settings: they fill in for missing values and
// supply the versions and private size that the stored bytes are checked against.
void ReadStoredDeviceMode(TRegIniFile& settings, const std::string& section, TDeviceMode& mode) {
  ReadStoredFields(settings, section, mode);
  ReadPrivateData(settings, section, mode);
}

// Every option is overwritten, from the section or from its default, so nothing set in these
// fields beforehand survives. Size-to-fit and the margins take their defaults from info itself,
// the others from constants.
void ReadPrintOptions(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info) {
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

void ReadStoredPrinterSettings(TRegIniFile& settings, const std::string& section, TKBPrinterInformation& info,
                               std::int32_t mode) {
  if (mode == psmDefaultAndOptions) {
    info.PanelInfo.PrinterName = kDefaultPrinterEntry;
    info.PrinterPending = false;
  } else {
    info.PanelInfo.PrinterName = settings.ReadString(section, kPrinterNameValue, "");
    // Until the printer has been read, this keeps WritePrinterSettings from replacing the stored
    // device mode with one that was not loaded.
    info.PrinterPending = true;
    if (mode == psmPrinterOnly) return;
  }
  ReadPrintOptions(settings, section, info);
}

void WritePrinterSettings(TRegIniFile& settings, const std::string& section, const TKBPrinterInformation& info) {
  // A class whose printer was never read keeps its stored section as it is.
  if (info.PrinterPending) return;
  settings.WriteString(section, kPrinterNameValue, info.PanelInfo.PrinterName);
  // The name is already written at this point. When the device mode does not decode, the section
  // keeps its earlier mode values and options.
  const std::optional<TDeviceMode> mode = DecodeDeviceMode(info.DeviceMode);
  if (!mode) return;
  WriteDeviceMode(settings, section, *mode);
  WriteOptions(settings, section, info);
}

namespace {

// Null for settings not kept in the registry, which turns both callbacks into no-ops. The pointer
// is borrowed from settings and must not outlive it.
TRegIniFile* RegistryOf(TCustomIniFile& settings) {
  auto* registry = dynamic_cast<TRegistryIniFile*>(&settings);
  return registry ? &registry->RegIniFile() : nullptr;
}

}  // namespace

// The callback's unnamed bool has no effect; mode alone decides how much is read.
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
