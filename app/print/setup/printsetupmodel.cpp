/*
 * Keeps edits to printer classes away from the form sets until they are confirmed. Showing a form
 * set finds or makes its copy, then reads printers for the classes that lack a device mode; the
 * dialog edits that copy through the reference it gets back. ShowCategory and StoreCategory carry
 * one class between its packed record and plain control values. Commit writes the copies back by
 * position, so a copy must keep the order in which its classes were taken.
 */
#include "app/print/setup/printsetupmodel.h"

#include "app/print/setup/printerclassforms.h"
#include "app/print/setup/printerutils.h"
#include "base/regini.h"
#include "framework/moduledef/printers.h"
#include "framework/sparsestrings.h"
#include "platform/cp1252.h"

namespace {

// Holds the form set by reference, so the form set must outlive this adapter.
class TModuleFormSet : public TPrintSetupFormSet {
 public:
  TModuleFormSet(IKBFormSet& formSet, std::string settingsKey)
      : formSet_(formSet), settingsKey_(std::move(settingsKey)) {}
  std::string Family() override { return platform::cp1252::FromUtf16(formSet_.GetFormFamily()); }
  std::string Caption() override { return platform::cp1252::FromUtf16(formSet_.GetProductName()); }
  std::uint8_t FeatureFlags() override { return formSet_.GetFeatureFlags(); }
  std::string PrintersKey() override { return settingsKey_ + kPrintersSubkey; }
  TKBPrinterCollection& Printers() override { return *formSet_.GetPrinters(); }
  std::uint16_t PrintOptions() override { return formSet_.GetPrintOptions(); }
  void SetPrintOptions(std::uint16_t options) override { formSet_.SetPrintOptions(options); }
  std::string CaptionText(std::int32_t number) override { return formSet_.GetStrings()->GetString(number); }
  std::vector<std::string> FormsPrintedOn(std::int32_t printerClass) override {
    // The leading :: picks the free function; without it the name would find this one-argument
    // member, which hides it.
    return ::FormsPrintedOn(formSet_, printerClass);
  }

 private:
  IKBFormSet& formSet_;
  std::string settingsKey_;
};

}  // namespace

std::unique_ptr<TPrintSetupFormSet> ModuleFormSet(IKBFormSet& formSet, std::string settingsKey) {
  return std::make_unique<TModuleFormSet>(formSet, std::move(settingsKey));
}

std::string PrintedFormsText(const std::vector<std::string>& names) {
  std::string text = "Prints: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  // No names give an empty text, not a bare prefix; "A" and "B" give "Prints: A, B".
  return names.empty() ? std::string() : text;
}

void TFormSetPrintOptions::Assign(TPrintSetupFormSet& formSet) {
  FormSet = &formSet;
  UseDefaultPrinter = (formSet.PrintOptions() & print_option::kUseDefaultPrinter) != 0;
  // Clearing first keeps a repeated call from doubling the classes.
  Printers.clear();
  TKBPrinterCollection& printers = formSet.Printers();
  for (std::int32_t i = 0; i < printers.Count(); ++i) Printers.push_back(*printers.Items(i));
}

TCategoryControls ShowCategory(const TKBPrinterInformation& info) {
  TCategoryControls controls;
  controls.Booklet = (info.Options & poBooklet) != 0;
  controls.UsePrinterDuplex = (info.Options & poUsePrinterDuplex) != 0;
  controls.AllowDuplexMerging = (info.Options & poAllowDuplexMerging) != 0;
  controls.FlipPagesUp = (info.Options & poFlipPagesUp) != 0;
  controls.CentreHorizontally = info.CentreHorizontally;
  controls.SizeToFit = info.SizeToFit;
  controls.LeftMargin = info.LeftMargin;
  controls.RightMargin = info.RightMargin;
  controls.TopMargin = info.TopMargin;
  controls.BottomMargin = info.BottomMargin;
  controls.PrintStatusBox = info.PrintStatusIndicators;
  controls.TextColor = info.PrintColor;
  controls.GraphFill = info.GraphFillType;
  return controls;
}

void StoreCategory(TKBPrinterInformation& info, const TCategoryControls& controls, const std::string& printerName,
                   const std::string& devMode) {
  info.PanelInfo.PrinterName = printerName;
  info.DeviceMode = devMode;
  // Built from zero, not merged into the old value: with only Booklet and FlipPagesUp ticked, the
  // result is exactly poBooklet | poFlipPagesUp.
  info.Options = static_cast<std::uint8_t>(
      (controls.Booklet ? poBooklet : 0) | (controls.UsePrinterDuplex ? poUsePrinterDuplex : 0) |
      (controls.AllowDuplexMerging ? poAllowDuplexMerging : 0) | (controls.FlipPagesUp ? poFlipPagesUp : 0));
  info.CentreHorizontally = controls.CentreHorizontally;
  info.SizeToFit = controls.SizeToFit;
  info.LeftMargin = controls.LeftMargin;
  info.RightMargin = controls.RightMargin;
  info.TopMargin = controls.TopMargin;
  info.BottomMargin = controls.BottomMargin;
  info.PrintStatusIndicators = controls.PrintStatusBox;
  info.PrintColor = static_cast<std::uint8_t>(controls.TextColor);
  info.GraphFillType = static_cast<std::int16_t>(controls.GraphFill);
}

// Matches by address, and makes the copy on the first request. The copies sit behind unique_ptr so
// that references handed out earlier stay valid when the vector grows; the dialog keeps such a
// pointer while other form sets are added.
TFormSetPrintOptions& TPrintSetupModel::FindFormSetOptions(TPrintSetupFormSet& formSet) {
  for (const auto& options : options_)
    if (options->FormSet == &formSet) return *options;
  options_.push_back(std::make_unique<TFormSetPrintOptions>());
  options_.back()->Assign(formSet);
  return *options_.back();
}

TFormSetPrintOptions& TPrintSetupModel::ShowFormSet(TPrintSetupFormSet& formSet, bool currentUseDefault) {
  // The check box value belongs to the form set being left, so it is stored before current_ moves
  // on. On the first call nothing is current and the value is ignored.
  if (current_ && current_ != &formSet) FindFormSetOptions(*current_).UseDefaultPrinter = currentUseDefault;
  // Must precede ReadPrinters, whose RowCaption calls look up captions in the current form set.
  current_ = &formSet;
  TFormSetPrintOptions& options = FindFormSetOptions(formSet);
  ReadPrinters(options);
  return options;
}

std::string TPrintSetupModel::RowCaption(const TKBPrinterInformation& info) {
  const std::string caption = current_ ? current_->CaptionText(info.NameString) : std::string();
  return caption.empty() ? info.Name : caption;
}

std::string TPrintSetupModel::RowForms(std::int32_t printerClass) {
  return current_ ? PrintedFormsText(current_->FormsPrintedOn(printerClass)) : std::string();
}

void TPrintSetupModel::ReadPrinters(TFormSetPrintOptions& options) {
  try {
    TRegIniFile settings(options.FormSet->PrintersKey());
    for (TKBPrinterInformation& info : options.Printers) {
      // A class that has a device mode is left alone, so coming back to a form set does not
      // overwrite edits made there. One still without it is tried again on each showing.
      if (!info.DeviceMode.empty()) continue;
      ReadPrinterSettings(printer_, settings, RowCaption(info), info, options.UseDefaultPrinter, psmPrinterOnly);
    }
  } catch (const Exception&) {
    // No printer to read for (no default printer): the remaining classes
    // keep no device mode and the panel stays disabled for them.
  }
}

void TPrintSetupModel::Commit(bool currentUseDefault) {
  // The shown form set's check box has not been stored yet, as that otherwise happens on leaving
  // it.
  if (current_) FindFormSetOptions(*current_).UseDefaultPrinter = currentUseDefault;
  for (const auto& options : options_) {
    TPrintSetupFormSet& formSet = *options->FormSet;
    // Only the default-printer bit is replaced. If that bit were 0x01, options of 0x05 would leave
    // 0x04 here, and the bit is then added back only when the copy has it on.
    const std::uint16_t others = formSet.PrintOptions() & ~static_cast<std::uint16_t>(print_option::kUseDefaultPrinter);
    formSet.SetPrintOptions(
        static_cast<std::uint16_t>(others | (options->UseDefaultPrinter ? print_option::kUseDefaultPrinter : 0)));
    TKBPrinterCollection& printers = formSet.Printers();
    // Bounded by both lists, so neither is read or written past its end if their lengths differ.
    for (std::int32_t i = 0; i < printers.Count() && i < static_cast<std::int32_t>(options->Printers.size()); ++i)
      *printers.Items(i) = options->Printers[static_cast<std::size_t>(i)];
  }
}
