// TDlgPrintSetup ("Print Setup"): per form set, one tab; per printer class
// of the shown form set, one row with its printer and bin; below, the
// chosen class's printer panel, margins, options, position and duplexing,
// and text and graph colours. OK hands the edited copies to the form sets
// (TPrintSetupModel); Cancel leaves them as they were.
#pragma once

#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/host/menuhelp.h"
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

// Help contexts of the dialog: its own (the Help button), then what F1
// shows on each control.
inline constexpr int kPrintSetupHelpContext = kFilePrintSetupHelp;
inline constexpr int kUseDefaultPrinterHelpContext = 50130;
inline constexpr int kPrinterListHelpContext = 50131;
inline constexpr int kFormMarginsHelpContext = 50134;
inline constexpr int kFormPositionHelpContext = 50135;
inline constexpr int kPrintStatusBoxHelpContext = 50136;
inline constexpr int kPrintTextColorHelpContext = 50137;
inline constexpr int kGraphFillTypeHelpContext = 50138;
inline constexpr int kPrintSetupOkHelpContext = 50139;
inline constexpr int kPrintSetupCancelHelpContext = 50140;
inline constexpr int kPrintSetupHelpButtonHelpContext = 50142;
inline constexpr int kFormPrinterHelpContext = 50143;
inline constexpr int kFormBookletHelpContext = 52305;
inline constexpr int kFormSizeToFitHelpContext = 52306;
inline constexpr int kUsePrinterDuplexHelpContext = 52485;
inline constexpr int kAllowDuplexMergingHelpContext = 52486;
inline constexpr int kFlipPagesUpHelpContext = 52487;

// A form set's tab: its image (an index into the tabs' images, -1 for
// none) and whether it is its family's default, the form set its family's
// tab shows first.
struct TPrintSetupTab {
  TPrintSetupFormSet* FormSet = nullptr;
  std::int32_t ImageIndex = -1;
  bool Preferred = false;
};

// What the dialog is opened with: the tabs in display order with their
// images, the form set whose family's tab is selected first (the first tab
// when null), and whom to tell, as the dialog closes by whatever means,
// the form set of the tab then selected.
struct TPrintSetupTabs {
  std::vector<TPrintSetupTab> Tabs;
  std::vector<QIcon> Images;
  TPrintSetupFormSet* Start = nullptr;
  std::function<void(TPrintSetupFormSet&)> OnClosed;
};

// A tab for each form set, without images, starting at the first.
TPrintSetupTabs FormSetTabs(const std::vector<TPrintSetupFormSet*>& formSets);

class TDlgPrintSetup : public QDialog {
 public:
  TDlgPrintSetup(TKBPrinter& printer, TPrintSetupTabs tabs, QWidget* parent = nullptr);
  ~TDlgPrintSetup() override;

  // Shows the dialog modally over the program's printer, which is made
  // afresh first so that its list holds the printers installed now.
  static int Execute(TPrintSetupTabs tabs, QWidget* parent, const std::function<void(int)>& onHelp = {});

  // Asked to show a help context.
  std::function<void(int)> OnHelp;
  // Shows an error raised inside one of the dialog's handlers, or a margin
  // refused; a message box over the dialog unless set.
  std::function<void(const QString&)> ShowError;

  TKBTabControl& Tabs() { return *tabs_; }
  TExtListView& PrinterList() { return *printerList_; }
  QCheckBox& UseDefaultPrinter() { return *useDefault_; }
  TPrinterPanel& FormPrinter() { return *panel_; }
  TMarginField& FormLeftMargin() { return *margins_[0]; }
  TMarginField& FormRightMargin() { return *margins_[1]; }
  QCheckBox& FormBooklet() { return *booklet_; }
  QGroupBox& FormGraphFillType() { return *graphFill_; }

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // Runs a handler's work; an error it raises is shown, once while its
  // message is up, and never leaves the handler.
  void Guarded(const std::function<void()>& work);
  void Report(const QString& message);
  // F1 asks for the focused control's help, wherever it is in the dialog.
  void AskHelpOnF1();
  void ShowFormSet(TPrintSetupFormSet& formSet);
  // The form set of the selected tab (its shown sub-tab); null for none.
  TPrintSetupFormSet* SelectedFormSet();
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
  std::function<void(TPrintSetupFormSet&)> onClosed_;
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
  bool filling_ = false;
  bool closed_ = false;  // done() has ended the dialog's loop
};
