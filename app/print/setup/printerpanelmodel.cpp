/*
 * Keeps the panel's printer name, entry index, device mode and bin list in step as any of them
 * changes. A printer is found by name or chosen by index, its bins are then loaded through the
 * shared printer object, and the bin chosen is written into the device mode. Loading bins makes
 * the panel's printer the current one of that shared object, so the order of calls matters.
 * Choices made by the user end in OnChange, while SetPrinterInfo does not call it.
 */
#include "app/print/setup/printerpanelmodel.h"

#include "app/print/setup/printerutils.h"

namespace {

// What a change of printer keeps of the old device mode.
struct CarriedField {
  TDeviceModeField field;
  void (*copy)(const TDeviceMode& from, TDeviceMode& to);
};
constexpr CarriedField kCarriedFields[] = {
    {dmOrientation, [](const TDeviceMode& f, TDeviceMode& t) { t.Orientation = f.Orientation; }},
    {dmPaperSize, [](const TDeviceMode& f, TDeviceMode& t) { t.PaperSize = f.PaperSize; }},
    {dmPaperLength, [](const TDeviceMode& f, TDeviceMode& t) { t.PaperLength = f.PaperLength; }},
    {dmPaperWidth, [](const TDeviceMode& f, TDeviceMode& t) { t.PaperWidth = f.PaperWidth; }},
    {dmCopies, [](const TDeviceMode& f, TDeviceMode& t) { t.Copies = f.Copies; }},
    {dmColor, [](const TDeviceMode& f, TDeviceMode& t) { t.Color = f.Color; }},
    {dmDuplex, [](const TDeviceMode& f, TDeviceMode& t) { t.Duplex = f.Duplex; }},
    {dmTTOption, [](const TDeviceMode& f, TDeviceMode& t) { t.TTOption = f.TTOption; }},
    {dmCollate, [](const TDeviceMode& f, TDeviceMode& t) { t.Collate = f.Collate; }},
};

}  // namespace

// A field is copied only when both modes carry it, so the new printer is not given a setting it
// lacks. Fields outside the table, such as DefaultSource, stay as the new printer has them.
TDeviceMode CarryOverDeviceMode(const TDeviceMode& from, TDeviceMode to) {
  for (const CarriedField& carried : kCarriedFields) {
    if (!from.Carries(carried.field) || !to.Carries(carried.field)) continue;
    carried.copy(from, to);
    to.Fields |= carried.field;
  }
  return to;
}

std::vector<std::string> TPrinterPanelModel::Entries() {
  std::vector<std::string> entries;
  for (const TPrinterDevice& device : printer_.Printers()) entries.push_back(device.EntryText());
  return entries;
}

// When the name is not installed the index is that of the default printer, but printerName_ keeps
// the name it was given.
void TPrinterPanelModel::SelectByName() { printerSelection_ = FindPrinterIndex(printer_, printerName_); }

void TPrinterPanelModel::SetPrinterInfo(const std::string& name, const std::string& devMode) {
  printerName_ = name;
  // Must come before the bins are refreshed, as they are loaded for printerSelection_.
  SelectByName();
  devMode_ = devMode.empty() ? std::nullopt : DecodeDeviceMode(devMode);
  if (devMode_) RefreshBins();
  else enabled_ = false;
}

void TPrinterPanelModel::GetPrinterInfo(std::string& name, std::string& devMode) const {
  name = printerName_;
  devMode = devMode_ ? EncodeDeviceMode(*devMode_) : std::string();
}

std::string TPrinterPanelModel::BinName() const {
  return binSelection_ >= 0 ? bins_[static_cast<std::size_t>(binSelection_)].Name : std::string();
}

void TPrinterPanelModel::RefreshPrinters() { SelectByName(); }

// No printer chosen (its name is not installed and there is no default
// printer to stand in): no bins.
void TPrinterPanelModel::RefreshBins() {
  bins_.clear();
  binSelection_ = -1;
  if (printerSelection_ < 0) return;
  GetPaperBins(printer_, printerSelection_, bins_);
  if (bins_.empty() || !devMode_) return;
  // The loop runs to the end, so if two bins share the number the later one is selected.
  for (std::size_t i = 0; i < bins_.size(); ++i)
    if (bins_[i].Number == devMode_->DefaultSource) binSelection_ = static_cast<int>(i);
  // The mode names a bin this printer lacks, so the first bin is taken and written back to keep
  // both in agreement. With bins 1 and 4 and source 7, the selection becomes 0 and the source 1.
  if (binSelection_ < 0) {
    binSelection_ = 0;
    devMode_->DefaultSource = bins_.front().Number;
  }
}

void TPrinterPanelModel::SelectPrinter(int index) {
  // The panel's previous printer, which showing its bins made current.
  const std::string previousDevice = printerSelection_ >= 0
                                         ? printer_.Printers()[static_cast<std::size_t>(printer_.PrinterIndex())].Device
                                         : std::string();
  // The previous device has to be read before this call, which changes the current printer.
  printer_.SetPrinterIndex(index);
  printerSelection_ = index;
  const TPrinterDevice& chosen = printer_.Printers()[static_cast<std::size_t>(index)];
  printerName_ = chosen.EntryText();
  if (chosen.Device == previousDevice) return;  // another port of the same printer
  // If the driver gives no mode for the new printer, the panel keeps the one it had.
  if (std::optional<TDeviceMode> own = printer_.Driver().PrinterDeviceMode(chosen)) {
    TDeviceMode mode = devMode_ ? CarryOverDeviceMode(*devMode_, *own) : *own;
    printer_.Driver().MergeDeviceMode(chosen, mode);
    devMode_ = mode;
  }
  RefreshBins();
  Changed();
}

void TPrinterPanelModel::SelectBin(int index) {
  // Without a device mode there is nowhere to store the bin, so the choice is ignored, as is an
  // index out of range.
  if (!devMode_ || index < 0 || index >= static_cast<int>(bins_.size())) return;
  binSelection_ = index;
  devMode_->DefaultSource = bins_[static_cast<std::size_t>(index)].Number;
  Changed();
}

bool TPrinterPanelModel::SelectChosenPrinter() {
  if (printerSelection_ < 0) return false;
  printer_.SetPrinterIndex(printerSelection_);
  return printer_.Driver()
      .PrinterDeviceMode(printer_.Printers()[static_cast<std::size_t>(printerSelection_)])
      .has_value();
}

void TPrinterPanelModel::TakeEditedDevMode(const TDeviceMode& mode) {
  // Set first because refreshing the bins reads DefaultSource from it and may replace it;
  // listeners are told once both agree.
  devMode_ = mode;
  RefreshBins();
  Changed();
}
