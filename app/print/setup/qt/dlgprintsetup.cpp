/*
 * Builds the Print Setup window and moves values between its controls and the model's working
 * copies. Selecting a tab shows its form set, which fills the printer list; selecting a row loads
 * that class into the controls, and leaving the row stores them back. One set of controls serves
 * every row, so the old row must be stored before the next one is loaded. shown_ points at the
 * copy behind the list, and filling_ silences the list's handler while code changes the rows. OK
 * stores the last row and commits; OK and Cancel both end in done().
 */
#include "app/print/setup/qt/dlgprintsetup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "app/lib/controls/qt/extlistview.h"
#include "app/lib/controls/qt/subtabbar.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/setup/qt/marginfield.h"
#include "app/print/setup/qt/printerpanel.h"

namespace {

// These must match the order of the columns given to SetColumns in BuildControls.
constexpr int kCategoryColumn = 0, kPrinterColumn = 1, kBinColumn = 2;
// The margin fields, in the order they stand, and their unit.
constexpr int kLeftMargin = 0, kRightMargin = 1, kTopMargin = 2, kBottomMargin = 3;
// Margins are held as whole tenths, so a field value of 125 is 12.5 mm.
constexpr double kTenthsPerMillimetre = 10.0;
// The printer list shows this many rows without scrolling: the return
// module's three printer classes and room for one more.
constexpr int kVisiblePrinterRows = 4;
constexpr int kCategoryWidth = 90, kPrinterWidth = 250, kBinWidth = 140;

// Makes one exclusive choice out of the captions. Each button's id is its position, and that id is
// what gets stored as the class's text colour or graph fill, so reordering the captions would
// change the meaning of stored values.
QButtonGroup* RadioGroup(QGroupBox* box, const std::vector<const char*>& captions) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QHBoxLayout(box);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto* button = new QRadioButton(captions[i], box);
    group->addButton(button, static_cast<int>(i));
    layout->addWidget(button);
  }
  return group;
}

// The height of a list showing Rows rows under its header.
int ListHeight(QTreeWidget& list, int rows) {
  // Measures a real row by adding one for a moment. The list must be empty, since the probe is
  // measured and taken out as row 0; it lives on the stack, so the list must not keep it.
  QTreeWidgetItem probe(QStringList{"Ag"});
  list.addTopLevelItem(&probe);
  const int rowHeight = list.sizeHintForRow(0);
  list.takeTopLevelItem(0);
  // With a 24 pixel header, 20 pixel rows and a 1 pixel frame, four rows need 24 + 80 + 2 = 106
  // pixels.
  return list.header()->sizeHint().height() + rows * rowHeight + 2 * list.frameWidth();
}

}  // namespace

TPrintSetupTabs FormSetTabs(const std::vector<TPrintSetupFormSet*>& formSets) {
  TPrintSetupTabs tabs;
  for (TPrintSetupFormSet* formSet : formSets) tabs.Tabs.push_back({formSet});
  if (!formSets.empty()) tabs.Start = formSets.front();
  return tabs;
}

TDlgPrintSetup::TDlgPrintSetup(TKBPrinter& printer, TPrintSetupTabs shown, QWidget* parent)
    : QDialog(parent),
      form_(std::make_unique<TKBForm>()),
      printer_(printer),
      onClosed_(std::move(shown.OnClosed)),
      model_(printer) {
  // The controller has to be on the form before BuildControls creates the margin fields on it.
  NewComponent<TKBController>(*form_);
  setWindowTitle("Print Setup");
  BuildControls();
  // A tab per form family; form sets of one family are its sub-tabs, the
  // family's default one shown first.
  tabs_->Images = std::move(shown.Images);
  TKBSubTabs& tabs = tabs_->Model();
  for (const TPrintSetupTab& tab : shown.Tabs)
    tabs.SubTabs.Add(tab.FormSet->Family(), tab.FormSet->Caption(), tab.FormSet, tab.ImageIndex, tab.Preferred);
  // Kept as a copy because the assignment below replaces it. It runs first on each change, before
  // the newly selected form set is shown.
  const std::function<void()> syncTabs = tabs.OnChange;
  tabs.OnChange = [this, syncTabs] {
    syncTabs();
    Guarded([this] { ShowSelectedTab(); });
  };
  // Comes last, when the tabs are added and the handler is in place, so that a selection made here
  // reaches ShowSelectedTab.
  tabs_->RebuildTabs(shown.Start ? ScreenText(shown.Start->Family()) : QString());
}

void TDlgPrintSetup::Guarded(const std::function<void()>& work) {
  RunGuarded(work, [this](const QString& message) { Report(message); });
}

void TDlgPrintSetup::Report(const QString& message) {
  if (ShowError) ShowError(message);
  else QMessageBox::warning(this, windowTitle(), message);
}

// The margin fields go before the form that holds their controller.
TDlgPrintSetup::~TDlgPrintSetup() {
  // The list is a child widget, destroyed by the base class after this class's members are gone.
  // Without its handler it can no longer call into them while its rows are removed.
  printerList_->OnChange2 = nullptr;
  // Left to Qt's parent ownership, the fields would be deleted only after form_ had been
  // destroyed. Deleting a child by hand also takes it off its parent, so it is not deleted twice.
  for (TMarginField*& margin : margins_) {
    delete margin;
    margin = nullptr;
  }
}

int TDlgPrintSetup::Execute(TPrintSetupTabs tabs, QWidget* parent, const std::function<void(int)>& onHelp) {
  // The reset comes before KBPrinter() is called, so the reference the dialog keeps is to the new
  // printer.
  SetKBPrinter(nullptr);
  TDlgPrintSetup dialog(KBPrinter(), std::move(tabs), parent);
  dialog.OnHelp = onHelp;
  return dialog.exec();
}

// Creates the controls from top to bottom, then connects them. The handlers come after the
// controls because they reach across the whole dialog.
void TDlgPrintSetup::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new TKBTabControl(this);
  // Clicking or tabbing never puts the focus on the tab bar; keyPressEvent offers Ctrl+Tab for the
  // keyboard instead.
  tabs_->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(tabs_);
  useDefault_ = new QCheckBox("Always use Default Printer", this);
  layout->addWidget(useDefault_);
  printerList_ = new TExtListView(this);
  printerList_->SetColumns({{"Category", kCategoryWidth}, {"Printer", kPrinterWidth}, {"Bin", kBinWidth}});
  // The printer column takes the width the other two leave, so every
  // column shows without scrolling sideways.
  printerList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  printerList_->header()->setStretchLastSection(false);
  printerList_->header()->setSectionResizeMode(kPrinterColumn, QHeaderView::Stretch);
  printerList_->setMinimumHeight(ListHeight(*printerList_, kVisiblePrinterRows));
  layout->addWidget(printerList_);
  panel_ = new TPrinterPanel(printer_, this);
  panel_->setTitle("Printer");
  layout->addWidget(panel_);

  auto* margins = new QGroupBox("Margins", this);
  auto* marginLayout = new QHBoxLayout(margins);
  const char* marginLabels[] = {"Left", "Right", "Top", "Bottom"};
  // The labels, margins_ and the k...Margin indices share one order: left, right, top, bottom.
  for (int i = 0; i < 4; ++i) {
    marginLayout->addWidget(new QLabel(marginLabels[i], margins));
    margins_[i] = new TMarginField(*form_, margins);
    margins_[i]->OnRefused = [this](const QString& message) { Report(message); };
    marginLayout->addWidget(margins_[i]);
  }
  layout->addWidget(margins);
  auto* options = new QGroupBox("Options", this);
  statusBox_ = new QCheckBox("Print Status Box", options);
  (new QVBoxLayout(options))->addWidget(statusBox_);
  layout->addWidget(options);
  auto* position = new QGroupBox("Position and duplexing", this);
  auto* positionLayout = new QGridLayout(position);
  booklet_ = new QCheckBox("Print as booklet", position);
  centre_ = new QCheckBox("Centre Horizontally", position);
  sizeToFit_ = new QCheckBox("Size to fit page", position);
  printerDuplex_ = new QCheckBox("Use printer duplex settings", position);
  duplexMerging_ = new QCheckBox("Allow duplex form merging", position);
  flipPagesUp_ = new QCheckBox("Flip pages up", position);
  QCheckBox* positionBoxes[] = {booklet_, centre_, sizeToFit_, printerDuplex_, duplexMerging_, flipPagesUp_};
  // Fills column by column, three boxes each: i = 4, the duplex merging box, lands in row 1,
  // column 1.
  for (int i = 0; i < 6; ++i) positionLayout->addWidget(positionBoxes[i], i % 3, i / 3);
  layout->addWidget(position);
  auto* printText = new QGroupBox("Text", this);
  textColor_ = RadioGroup(printText, {"Black and white", "Gray scale", "Full color"});
  layout->addWidget(printText);
  graphFill_ = new QGroupBox("Graphs", this);
  graphFillType_ = RadioGroup(graphFill_, {"Black and white", "Full color", "Patterned color"});
  layout->addWidget(graphFill_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  auto* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  // No Network button: connecting a network printer is the print system's
  // own settings' job, and its queues are listed here once it has them.
  auto* help = buttons->addButton("Help", QDialogButtonBox::HelpRole);
  layout->addWidget(buttons);
  // accept() and reject() both lead to done(), which holds the closing work.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (OnHelp) OnHelp(kPrintSetupHelpContext);
  });
  SetHelpContexts({{this, kPrintSetupHelpContext},
                   {useDefault_, kUseDefaultPrinterHelpContext},
                   {printerList_, kPrinterListHelpContext},
                   {panel_, kFormPrinterHelpContext},
                   {position, kFormPositionHelpContext},
                   {margins, kFormMarginsHelpContext},
                   {booklet_, kFormBookletHelpContext},
                   {sizeToFit_, kFormSizeToFitHelpContext},
                   {printerDuplex_, kUsePrinterDuplexHelpContext},
                   {duplexMerging_, kAllowDuplexMergingHelpContext},
                   {flipPagesUp_, kFlipPagesUpHelpContext},
                   {statusBox_, kPrintStatusBoxHelpContext},
                   {printText, kPrintTextColorHelpContext},
                   {graphFill_, kGraphFillTypeHelpContext},
                   {ok, kPrintSetupOkHelpContext},
                   {cancel, kPrintSetupCancelHelpContext},
                   {help, kPrintSetupHelpButtonHelpContext}});
  // The panel is of no use while the default printer is forced, so the box switches it off.
  connect(useDefault_, &QCheckBox::toggled, this, [this](bool on) { panel_->setEnabled(!on); });
  printerList_->OnChange2 = [this](QTreeWidgetItem* item, TItemChange change, std::uint32_t oldState,
                                   std::uint32_t newState) {
    // Only state changes matter here, since selection is part of an item's state.
    if (change == ctState) Guarded([&] { PrinterListChange(item, oldState, newState); });
  };
  panel_->OnChange = [this](TPrinterPanel&) { Guarded([this] { PanelChanged(); }); };
  panel_->GuardHandler = [this](const std::function<void()>& work) { Guarded(work); };
  // The page set-up shows the chosen class's margins and gives back its own.
  panel_->PageMargins = [this] {
    const auto mm = [this](int side) { return margins_[side]->Value() / kTenthsPerMillimetre; };
    // QMarginsF takes left, top, right, bottom, which is not the order of the fields, so each side
    // is picked by name.
    return QMarginsF(mm(kLeftMargin), mm(kTopMargin), mm(kRightMargin), mm(kBottomMargin));
  };
  panel_->OnPageMarginsEdited = [this](const QMarginsF& edited) {
    // Rounds to the nearest tenth: 12.69 mm becomes 127, where a plain cast would cut it to 126.
    const auto tenths = [](double mm) { return static_cast<std::int16_t>(std::lround(mm * kTenthsPerMillimetre)); };
    margins_[kLeftMargin]->SetValue(tenths(edited.left()));
    margins_[kTopMargin]->SetValue(tenths(edited.top()));
    margins_[kRightMargin]->SetValue(tenths(edited.right()));
    margins_[kBottomMargin]->SetValue(tenths(edited.bottom()));
  };
  AskHelpOnF1();
  useDefault_->setFocus();
}

void TDlgPrintSetup::AskHelpOnF1() {
  // F1 asks for the focused control's help, from wherever it is in the dialog.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  // Works while the focus is on the dialog or on any widget inside it.
  f1->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f1, &QShortcut::activated, this, [this] {
    const int context = HelpContextOf(QApplication::focusWidget());
    // A context of 0 counts as no help for that control.
    if (context != 0 && OnHelp) OnHelp(context);
  });
}

// A row leaving the selection keeps the controls' values; a row entering
// it shows its own.
void TDlgPrintSetup::PrinterListChange(QTreeWidgetItem* item, std::uint32_t oldState, std::uint32_t newState) {
  // While the list is being filled, the controls and the rows do not belong together, so nothing
  // may be stored or loaded.
  if (filling_) return;
  const bool wasSelected = (oldState & kItemSelected) != 0, isSelected = (newState & kItemSelected) != 0;
  if (isSelected && !wasSelected) ShowCategoryRow(item);
  // Takes whatever the controls show now. The row being left must therefore be reported before the
  // one being entered, or it would receive the new row's values.
  if (wasSelected && !isSelected) StoreCategoryRow(item);
}

// Finds the record behind a row by position, so the rows must stay in the order of
// shown_->Printers. Gives null for no item, for an item not in the list and before a form set is
// shown; callers then do nothing.
TKBPrinterInformation* TDlgPrintSetup::InfoOf(QTreeWidgetItem* item) {
  if (!item || !shown_) return nullptr;
  const int row = printerList_->indexOfTopLevelItem(item);
  if (row < 0 || row >= static_cast<int>(shown_->Printers.size())) return nullptr;
  return &shown_->Printers[static_cast<std::size_t>(row)];
}

void TDlgPrintSetup::ShowFormSet(TPrintSetupFormSet& formSet) {
  // Runs first, while the list and shown_ still belong to the form set being left. On the first
  // showing there is no row, and it does nothing.
  StoreCategoryRow(printerList_->currentItem());
  if (shown_ && shown_->FormSet == &formSet) return;
  // The form set left keeps its check box's state; the new one shows its own.
  shown_ = &model_.ShowFormSet(formSet, useDefault_->isChecked());
  // Without the blocker, setChecked would fire toggled and switch the panel; ShowCategoryRow sets
  // the panel's state below from the row itself.
  const QSignalBlocker blocker(useDefault_);
  useDefault_->setChecked(shown_->UseDefaultPrinter);
  graphFill_->setVisible((formSet.FeatureFlags() & kFeatureGraphFillType) != 0);
  // shown_ already points at the new form set here. If clear() reported the old rows as
  // deselected, the old controls would be stored into the new form set's classes.
  filling_ = true;
  printerList_->clear();
  // Each new item is appended to the list on creation, so item i already has row i when
  // UpdateCategoryItem looks up its record.
  for (std::size_t i = 0; i < shown_->Printers.size(); ++i) UpdateCategoryItem(new QTreeWidgetItem(printerList_));
  filling_ = false;
  if (printerList_->topLevelItemCount() > 0) {
    // The selection is made silently and the row then loaded by a direct call, so it is loaded
    // once whatever the list reports.
    filling_ = true;
    printerList_->setCurrentItem(printerList_->topLevelItem(0));
    filling_ = false;
    ShowCategoryRow(printerList_->topLevelItem(0));
    printerList_->setFocus();
  }
}

// Used both to fill a new row and to refresh one after the panel has changed its printer or bin.
void TDlgPrintSetup::UpdateCategoryItem(QTreeWidgetItem* item) {
  const TKBPrinterInformation* info = InfoOf(item);
  if (!info) return;
  item->setText(kCategoryColumn, ScreenText(model_.RowCaption(*info)));
  // The row says which forms it governs.
  const QString forms = ScreenText(model_.RowForms(printerList_->indexOfTopLevelItem(item)));
  for (int column : {kCategoryColumn, kPrinterColumn, kBinColumn}) item->setToolTip(column, forms);
  // Printer and bin names are the system's own (UTF-8), not the return's text.
  item->setText(kPrinterColumn, Utf8Text(info->PanelInfo.PrinterName));
  item->setText(kBinColumn, Utf8Text(info->PanelInfo.BinName));
}

void TDlgPrintSetup::ShowCategoryRow(QTreeWidgetItem* item) {
  const TKBPrinterInformation* info = InfoOf(item);
  if (!info) return;
  panel_->SetPrinterInfo(info->PanelInfo.PrinterName, info->DeviceMode);
  // The panel needs a device mode to work on; a class whose printer could not be read has none and
  // stays disabled.
  panel_->setEnabled(!useDefault_->isChecked() && !info->DeviceMode.empty());
  const TCategoryControls controls = ShowCategory(*info);
  booklet_->setChecked(controls.Booklet);
  printerDuplex_->setChecked(controls.UsePrinterDuplex);
  duplexMerging_->setChecked(controls.AllowDuplexMerging);
  flipPagesUp_->setChecked(controls.FlipPagesUp);
  centre_->setChecked(controls.CentreHorizontally);
  sizeToFit_->setChecked(controls.SizeToFit);
  const std::int16_t margins[] = {controls.LeftMargin, controls.RightMargin, controls.TopMargin, controls.BottomMargin};
  // The array above is in the order of margins_, not in that of QMarginsF.
  for (int i = 0; i < 4; ++i) margins_[i]->SetValue(margins[i]);
  statusBox_->setChecked(controls.PrintStatusBox);
  // The group gives null for an id it has no button for, hence the test; the ids run from 0 to 2.
  if (QAbstractButton* button = textColor_->button(controls.TextColor)) button->setChecked(true);
  if (QAbstractButton* button = graphFillType_->button(controls.GraphFill)) button->setChecked(true);
}

TCategoryControls TDlgPrintSetup::Controls() const {
  TCategoryControls controls;
  controls.Booklet = booklet_->isChecked();
  controls.UsePrinterDuplex = printerDuplex_->isChecked();
  controls.AllowDuplexMerging = duplexMerging_->isChecked();
  controls.FlipPagesUp = flipPagesUp_->isChecked();
  controls.CentreHorizontally = centre_->isChecked();
  controls.SizeToFit = sizeToFit_->isChecked();
  controls.LeftMargin = margins_[0]->Value();
  controls.RightMargin = margins_[1]->Value();
  controls.TopMargin = margins_[2]->Value();
  controls.BottomMargin = margins_[3]->Value();
  controls.PrintStatusBox = statusBox_->isChecked();
  // checkedId() is -1 when no button is checked; that is stored as 0, the first choice.
  controls.TextColor = textColor_->checkedId() < 0 ? 0 : textColor_->checkedId();
  controls.GraphFill = graphFillType_->checkedId() < 0 ? 0 : graphFillType_->checkedId();
  return controls;
}

// Copies the controls into the row's record, whichever row they were loaded from, so call it only
// for the row they show. Rows are stored when they lose the selection, when a tab is shown and on
// OK.
void TDlgPrintSetup::StoreCategoryRow(QTreeWidgetItem* item) {
  TKBPrinterInformation* info = InfoOf(item);
  if (!info) return;
  std::string name, devMode;
  panel_->GetPrinterInfo(name, devMode);
  StoreCategory(*info, Controls(), name, devMode);
}

// Writes the panel's printer and bin into the record at once so the row shows them. The device
// mode read here is dropped; StoreCategoryRow fetches it again when the row is stored.
void TDlgPrintSetup::PanelChanged() {
  QTreeWidgetItem* item = printerList_->currentItem();
  TKBPrinterInformation* info = InfoOf(item);
  if (!info) return;
  std::string devMode;
  panel_->GetPrinterInfo(info->PanelInfo.PrinterName, devMode);
  info->PanelInfo.BinName = panel_->GetBinName();
  UpdateCategoryItem(item);
}

void TDlgPrintSetup::showEvent(QShowEvent* event) {
  // Lets a dialog that was closed be shown and closed again.
  closed_ = false;
  QDialog::showEvent(event);
}

// The dialog's loop ends once: a second close (a close event after OK, a
// key after Cancel) finds it ended.
void TDlgPrintSetup::done(int result) {
  if (closed_) return;
  closed_ = true;
  // Covers the storing and the notice only. If one of them fails, the error is reported and the
  // dialog still closes, because QDialog::done is called outside.
  Guarded([&] {
    if (result == QDialog::Accepted) {
      // The selected row has not been left, so its edits are still only in the controls and must
      // be stored before Commit copies the records.
      StoreCategoryRow(printerList_->currentItem());
      model_.Commit(useDefault_->isChecked());
    }
    // Told after OK and Cancel alike; after OK the form sets have already taken their new
    // settings.
    if (TPrintSetupFormSet* selected = SelectedFormSet(); selected && onClosed_) onClosed_(*selected);
  });
  QDialog::done(result);
}

TPrintSetupFormSet* TDlgPrintSetup::SelectedFormSet() {
  const TKBSubTabs& tabs = tabs_->Model();
  // The index is negative when no tab is selected.
  if (tabs.TabIndex() < 0) return nullptr;
  // Data is the form set pointer that the constructor gave to SubTabs.Add, so it is cast back to
  // that same type.
  return static_cast<TPrintSetupFormSet*>(tabs.Tabs()[static_cast<std::size_t>(tabs.TabIndex())].Data);
}

void TDlgPrintSetup::ShowSelectedTab() {
  if (TPrintSetupFormSet* formSet = SelectedFormSet()) ShowFormSet(*formSet);
}

// Ctrl+Tab and Ctrl+Shift+Tab move between the form set tabs, round.
void TDlgPrintSetup::keyPressEvent(QKeyEvent* event) {
  // Alt is ruled out because AltGr arrives as Ctrl+Alt on some keyboards.
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier) && !event->modifiers().testFlag(Qt::AltModifier);
  if (ctrl && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && tabs_->count() > 0) {
    // Qt usually reports Shift+Tab as Key_Backtab rather than Tab with Shift, so both forms count
    // as going back. Ctrl+Shift+Tab thus calls SelectNextTab(false).
    const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
    tabs_->Model().SelectNextTab(!back);
    event->accept();
    return;
  }
  // The rest goes to QDialog, which closes on Escape and presses the default button on Enter.
  QDialog::keyPressEvent(event);
}
