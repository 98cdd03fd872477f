/*
 * Shows and edits one client of the family at a time over the working copies in model_. SetFiles
 * makes the tabs and ShowClient then fills the controls; from there SaveClient carries the screen
 * into the copies and ShowTab carries the copies onto the screen, both for the tab in current_.
 * While showing_ is set, tab changes made by the dialog itself are not taken for the user's.
 * commentRow_ is the history row whose comment stands in the edit box. OK ends in the model's
 * Store, which can refuse and keep the dialog open.
 */
#include "app/finish/qt/dlgfileproperties.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/style/qt/dialogbuttons.h"
#include "app/lib/text/qt/screentext.h"
#include "base/datefmt.h"
#include "base/stringlist.h"
#include "base/strutil.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

using namespace file_properties;

namespace {

constexpr char kConfirmPassword[] = "Please confirm your password.";
constexpr char kTypeCurrentPassword[] = "Please type the current password to remove it.";
// The history row's entry index, kept as the row's data.
constexpr int kEntryRole = Qt::UserRole;

void FillChoices(QComboBox& combo, const std::string& packed) {
  // The identifier goes into the item's data, which is what SelectChoice searches and SaveClient
  // reads back. A null list leaves the combo empty.
  const std::unique_ptr<TStringList> entries = PackedListToStrings(packed, true);
  for (int i = 0; entries && i < entries->Count(); ++i)
    combo.addItem(ScreenText(entries->Strings(i)), PackedItemID(*entries, i));
}

// The entry whose identifier is Id, searched from the last down to the
// second; the first when none is.
void SelectChoice(QComboBox& combo, std::int64_t id) {
  // With identifiers 1, 4, 4 the search for 4 stops at index 2, and the search for 9 runs down to
  // index 0. An empty combo gives -1, which Qt takes as no selection.
  int index = combo.count() - 1;
  while (index > 0 && combo.itemData(index).toLongLong() != id) --index;
  combo.setCurrentIndex(index);
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(ScreenText(name));
  return edit;
}

// One labelled edit of a row, made into Edit.
struct TLabelledEdit {
  const char* Label;
  const char* Name;
  QLineEdit*& Edit;
};

// A row of two labelled edits that the dialog keeps hidden.
QWidget* HiddenPairRow(QFormLayout& form, TLabelledEdit first, TLabelledEdit second) {
  auto* row = new QWidget(form.parentWidget());
  auto* layout = new QHBoxLayout(row);
  // The two parts are copies, but their Edit is a reference to the dialog's own pointer, so the
  // assignment sets the member that ShowTab and SaveClient use later.
  for (TLabelledEdit* part : {&first, &second}) {
    part->Edit = NewEdit(row, part->Name);
    layout->addWidget(new QLabel(ScreenText(part->Label), row));
    layout->addWidget(part->Edit);
  }
  form.addRow(row);
  // Hidden edits still hold their text. ShowTab fills them and SaveClient reads the invoice,
  // preparer and partner back, so the values pass through the dialog unchanged.
  row->hide();
  return row;
}

}  // namespace

TDlgQFFileProperties::TDlgQFFileProperties(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgQFFileProperties"));
  setWindowTitle(QStringLiteral("File properties"));
  setWindowFlags(windowFlags() | Qt::WindowContextHelpButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // Guarded reports a module failure through this same callback, and accept uses it for a refused
  // password.
  OnMessage = [this](const QString& text) {
    QMessageBox::question(this, windowTitle(), text, QMessageBox::StandardButtons(QMessageBox::Ok));
  };
  // Has to come before the help contexts and the event filters: the contexts take the control
  // pointers by value, and findChildren returns only the widgets that exist by then.
  BuildControls();
  SetHelpContexts({{this, kFilePropertiesHelpContext},
                   {clientStatus_, kClientStatusHelpContext},
                   {cbxFBIStatus_, kFilingStatusHelpContext},
                   {taxpayerDCN_, kCorrelationIdHelpContext},
                   {taxpayerInvoice_, kInvoiceHelpContext},
                   {taxpayerTime_, kTimeHelpContext},
                   {taxpayerLocked_, kLockedHelpContext},
                   {taxpayerHistory_, kHistoryHelpContext},
                   {taxpayerPreparer_, kPreparerHelpContext},
                   {taxpayerPartner_, kPreparerHelpContext},
                   {passwordEdit_, kPasswordHelpContext},
                   {confirmEdit_, kPasswordHelpContext},
                   {removePassword_, kPasswordHelpContext},
                   {currentPasswordEdit_, kPasswordHelpContext}});
  installEventFilter(this);
  // A key press goes to the focused control first, so each control is watched as well as the
  // dialog. Without this a control could use up Ctrl+Tab or F5 before the dialog saw it.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

TDlgQFFileProperties::~TDlgQFFileProperties() = default;

void TDlgQFFileProperties::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  clientTabs_ = new TExtTabControl(this);
  clientTabs_->setObjectName(QStringLiteral("ClientTabs"));
  layout->addWidget(clientTabs_);
  layout->addWidget(BuildClientGroup());
  layout->addWidget(BuildSecurity());
  layout->addWidget(BuildButtons());
  // Qt emits tabBarClicked before it changes the current tab, so the edits are saved while
  // current_ still names the tab being left. The currentChanged handler below then shows the new
  // one.
  QObject::connect(clientTabs_, &QTabBar::tabBarClicked, this, [this](int index) { TabChanging(index); });
  QObject::connect(clientTabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!showing_ && index >= 0) ShowTab(static_cast<std::size_t>(index));
  });
}

QWidget* TDlgQFFileProperties::BuildClientGroup() {
  taxpayerGroupBox_ = new QGroupBox(this);
  taxpayerGroupBox_->setObjectName(QStringLiteral("TaxpayerGroupBox"));
  auto* form = new QFormLayout(taxpayerGroupBox_);
  lblReturnStatus_ = new QLabel(taxpayerGroupBox_);
  lblReturnStatus_->setObjectName(QStringLiteral("lblReturnStatus"));
  lblReturnStatus_->setWordWrap(true);
  form->addRow(lblReturnStatus_);

  auto* methods = new QWidget(taxpayerGroupBox_);
  auto* methodRow = new QHBoxLayout(methods);
  methodRow->setContentsMargins(0, 0, 0, 0);
  rbnPaperFile_ = new QRadioButton(QStringLiteral("Paper file"), methods);
  rbnPaperFile_->setObjectName(QStringLiteral("rbnPaperFile"));
  rbnInternetFile_ = new QRadioButton(QStringLiteral("Internet file (FBI)"), methods);
  rbnInternetFile_->setObjectName(QStringLiteral("rbnInternetFile"));
  rbnPaperFile_->setChecked(true);
  filingMethod_ = new QButtonGroup(this);
  filingMethod_->addButton(rbnPaperFile_);
  filingMethod_->addButton(rbnInternetFile_);
  methodRow->addWidget(rbnPaperFile_);
  methodRow->addWidget(rbnInternetFile_);
  form->addRow(QStringLiteral("Filing method:"), methods);
  for (QRadioButton* button : {rbnPaperFile_, rbnInternetFile_}) {
    // The clicked signal comes from the user's click and not from setChecked, so filling the
    // buttons in ShowTab does not apply a filing method.
    QObject::connect(button, &QRadioButton::clicked, this, [this] { FilingMethodClicked(); });
  }

  auto* statusRow = new QWidget(taxpayerGroupBox_);
  auto* statusLayout = new QHBoxLayout(statusRow);
  statusLayout->setContentsMargins(0, 0, 0, 0);
  clientStatus_ = new QComboBox(statusRow);
  clientStatus_->setObjectName(QStringLiteral("TaxpayerClientStatus"));
  FillChoices(*clientStatus_, ClientStatusChoices());
  taxpayerLocked_ = new QCheckBox(QStringLiteral("Lock (prevent further changes)"), statusRow);
  taxpayerLocked_->setObjectName(QStringLiteral("TaxpayerLocked"));
  statusLayout->addWidget(clientStatus_);
  statusLayout->addWidget(taxpayerLocked_);
  form->addRow(QStringLiteral("Status:"), statusRow);
  cbxFBIStatus_ = new QComboBox(taxpayerGroupBox_);
  cbxFBIStatus_->setObjectName(QStringLiteral("cbxFBIStatus"));
  FillChoices(*cbxFBIStatus_, FilingStatusChoices());
  form->addRow(QStringLiteral("FBI status:"), cbxFBIStatus_);
  for (QComboBox* combo : {clientStatus_, cbxFBIStatus_}) {
    // The activated signal is sent for the user's choice and not for setCurrentIndex. Showing a
    // client therefore keeps its stored lock instead of working it out again from the statuses.
    QObject::connect(combo, &QComboBox::activated, this, [this] { StatusChanged(); });
  }
  taxpayerDCN_ = NewEdit(taxpayerGroupBox_, "TaxpayerDCN");
  form->addRow(QStringLiteral("Correlation ID:"), taxpayerDCN_);

  pnlInvoiceAndTime_ =
      HiddenPairRow(*form, {"Invoice:", "TaxpayerInvoice", taxpayerInvoice_}, {"Time:", "TaxpayerTime", taxpayerTime_});
  // The time is display only: SaveClient does not read it back, so the copy keeps its seconds.
  taxpayerTime_->setReadOnly(true);

  taxpayerHistory_ = new QTreeWidget(taxpayerGroupBox_);
  taxpayerHistory_->setObjectName(QStringLiteral("TaxpayerHistory"));
  taxpayerHistory_->setHeaderLabels(
      {QStringLiteral("Date"), QStringLiteral("Preparer"), QStringLiteral("Action"), QStringLiteral("Elapsed")});
  taxpayerHistory_->setRootIsDecorated(false);
  taxpayerHistory_->setSelectionBehavior(QAbstractItemView::SelectRows);
  taxpayerHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  taxpayerHistory_->header()->setSectionsClickable(true);
  QObject::connect(taxpayerHistory_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Has to precede FillHistory, which deletes the rows and forgets which one the typed comment
    // belongs to. The sort is kept in the dialog, so it also holds for the tabs shown next.
    StoreComment();
    sort_.Click(column);
    FillHistory();
  });
  QObject::connect(taxpayerHistory_, &QTreeWidget::currentItemChanged, this, [this] {
    // At this point commentRow_ still names the row being left, so the typed text goes there.
    // ShowComment then moves commentRow_ to the new row; the other order would write the old
    // text's place over with the new row's comment.
    StoreComment();
    ShowComment();
  });
  form->addRow(taxpayerHistory_);
  taxpayerComment_ = NewEdit(taxpayerGroupBox_, "TaxpayerComment");
  form->addRow(taxpayerComment_);

  pnlPreparerPartner_ = HiddenPairRow(*form, {"Preparer:", "TaxpayerPreparer", taxpayerPreparer_},
                                      {"Partner:", "TaxpayerPartner", taxpayerPartner_});
  return taxpayerGroupBox_;
}

QWidget* TDlgQFFileProperties::BuildSecurity() {
  auto* panel = new QWidget(this);
  auto* form = new QFormLayout(panel);
  edtFileName_ = NewEdit(panel, "edtFileName");
  edtFileName_->setReadOnly(true);
  form->addRow(QStringLiteral("File name"), edtFileName_);
  auto* security = new QGroupBox(QStringLiteral("File security"), panel);
  auto* fields = new QFormLayout(security);
  passwordEdit_ = NewEdit(security, "PasswordEdit");
  confirmEdit_ = NewEdit(security, "ConfirmEdit");
  removePassword_ = new QCheckBox(QStringLiteral("Remove the password"), security);
  removePassword_->setObjectName(QStringLiteral("RemovePasswordBox"));
  currentPasswordEdit_ = NewEdit(security, "CurrentPasswordEdit");
  for (QLineEdit* edit : {passwordEdit_, confirmEdit_, currentPasswordEdit_}) edit->setEchoMode(QLineEdit::Password);
  fields->addRow(QStringLiteral("Password:"), passwordEdit_);
  fields->addRow(QStringLiteral("Confirm:"), confirmEdit_);
  fields->addRow(removePassword_);
  fields->addRow(QStringLiteral("Current password:"), currentPasswordEdit_);
  // Opens only while the removal box is ticked; RemovalToggled switches it.
  currentPasswordEdit_->setEnabled(false);
  QObject::connect(removePassword_, &QCheckBox::toggled, this, [this](bool remove) { RemovalToggled(remove); });
  form->addRow(security);
  return panel;
}

// Removing takes the place of a new password: the new password's boxes
// empty and close, and the current password is asked for.
void TDlgQFFileProperties::RemovalToggled(bool remove) {
  for (QLineEdit* edit : {passwordEdit_, confirmEdit_}) {
    // Clearing the tick reopens both boxes, empty, since what was typed before was dropped when
    // removal was chosen.
    if (remove) edit->clear();
    edit->setEnabled(!remove);
  }
  // Emptied on either change, so a current password typed earlier does not come back when the box
  // is ticked again.
  currentPasswordEdit_->clear();
  currentPasswordEdit_->setEnabled(remove);
  if (remove) currentPasswordEdit_->setFocus();
}

QWidget* TDlgQFFileProperties::BuildButtons() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setSpacing(kDialogButtonGap);
  row->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), panel);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), panel);
  auto* help = new QPushButton(QStringLiteral("Help"), panel);
  for (QPushButton* button : {ok, cancel, help}) row->addWidget(button);
  // The buttons are local to this method, so their help contexts are set here and not with the
  // others in the constructor.
  SetHelpContexts({{ok, kFilePropertiesOkHelpContext},
                   {cancel, kFilePropertiesCancelHelpContext},
                   {help, kFilePropertiesHelpContext}});
  row->addStretch();
  // Calls the dialog's own accept, which closes only when the model has stored the copies.
  QObject::connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  QObject::connect(help, &QPushButton::clicked, this, [this] {
    if (OnHelp) OnHelp(kFilePropertiesHelpContext);
  });
  return panel;
}

// Loads the model and rebuilds the tabs but fills no client controls; ShowClient has to follow. An
// empty list leaves the dialog as it was.
void TDlgQFFileProperties::SetFiles(const std::vector<com::ComPtr<IKBFile>>& files) {
  if (files.empty()) return;
  model_.SetFiles(files);
  setWindowTitle(ScreenText(model_.Caption()));
  removePassword_->setEnabled(model_.HasPassword());
  // Adding the first tab makes it current, and removing tabs can change the current one. The flag
  // stops those signals from calling ShowTab while the tabs are only partly built.
  showing_ = true;
  while (clientTabs_->count() > 0) clientTabs_->removeTab(0);
  for (std::size_t tab = 0; tab < model_.TabCount(); ++tab) clientTabs_->AddTab(ScreenText(model_.TabCaption(tab)));
  showing_ = false;
}

void TDlgQFFileProperties::ShowClient(IKBClient* client) {
  // TabOf answers with the first tab when it finds none, and without tabs there is no first one to
  // show.
  if (model_.TabCount() == 0) return;
  ShowTab(model_.TabOf(client));
}

// Overwrites the controls without saving them, so edits have to reach the copies through
// SaveClient beforehand. The password boxes are filled from the model as well, which is how one
// family password appears on each tab. The removal box and the current password are not touched
// and so stay as typed.
void TDlgQFFileProperties::ShowTab(std::size_t tab) {
  showing_ = true;
  // Set before FillHistory, which reads the history and its rows for current_.
  current_ = tab;
  clientTabs_->setCurrentIndex(static_cast<int>(tab));
  const TClientInformation& information = model_.Tab(tab);
  const TClientValues& info = information.Info;
  FillHistory();
  taxpayerGroupBox_->setTitle(ScreenText(model_.GroupCaption(tab)));
  // An exclusive group refuses to uncheck its checked button. Lifting the rule for a moment lets
  // the buttons follow the copy exactly: 0 checks paper, 1 checks internet, and another value
  // leaves both clear.
  filingMethod_->setExclusive(false);
  rbnPaperFile_->setChecked(info.FilingMethod == 0);
  rbnInternetFile_->setChecked(info.FilingMethod == 1);
  filingMethod_->setExclusive(true);
  SelectChoice(*clientStatus_, info.Status);
  SelectChoice(*cbxFBIStatus_, info.FilingStatus);
  taxpayerDCN_->setText(ScreenText(info.CorrelationId));
  taxpayerInvoice_->setText(ScreenText(info.Invoice));
  taxpayerTime_->setText(ScreenText(SecondsToHMS(static_cast<std::int32_t>(info.Time))));
  taxpayerLocked_->setChecked(info.Locked);
  taxpayerPreparer_->setText(ScreenText(info.Preparer));
  taxpayerPartner_->setText(ScreenText(info.Partner));
  // Reads the paper button, so it has to follow the setting of the buttons above.
  lblReturnStatus_->setText(ScreenLines(model_.StatusLine(tab, rbnPaperFile_->isChecked())));
  passwordEdit_->setText(QString::fromStdU16String(model_.Password()));
  confirmEdit_->setText(QString::fromStdU16String(model_.Confirm()));
  // The boxes stay empty for a file that already has a password, so the placeholder tells the user
  // it is kept. Once the user has typed a password, the placeholder goes from the whole family.
  const bool keeps = !model_.PasswordEdited() && model_.FileOf(tab).File->HasFilePassword();
  for (QLineEdit* edit : {passwordEdit_, confirmEdit_}) {
    edit->setPlaceholderText(keeps ? QStringLiteral("(unchanged)") : QString());
  }
  edtFileName_->setText(QString::fromStdU16String(model_.FileOf(tab).FileName));
  // With no rows the index is -1 and Qt returns null, so nothing is selected. Otherwise selecting
  // the row sends currentItemChanged, whose handler fills the comment box; StoreComment does
  // nothing there because FillHistory has just reset commentRow_.
  if (QTreeWidgetItem* last = taxpayerHistory_->topLevelItem(taxpayerHistory_->topLevelItemCount() - 1)) {
    taxpayerHistory_->setCurrentItem(last);
    taxpayerHistory_->scrollToItem(last);
  }
  showing_ = false;
}

// Rebuilds the rows from the copies and ends with no comment row and an empty comment box. Callers
// that may hold typed text call StoreComment first.
void TDlgQFFileProperties::FillHistory() {
  // The clear below deletes the row this points to, and a later StoreComment would otherwise use a
  // deleted item.
  commentRow_ = nullptr;
  // Keeps clear and the new rows from sending currentItemChanged, which would store and show
  // comments in the middle of the rebuild. The block ends with the method.
  const QSignalBlocker quiet(taxpayerHistory_);
  taxpayerHistory_->clear();
  const std::vector<THistoryEntry>& history = model_.Tab(current_).History;
  for (const THistoryRow& row : model_.HistoryRows(current_, sort_)) {
    auto* item = new QTreeWidgetItem(taxpayerHistory_, {ScreenText(row.Date), ScreenText(row.Preparer),
                                                        ScreenText(row.Action), ScreenText(row.Elapsed)});
    // The rows are sorted and leave some entries out, so a row's position is not its index in
    // History. If entries 1 and 2 are listed in reverse, the top row carries 2.
    item->setData(0, kEntryRole, static_cast<qulonglong>(row.Entry));
    for (int column = 0; column < item->columnCount(); ++column) {
      item->setToolTip(column, ScreenText(history[row.Entry].Comment));
    }
  }
  taxpayerComment_->clear();
}

void TDlgQFFileProperties::ShowComment() {
  commentRow_ = taxpayerHistory_->currentItem();
  if (!commentRow_) return;
  // Turns the row back into its place in History through the index FillHistory stored.
  const std::size_t entry = commentRow_->data(0, kEntryRole).toULongLong();
  taxpayerComment_->setText(ScreenText(model_.Tab(current_).History.at(entry).Comment));
}

// Puts the typed comment into the working copy and the row's tooltips; the client itself is not
// changed here. Without a comment row there is no entry for the text to belong to, and it does
// nothing.
void TDlgQFFileProperties::StoreComment() {
  if (!commentRow_) return;
  const std::size_t entry = commentRow_->data(0, kEntryRole).toULongLong();
  // Both the copy and the tooltip take the converted text, so the tooltip shows the comment as it
  // is kept.
  const std::string comment = Cp1252Text(taxpayerComment_->text());
  model_.Tab(current_).History.at(entry).Comment = comment;
  for (int column = 0; column < commentRow_->columnCount(); ++column)
    commentRow_->setToolTip(column, ScreenText(comment));
}

// Needs current_ to name an existing tab, since the model's lookup throws otherwise. It has to run
// before current_ changes, or the screen's values would land in another client's copy.
void TDlgQFFileProperties::SaveClient() {
  StoreComment();
  TClientValues& info = model_.Tab(current_).Info;
  info.FilingMethod = rbnInternetFile_->isChecked() ? 1 : 0;
  info.Status = clientStatus_->currentData().toLongLong();
  info.FilingStatus = cbxFBIStatus_->currentData().toLongLong();
  info.CorrelationId = Cp1252Text(taxpayerDCN_->text());
  info.Invoice = Cp1252Text(taxpayerInvoice_->text());
  info.Preparer = Cp1252Text(taxpayerPreparer_->text());
  info.Partner = Cp1252Text(taxpayerPartner_->text());
  info.Locked = taxpayerLocked_->isChecked();
  // These belong to the family, not to the tab, so saving from one tab sets them for all files.
  model_.SetPassword(passwordEdit_->text().toStdU16String(), confirmEdit_->text().toStdU16String());
  model_.SetPasswordRemoval(removePassword_->isChecked(), currentPasswordEdit_->text().toStdU16String());
}

void TDlgQFFileProperties::FilingMethodClicked() {
  if (showing_) return;
  Guarded([this] {
    SaveClient();
    // Takes the method from the working copy, so SaveClient has to put the clicked button there
    // first.
    model_.ApplyFilingMethod(current_);
  });
  // Runs after a reported failure too. It redraws from the copies, and after a success the
  // readiness line reflects the recalculated return.
  ShowTab(current_);
}

// A failure of the module (or a password the file cannot keep) is shown;
// it never leaves the dialog's event.
bool TDlgQFFileProperties::Guarded(const std::function<void()>& step) { return RunGuarded(step, OnMessage); }

void TDlgQFFileProperties::StatusChanged() {
  // Works from the choices on screen, not the saved ones. Only the check box changes, so the user
  // can still alter it before SaveClient copies it.
  taxpayerLocked_->setChecked(model_.LockForStatus(current_, clientStatus_->currentData().toLongLong(),
                                                   cbxFBIStatus_->currentData().toLongLong()));
}

void TDlgQFFileProperties::TabChanging(int index) {
  // Qt passes -1 for a click beside the tabs, and a click on the tab already shown changes nothing
  // that needs saving.
  if (index >= 0 && static_cast<std::size_t>(index) != current_) SaveClient();
}

// A tab changed by code sends no tabBarClicked, so the save that TabChanging does for a mouse
// click is done here.
void TDlgQFFileProperties::SelectTab(int index) {
  SaveClient();
  ShowTab(static_cast<std::size_t>(index));
}

bool TDlgQFFileProperties::eventFilter(QObject* watched, QEvent* event) {
  // The type test has to come first, because the cast to a key event is valid only for key events.
  // Returning true ends the key here, so it does not also reach the control.
  if (event->type() == QEvent::KeyPress && DialogKey(static_cast<QKeyEvent&>(*event))) return true;
  return QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up. Ctrl+Tab and F5 are used up even when there is no tab or
// no spouse to go to.
bool TDlgQFFileProperties::DialogKey(const QKeyEvent& key) {
  // Qt can add the keypad flag to a key, and it would make the exact comparison for F5 fail.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  const int count = clientTabs_->count();
  const bool tabKey = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
  if (tabKey && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
    // Qt reports Shift+Tab as Key_Backtab, so either sign means backwards.
    const bool back = (modifiers & Qt::ShiftModifier) || key.key() == Qt::Key_Backtab;
    // Adding count - 1 steps back without going negative: with 3 tabs, back from 0 gives 2 % 3 =
    // 2, and forward from 2 gives 3 % 3 = 0.
    if (count > 0) SelectTab((static_cast<int>(current_) + (back ? count - 1 : 1)) % count);
    return true;
  }
  if (key.key() != Qt::Key_F5 || modifiers != Qt::NoModifier) return false;
  if (count > 0) {
    if (IKBClient* spouse = model_.Tab(current_).Client->GetSpouse()) {
      // Saves before ShowClient changes current_. A spouse without a tab of its own leads to the
      // first tab.
      SaveClient();
      ShowClient(spouse);
    }
  }
  return true;
}

void TDlgQFFileProperties::accept() {
  if (model_.TabCount() == 0) return QDialog::accept();
  SaveClient();
  std::optional<TPasswordRefusal> refusal;
  // After a failure, which Guarded has already reported, the dialog stays open with the copies
  // still in the model.
  if (!Guarded([&] { refusal = model_.Store(); })) return;
  if (refusal) {
    // Comes before the selection and focus below, because it sets the password boxes' text again
    // and that would drop the selection.
    ShowTab(refusal->Tab);
    const bool confirm = refusal->Fault == TPasswordFault::ConfirmDiffers;
    OnMessage(ScreenText(confirm ? kConfirmPassword : kTypeCurrentPassword));
    QLineEdit* box = confirm ? confirmEdit_ : currentPasswordEdit_;
    box->selectAll();
    box->setFocus();
    return;
  }
  QDialog::accept();
}
