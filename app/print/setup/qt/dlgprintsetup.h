// TDlgPrintSetup ("Print Setup"): per form set, one tab; per printer class
// of the shown form set, one row with its printer and bin; below, the
// chosen class's printer panel, margins, options, position and duplexing,
// and text and graph colours. OK hands the edited copies to the form sets
// (TPrintSetupModel); Cancel leaves them as they were.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/print/setup/printsetupmodel.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidgetItem;
class TExtListView;
class TKBForm;
class TKBTabControl;
class TMarginField;
class TPrinterPanel;

// Help contexts: the dialog's ("Help"), and those of its controls, which
// F1 asks for (a control without its own takes that of its group).
inline constexpr int kPrintSetupHelpContext = 50011;
namespace print_setup_help {
inline constexpr int kUseDefaultPrinter = 50130, kPrinterList = 50131, kPrinter = 50143;
inline constexpr int kPosition = 50135, kMargins = 50134, kBooklet = 52305, kSizeToFit = 52306;
inline constexpr int kUsePrinterDuplex = 52485, kAllowDuplexMerging = 52486, kFlipPagesUp = 52487;
inline constexpr int kPrintStatusBox = 50136, kTextColor = 50137, kGraphFillType = 50138;
inline constexpr int kNetwork = 50141, kOK = 50139, kCancel = 50140, kHelp = 50142;
}  // namespace print_setup_help

class TDlgPrintSetup : public QDialog {
 public:
  // FormSets: the tabs, in display order; Start: the tab shown first.
  TDlgPrintSetup(TKBPrinter& printer, std::vector<TPrintSetupFormSet*> formSets, TPrintSetupFormSet* start,
                 QWidget* parent = nullptr);
  ~TDlgPrintSetup() override;

  // Shows the dialog modally over the program's printer, which is made
  // afresh first so that its list holds the printers installed now.
  static int Execute(std::vector<TPrintSetupFormSet*> formSets, TPrintSetupFormSet* start, QWidget* parent,
                     const std::function<void(int)>& onHelp = {});

  // Asked to show a help context.
  std::function<void(int)> OnHelp;

  TKBTabControl& Tabs() { return *tabs_; }
  TExtListView& PrinterList() { return *printerList_; }
  QCheckBox& UseDefaultPrinter() { return *useDefault_; }
  TPrinterPanel& FormPrinter() { return *panel_; }
  TMarginField& FormLeftMargin() { return *margins_[0]; }
  QCheckBox& FormBooklet() { return *booklet_; }
  QGroupBox& FormGraphFillType() { return *graphFill_; }
  QPushButton& NetworkButton() { return *networkButton_; }

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void SetHelpContexts(QWidget* margins, QWidget* position, QWidget* text);
  void ShowFormSet(TPrintSetupFormSet& formSet);
  // The form set of the selected tab (its shown sub-tab).
  void ShowSelectedTab();
  void ShowCategoryRow(QTreeWidgetItem* item);
  void PrinterListChange(QTreeWidgetItem* item, std::uint32_t oldState, std::uint32_t newState);
  void StoreCategoryRow(QTreeWidgetItem* item);
  void UpdateCategoryItem(QTreeWidgetItem* item);
  void PanelChanged();
  TKBPrinterInformation* InfoOf(QTreeWidgetItem* item);
  TCategoryControls Controls() const;

  // Owns the margin fields' entry controller; outlives the fields.
  std::unique_ptr<TKBForm> form_;
  TKBPrinter& printer_;
  std::vector<TPrintSetupFormSet*> formSets_;
  TPrintSetupModel model_;
  TFormSetPrintOptions* shown_ = nullptr;

  TKBTabControl* tabs_;
  QCheckBox* useDefault_;
  TExtListView* printerList_;
  TPrinterPanel* panel_;
  TMarginField* margins_[4] = {};
  QCheckBox* statusBox_;
  QCheckBox* booklet_;
  QCheckBox* centre_;
  QCheckBox* sizeToFit_;
  QCheckBox* printerDuplex_;
  QCheckBox* duplexMerging_;
  QCheckBox* flipPagesUp_;
  QButtonGroup* textColor_;
  QGroupBox* graphFill_;
  QButtonGroup* graphFillType_;
  QPushButton* networkButton_;
  bool filling_ = false;
};
