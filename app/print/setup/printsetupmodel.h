// The state and rules of the Print Setup dialog: a working copy of each
// shown form set's printer classes and "use the default printer" option,
// the classes' printers read for the rows still without a device mode, and
// the hand-over of the copies to the form sets when the user confirms.
// Its window (TDlgPrintSetup) shows it and forwards the user's edits.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/printer/kbprinter.h"
#include "framework/moduledef/printers.h"

class IKBFormSet;

// Graphs have a fill type only in modules with this feature flag.
inline constexpr std::uint8_t kFeatureGraphFillType = 0x10;

// One form set as the dialog sees it.
class TPrintSetupFormSet {
 public:
  virtual ~TPrintSetupFormSet() = default;
  virtual std::string Family() = 0;
  virtual std::string Caption() = 0;
  virtual std::uint8_t FeatureFlags() = 0;
  // The registry key its printer classes are kept under.
  virtual std::string PrintersKey() = 0;
  virtual TKBPrinterCollection& Printers() = 0;
  virtual std::uint16_t PrintOptions() = 0;
  virtual void SetPrintOptions(std::uint16_t options) = 0;
  // The module string of that number (a class's caption).
  virtual std::string CaptionText(std::int32_t number) = 0;
  // What the class of that index prints: categories and forms, by name.
  virtual std::vector<std::string> FormsPrintedOn(std::int32_t printerClass) = 0;
};

// A class's row says what it prints: "Prints: " and the names.
std::string PrintedFormsText(const std::vector<std::string>& names);

// A module's form set, whose settings are kept under SettingsKey.
std::unique_ptr<TPrintSetupFormSet> ModuleFormSet(IKBFormSet& formSet, std::string settingsKey);

// The working copy of one form set.
struct TFormSetPrintOptions {
  TPrintSetupFormSet* FormSet = nullptr;
  std::vector<TKBPrinterInformation> Printers;
  bool UseDefaultPrinter = false;

  void Assign(TPrintSetupFormSet& formSet);
};

// What the dialog's controls show of one class.
struct TCategoryControls {
  bool Booklet = false, UsePrinterDuplex = false, AllowDuplexMerging = false, FlipPagesUp = false;
  bool CentreHorizontally = false, SizeToFit = false;
  std::int16_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
  bool PrintStatusBox = false;
  int TextColor = 0;  // PrintColor
  int GraphFill = 0;  // GraphFillType
  bool operator==(const TCategoryControls&) const = default;
};

TCategoryControls ShowCategory(const TKBPrinterInformation& info);
// The class takes the controls' values and the panel's printer and device
// mode; its options are only the four the controls show. The bin name is
// taken when the panel reports a change, not here.
void StoreCategory(TKBPrinterInformation& info, const TCategoryControls& controls, const std::string& printerName,
                   const std::string& devMode);

class TPrintSetupModel {
 public:
  explicit TPrintSetupModel(TKBPrinter& printer) : printer_(printer) {}

  TFormSetPrintOptions& FindFormSetOptions(TPrintSetupFormSet& formSet);
  TPrintSetupFormSet* CurrentFormSet() const { return current_; }
  // Makes FormSet the one shown, keeping the shown one's option state, and
  // reads the printer of each class still without a device mode (for the
  // default printer when UseDefault is on). A failing read ends the reading.
  TFormSetPrintOptions& ShowFormSet(TPrintSetupFormSet& formSet, bool currentUseDefault);
  // Each class's row caption.
  std::string RowCaption(const TKBPrinterInformation& info);
  // What the shown form set's class of that index prints.
  std::string RowForms(std::int32_t printerClass);
  // The user confirmed: each shown form set takes its copies and option.
  void Commit(bool currentUseDefault);

 private:
  void ReadPrinters(TFormSetPrintOptions& options);

  TKBPrinter& printer_;
  std::vector<std::unique_ptr<TFormSetPrintOptions>> options_;
  TPrintSetupFormSet* current_ = nullptr;
};
