/*
 * Shows a TPrintSelection as a dialog and leaves the rules to it. The constructor builds controls
 * and restores the window's place; the checks and the tree are filled at the first show. From then
 * on toggles go straight to the selection, and the caption follows the current tree item. Every
 * way of finishing the dialog goes through done, which has the selection write its options back.
 * Help and Print Setup are reached through callbacks the owner may set.
 */
#include "app/print/selection/qt/dlgprintselection.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/text/qt/screentext.h"
#include "app/print/selection/printselection.h"
#include "app/print/selection/qt/selectiontree.h"
#include "base/appkey.h"
#include "base/regini.h"
#include "qtshared/formplacement.h"

namespace {

constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 360;
constexpr int kSettingsPanelWidth = 143;
constexpr char kAdvancedValue[] = "Advanced";

}  // namespace

TDlgPrintSelection::TDlgPrintSelection(QWidget* owner, const TFamilyFileList& files)
    : QDialog(owner), selection_(std::make_unique<TPrintSelection>(files)) {
  setMinimumSize(kDesignWidth, kDesignHeight);
  resize(kDesignWidth, kDesignHeight);
  // The default size and the centring come first, so that a stored placement restored below can
  // replace them.
  CentreOnScreen(this);
  BuildControls();
  TRegIniFile settings(AppRegistryKey());
  RestoreFormPlacement(this, settings, kPrintSelectionSection, false);
}

// The placement is saved when the dialog is destroyed, not when it is closed. The destructor is
// defined here because the header only declares TPrintSelection, and deleting it through the
// unique_ptr needs the full type.
TDlgPrintSelection::~TDlgPrintSelection() {
  TRegIniFile settings(AppRegistryKey());
  SaveFormPlacement(this, settings, kPrintSelectionSection);
  settings.WriteBool(kPrintSelectionSection, kAdvancedValue, false);
}

void TDlgPrintSelection::BuildControls() {
  auto* layout = new QHBoxLayout(this);

  auto* treePanel = new QWidget(this);
  treePanel->setObjectName("TreePanel");
  auto* treeLayout = new QVBoxLayout(treePanel);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel("Print details:", treePanel);
  heading->setObjectName("Panel1");
  treeLayout->addWidget(heading);
  tree_ = new TSelectionTree(treePanel);
  tree_->setObjectName("PrintTree");
  treeLayout->addWidget(tree_);
  layout->addWidget(treePanel, 1);

  auto* settingsPanel = new QWidget(this);
  settingsPanel->setObjectName("SettingsPanel");
  settingsPanel->setFixedWidth(kSettingsPanelWidth);
  auto* side = new QVBoxLayout(settingsPanel);
  side->setContentsMargins(0, 0, 0, 0);
  // Level with the tree's top, below the heading.
  side->addSpacing(heading->sizeHint().height() + treeLayout->spacing());
  optionsButton_ = new QToolButton(settingsPanel);
  optionsButton_->setObjectName("OptionsButton");
  optionsButton_->setText("Options");
  optionsButton_->setPopupMode(QToolButton::InstantPopup);
  optionsButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = optionsMenu_ = new QMenu(optionsButton_);
  menu->setObjectName("OptionsMenu");
  // An open menu receives the key presses itself, so F1 on its items has to be caught by a filter.
  menu->installEventFilter(this);
  dateInHeading_ = menu->addAction("Date in heading");
  dateInHeading_->setObjectName("DateInHeading");
  defaultPrinter_ = menu->addAction("Default printer");
  defaultPrinter_->setObjectName("DefaultPrinter");
  for (QAction* check : {dateInHeading_, defaultPrinter_}) check->setCheckable(true);
  menu->addSeparator();
  printSetup_ = menu->addAction("Print &Setup");
  printSetup_->setObjectName("PrintSetup");
  optionsButton_->setMenu(menu);
  side->addWidget(optionsButton_, 0, Qt::AlignLeft);
  side->addStretch();

  auto* print = new QPushButton("&Print", settingsPanel);
  print->setObjectName("PrintButton");
  print->setDefault(true);
  auto* close = new QPushButton("Close", settingsPanel);
  close->setObjectName("CloseButton");
  auto* help = new QPushButton("Help", settingsPanel);
  help->setObjectName("HelpButton");
  for (QPushButton* button : {print, close, help}) {
    // With auto-default off, Close or Help does not become the default button by getting the
    // focus; Print keeps that role.
    button->setAutoDefault(false);
    side->addWidget(button);
  }
  print->setDefault(true);
  layout->addWidget(settingsPanel);

  connect(print, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (OnHelp) OnHelp(kPrintSelectionHelpContext);
  });
  SetHelpContexts({{this, kPrintSelectionHelpContext},
                   {tree_, kPrintTreeHelpContext},
                   {dateInHeading_, kDateInHeadingHelpContext},
                   {defaultPrinter_, kDefaultPrinterHelpContext},
                   {print, kPrintButtonHelpContext},
                   {close, kCloseButtonHelpContext}});
  // The toggled signal also fires when code changes a check, as showEvent does; the selection then
  // just gets back the value it already had.
  connect(dateInHeading_, &QAction::toggled, this, [this](bool on) { selection_->DateInHeading = on; });
  connect(defaultPrinter_, &QAction::toggled, this, [this](bool on) { selection_->DefaultPrinter = on; });
  connect(printSetup_, &QAction::triggered, this, [this] { PrintSetupButtonClick(); });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateCaption(); });
  // Toggle stores the choice in the job lists at once, so closing the dialog has no ticks to
  // collect from the tree.
  tree_->OnToggle = [this](TSelectionNode& node) { selection_->Toggle(node); };
}

void TDlgPrintSelection::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt can send a show event more than once, for instance when a minimised window is restored.
  // Building the tree again would free the nodes the tree widget was given, so this is done only
  // the first time.
  if (shown_) return;
  shown_ = true;
  dateInHeading_->setChecked(selection_->DateInHeading);
  defaultPrinter_->setChecked(selection_->DefaultPrinter);
  // The nodes must exist before the widget takes them, and the caption comes last because it reads
  // the widget's current item.
  selection_->BuildTree();
  tree_->SetNodes(selection_->Roots());
  UpdateCaption();
}

// The menu closes first, so that the help window can take the user's input.
bool TDlgPrintSelection::eventFilter(QObject* watched, QEvent* event) {
  if (watched != optionsMenu_ || event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
    return QDialog::eventFilter(watched, event);
  // The highlighted item is read while the menu is still open, before close can clear it.
  const QAction* item = optionsMenu_->activeAction();
  const int context = item != nullptr ? OwnHelpContext(*item) : 0;
  // No help context for the item, or no item at all: the key is left to the menu.
  if (context == 0) return false;
  optionsMenu_->close();
  if (OnHelp) OnHelp(context);
  return true;
}

void TDlgPrintSelection::UpdateCaption() {
  const TSelectionNode* node = TSelectionTree::NodeOf(tree_->currentItem());
  // Set and form nodes carry the index of their return too, so the caption is right at any level
  // of the tree. Without a current item the first return is used.
  const std::size_t current = node != nullptr ? node->Return : 0;
  setWindowTitle(ScreenText(selection_->Caption(current)));
}

// Print Setup works on the form set, while the check lives in the selection, so the check is
// stored first and read back afterwards. Without reading it back, Close would overwrite a default
// printer choice made in Print Setup with the old one.
void TDlgPrintSelection::PrintSetupButtonClick() {
  if (selection_->FormSet() == nullptr) return;
  selection_->StoreDefaultPrinter();
  if (OnPrintSetup) OnPrintSetup(*selection_->FormSet());
  selection_->ReadDefaultPrinter();
  // Brings the menu's check into line with what was read back.
  defaultPrinter_->setChecked(selection_->DefaultPrinter);
}

// Accept and reject both end here, and closing the window or pressing Escape arrives through
// reject. The selection is closed before QDialog::done, so the form set and the modified marks are
// up to date by the time the caller learns the result.
void TDlgPrintSelection::done(int result) {
  selection_->Close();
  QDialog::done(result);
}
