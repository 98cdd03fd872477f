// The state and rules of the printer panel: the chosen printer entry, the
// panel's own device mode, the chosen printer's bins, and what is enabled.
// Its widget (TPrinterPanel) shows it and forwards the user's choices.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"

class TPrinterPanelModel {
 public:
  explicit TPrinterPanelModel(TKBPrinter& printer) : printer_(printer) {}

  // The printer list's entries, for the printer combo.
  std::vector<std::string> Entries();
  int PrinterSelection() const { return printerSelection_; }
  const std::vector<TPaperBin>& Bins() const { return bins_; }
  int BinSelection() const { return binSelection_; }
  const std::string& PrinterName() const { return printerName_; }
  const std::optional<TDeviceMode>& DevMode() const { return devMode_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool BinsEnabled() const { return enabled_ && !bins_.empty(); }

  // DevMode: a device-mode record; empty (or unreadable): the panel keeps
  // none and is disabled.
  void SetPrinterInfo(const std::string& name, const std::string& devMode);
  // The printer name and the panel's device-mode record (empty: none).
  void GetPrinterInfo(std::string& name, std::string& devMode) const;
  std::string BinName() const;
  // Reloads the entries and selects the panel's printer again by name.
  void RefreshPrinters();

  // The user chose the printer entry at Index.
  void SelectPrinter(int index);
  // The user chose the bin at Index.
  void SelectBin(int index);
  // The device mode as edited in the printer's page set-up; the printer
  // chosen is the global printer's current one again.
  void TakeEditedDevMode(const TDeviceMode& mode);
  // Makes the chosen entry the global printer's current printer; false
  // when the printer cannot be opened.
  bool SelectChosenPrinter();

  std::function<void()> OnChange;

 private:
  void SelectByName();
  void RefreshBins();
  void Changed() {
    if (OnChange) OnChange();
  }

  TKBPrinter& printer_;
  std::string printerName_;
  std::optional<TDeviceMode> devMode_;
  std::vector<TPaperBin> bins_;
  int printerSelection_ = -1;
  int binSelection_ = -1;
  bool enabled_ = false;
};

// The fields a device mode carries over to another printer's.
TDeviceMode CarryOverDeviceMode(const TDeviceMode& from, TDeviceMode to);
