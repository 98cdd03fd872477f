// The printer classes of a module: the printers its print jobs send pages
// to ("SA jacket", "SA forms", "Letters"), each with settings bytes the
// module keeps as read. What a printer class is set to on this machine is
// kept by the host under the module's printers key, through the handlers
// the host passes in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"

class TRegIniFile;

// The printer and bin a printer class prints on: a printer entry's text
// ("<printer> on <port>") or the default-printer text, and a bin's name.
struct TPrinterPanelInfo {
  std::string PrinterName;
  std::string BinName;
};

// Options bits of a printer class.
enum TPrinterClassOption : std::uint8_t {
  poBooklet = 1,
  poUsePrinterDuplex = 2,
  poAllowDuplexMerging = 4,
  poFlipPagesUp = 8,
};

// Where the module's design defaults lie in Settings: Int16 values.
inline constexpr std::size_t kDefaultSizeToFitOffset = 2;
inline constexpr std::size_t kDefaultLeftMarginOffset = 4;
inline constexpr std::size_t kDefaultRightMarginOffset = 6;
inline constexpr std::size_t kDefaultTopMarginOffset = 8;
inline constexpr std::size_t kDefaultBottomMarginOffset = 10;

struct TKBPrinterInformation {
  std::string Name;
  std::int32_t NameString = 0;              // module string number of the name
  std::array<std::uint8_t, 18> Settings{};  // stored and handed out unchanged
  // Not stored: what the host set the class to on this machine. DeviceMode
  // is the host's device settings for the class (its own serialised
  // record; empty when none was read), released with the printer record.
  // PrinterPending: PanelInfo holds the stored printer's name as stored and
  // the printer, bin and device mode are still to be read for it (the host
  // reads them when it first needs a printer).
  TPrinterPanelInfo PanelInfo;
  std::string DeviceMode;
  bool PrinterPending = false;
  std::uint8_t Options = 0;  // TPrinterClassOption bits
  bool CentreHorizontally = true;
  bool SizeToFit = true;
  std::int16_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;  // tenths of a millimetre
  bool PrintStatusIndicators = false;
  std::uint8_t PrintColor = 0;  // 0 black and white, 1 grey scale, 2 full colour
  bool PCLGraphicsPassthrough = false;
  std::int16_t GraphFillType = 0;  // 0 black and white, 1 full colour, 2 patterned colour

  // The module's design defaults, from Settings.
  bool DefaultSizeToFit() const { return SettingsInt16(kDefaultSizeToFitOffset) != 0; }
  std::int16_t DefaultLeftMargin() const { return SettingsInt16(kDefaultLeftMarginOffset); }
  std::int16_t DefaultRightMargin() const { return SettingsInt16(kDefaultRightMarginOffset); }
  std::int16_t DefaultTopMargin() const { return SettingsInt16(kDefaultTopMarginOffset); }
  std::int16_t DefaultBottomMargin() const { return SettingsInt16(kDefaultBottomMarginOffset); }

 private:
  std::int16_t SettingsInt16(std::size_t offset) const {
    return static_cast<std::int16_t>(Settings[offset] | (Settings[offset + 1] << 8));
  }
};

// (settings over the key, the printer's name, the printer, UseDefault, mode)
using TReadPrinterHandler =
    std::function<void(TRegIniFile&, const std::string&, TKBPrinterInformation&, bool, std::int32_t)>;
// (settings over the key, the printer's name, the printer)
using TWritePrinterHandler = std::function<void(TRegIniFile&, const std::string&, TKBPrinterInformation&)>;

// Stored as an Int32 count, then per printer Name, NameString (Int32) and
// the 18 Settings bytes; there is no ownership byte.
class TKBPrinterCollection : public TRecordListOf<TKBCollection, TKBPrinterInformation> {
 public:
  void Load(TKBFiler& filer) override;
  void Save(TKBFiler& filer) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  // Opens the registry key and calls the handler for each printer in order,
  // with UseDefault and the mode 2 when UseDefault is set, else 0. The first
  // handler that raises ends the walk; its exception does not reach the
  // caller. The result tells whether every printer was handled.
  bool ReadPrinterSettings(const std::string& key, bool useDefault, const TReadPrinterHandler& handler);
  bool WritePrinterSettings(const std::string& key, const TWritePrinterHandler& handler);
};
