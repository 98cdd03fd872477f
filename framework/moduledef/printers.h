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

struct TKBPrinterInformation {
  std::string Name;
  std::int32_t NameString = 0;  // module string number of the name
  std::array<std::uint8_t, 18> Settings{};  // stored and handed out unchanged
  // Not stored: the host's device settings for the class (its own
  // serialised record), released with the printer record.
  std::string DeviceMode;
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
