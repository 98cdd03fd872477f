/*
 * Runs the update window on top of update::UpdateWindowModel, which decides the states and the
 * button sets. The constructor calls FormCreate, which sets up the tray, timer, settings, patcher
 * callbacks and channel, and then offers a ready update or goes on to a check. State reports pass
 * through SetStatus, and only one the model accepts reaches ApplyLook and LayOutButtons. The
 * widgets are built late, so the model, trayHint_ and cancelEnabled_ hold the present state until
 * BuildWidgets replays it. PressButton either runs a command or answers the nested event loop in
 * WaitForButton. Once ending_ is set, waits return cancel.
 */
#include "updater/window/qt/updateprogress.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstdio>

#include "base/cmdline.h"
#include "base/datefmt.h"
#include "base/localefmt.h"
#include "base/regini.h"
#include "base/signing/builtinkey.h"
#include "platform/cp1252.h"
#include "platform/identifiers.h"
#include "qtshared/formplacement.h"
#include "updater/check/hostchecks.h"
#include "updater/patch/newerfiles.h"
#include "updater/window/qt/updaterecords.h"

using update::ButtonBit;
using update::UpdateState;

namespace {

constexpr int kWindowWidth = 561;
constexpr int kWindowHeight = 433;
constexpr int kMinimumWidth = 443;
constexpr int kButtonPanelHeight = 45;
constexpr int kFrameAllowance = 20;
constexpr int kPictureSize = 32;
constexpr int kStatusBorder = 8;
// One hour (60 * 60 * 1000). A QTimer first fires after a full interval, so FormCreate may also
// call tmrUpdateTimer directly at the start.
constexpr int kTimerIntervalMs = 3600000;
constexpr unsigned long kCloseThreadGraceMs = 2000;

constexpr char kAbortQuestion[] = "Do you wish to abort the update process?";
constexpr char kLastAppliedText[] = "The last Fiscora update was completed %1\r\n\r\n";
constexpr char kNextCheckText[] = "Fiscora will automatically check for an update on or after %1\r\n\r\n";
constexpr char kNeverCheckedText[] =
    "Fiscora has not checked for an update yet. It checks automatically while this computer is connected to a "
    "network.\r\n\r\n";
constexpr char kCheckNowText[] = "To check for an update now, check the <Check now> button below.";
// The window's menu bar title for the tray menu's commands.
constexpr char kWindowMenuTitle[] = "&Update";

struct ButtonEntry {
  ButtonBit bit;
  const char* caption;
};
// buttons_ is filled in this order and Button() uses the same index for both, so the two must stay
// parallel.
constexpr std::array<ButtonEntry, update::kButtonCount> kButtonEntries = {{
    {update::kButtonYes, "Yes"},
    {update::kButtonNo, "No"},
    {update::kButtonOk, "OK"},
    {update::kButtonCancel, "Cancel"},
    {update::kButtonCheckNow, "Check now"},
    {update::kButtonInstallNow, "Install now"},
    {update::kButtonLaunch, "Launch Fiscora"},
    {update::kButtonClose, "Close"},
}};

// A date and time as the status text shows it: the short date, the hour
// on the 12-hour clock and am or pm.
QString DateText(double value) {
  const std::string format = UserLocaleFormats().shortDateFormat + " hampm";
  return QString::fromStdString(FormatDateTimeLang(format, value, 0));
}

}  // namespace

// Fills in the real surroundings; OwnFolder, Listen and CloseRetryPauseMs keep their defaults. The
// functions are only stored here: TrayAvailable, for example, is first called in BuildTray.
UpdateWindowOptions DefaultUpdateWindowOptions(std::vector<std::string> arguments) {
  UpdateWindowOptions options;
  options.Arguments = std::move(arguments);
  options.UpdateKey = signing::BuiltInUpdateKey();
  options.HasLocalAddress = update::HasLocalAddress;
  options.Dial = update::InternetDial;
  options.Modifiers = QGuiApplication::queryKeyboardModifiers;
  options.TrayAvailable = QSystemTrayIcon::isSystemTrayAvailable;
  // Ends once the present event (a command's answer, say) is done.
  options.EndProgram = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
  return options;
}

// The parameter is moved from, so patcher_ takes its key from options_. That needs options_ to
// stay declared before patcher_ in the class, since members are initialised in declaration order.
TDlgUpdateProgress::TDlgUpdateProgress(UpdateWindowOptions options)
    : options_(std::move(options)),
      patcher_(options_.UpdateKey),
      channel_([this](const ipc::Frame& frame) { return WMCopyData(frame); }) {
  FormCreate();
}

// Stops the threads first, then stores the settings and the placement. The check thread is waited
// for without a limit because its object is deleted right after; the wait for the close thread has
// one.
TDlgUpdateProgress::~TDlgUpdateProgress() {
  ending_ = true;
  if (checkThread_ != nullptr) {
    checkThread_->Stop();
    checkThread_->wait();
    delete checkThread_;
  }
  if (closeThread_ != nullptr) {
    // A main program may still be asking its user; the thread is left to
    // end with the process rather than holding the program open.
    closeThread_->Stop();
    // Signals are cut before the wait, so a thread that ends late does not call back into a window
    // being torn down.
    closeThread_->disconnect(this);
    // wait() returns false when the time runs out. The object is then kept, because deleting a
    // QThread that still runs brings the program down.
    if (closeThread_->wait(kCloseThreadGraceMs)) delete closeThread_;
  }
  update::WriteUpdateSettings(update::ProgramRegistryKey(), settings_);
  // The placement is kept, not whether the window showed: the next start
  // begins hidden in the tray.
  hide();
  TRegIniFile registry(update::ProgramRegistryKey());
  SaveFormPlacement(this, registry, patch::kUpdateSection);
}

// Sets everything up before the first SetStatus, which already updates the tray hint and handles
// pending events. Both the model's first state and the decision to check come last.
void TDlgUpdateProgress::FormCreate() {
  SetUpFrame();
  // With the remove switch no tray menu or icon is made. EndProgram only schedules the end, so the
  // rest of this method still runs, and ending_ keeps the window hidden and stops it before a
  // check starts.
  if (FindCmdLineSwitch(options_.Arguments, update::kSwitchRemove)) {
    EndProgram();
  } else {
    BuildTray();
  }
  tmrUpdate_ = new QTimer(this);
  tmrUpdate_->setInterval(kTimerIntervalMs);
  connect(tmrUpdate_, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
  tmrUpdate_->start();

  settings_ = update::ReadUpdateSettings(update::ProgramRegistryKey());
  TRegIniFile registry(update::ProgramRegistryKey());
  // Placed where the user left it, but hidden: a placement stored while the
  // window showed does not show it at the start.
  RestoreFormPlacement(this, registry, patch::kUpdateSection, false);
  hide();
  patcher_.RegistryKey = update::ProgramRegistryKey();
  patcher_.OnLog = [this](const std::string& text) { Log(text); };
  // SetStatus handles pending events before it fills in cancel, so a click on Cancel during a step
  // is reported to the patcher with that same step. cancelledAt_ keeps the first such step; later
  // reports do not overwrite it.
  patcher_.OnProgress = [this](int state, const std::string& file, bool& cancel, int total, int current) {
    SetStatus(static_cast<UpdateState>(state), file, &cancel, total, current);
    if (cancel && cancelledAt_ == update::kStateNone) cancelledAt_ = static_cast<UpdateState>(state);
  };
  SetPatcherFolders();

  if (options_.Listen) {
    // A failed Listen is only reported. The window goes on working from its timer, menu and
    // buttons, without commands from other processes.
    std::string error;
    if (!channel_.Listen(ids::kUpdaterWindowClass, &error))
      std::fprintf(stderr, "QFUpdate: no channel for other processes: %s\n", error.c_str());
  }

  // The flag is set before the first state, so an update already waiting from an earlier run is
  // offered at once instead of starting in the plain ready state.
  model_.SetUpdateReadyFlag(static_cast<std::uint8_t>(IsUpdateReady()));
  if (model_.UpdateReadyFlag() == patch::kUpdateReady) {
    SetStatus(update::kStateUpdateReady);
    if (!ending_) show();
  } else {
    SetStatus(update::kStateReady);
  }
  if (ending_) return;
  // Either switch forces a check. Without one the timer's rule decides, and it is not asked at all
  // when an update is already waiting to be installed.
  if (FindCmdLineSwitch(options_.Arguments, update::kSwitchCheck) ||
      FindCmdLineSwitch(options_.Arguments, update::kSwitchInstall)) {
    mnuCheckForUpdateNowClick();
  } else if (model_.State() != update::kStateUpdateReady) {
    tmrUpdateTimer();
  }
}

void TDlgUpdateProgress::SetUpFrame() {
  setWindowTitle(QStringLiteral("Fiscora update"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // Only the width is limited here. The minimum height depends on the panels and is set in
  // BuildWidgets.
  setMinimumWidth(kMinimumWidth);
  resize(kWindowWidth, kWindowHeight);
}

// Const so that the getters, which are const too, can build the widgets on first use; the cast is
// what allows that.
void TDlgUpdateProgress::EnsureWidgets() const {
  if (!widgetsBuilt_) const_cast<TDlgUpdateProgress*>(this)->BuildWidgets();
}

// QWidget's show() and hide() both end up here, which makes it the one place to build the widgets
// before the window first appears. Hiding does not build them.
void TDlgUpdateProgress::setVisible(bool visible) {
  if (visible) EnsureWidgets();
  QDialog::setVisible(visible);
}

// The wish is stored because Button() would build the widgets just to change one of them.
// BuildWidgets applies it later.
void TDlgUpdateProgress::SetCancelEnabled(bool enabled) {
  cancelEnabled_ = enabled;
  if (widgetsBuilt_) Button(update::kButtonCancel)->setEnabled(enabled);
}

void TDlgUpdateProgress::BuildWidgets() {
  // Set before anything else: ShowPanel and Button below call EnsureWidgets, which would otherwise
  // start this method again without end.
  widgetsBuilt_ = true;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  AddWindowMenu(outer);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(kStatusBorder, kStatusBorder, kStatusBorder, 0);
  auto* pictures = new QVBoxLayout;
  imgStatus_ = new QLabel(this);
  imgStatus_->setFixedSize(kPictureSize, kPictureSize);
  imgApplication_ = new QLabel(this);
  imgApplication_->setFixedSize(kPictureSize, kPictureSize);
  imgApplication_->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(kPictureSize));
  pictures->addWidget(imgStatus_);
  pictures->addWidget(imgApplication_);
  pictures->addStretch();
  top->addLayout(pictures);

  auto* panels = new QVBoxLayout;
  pnlProgress_ = new QWidget(this);
  auto* progress = new QVBoxLayout(pnlProgress_);
  lblAction_ = new QLabel(QStringLiteral("Ready"), pnlProgress_);
  pbTransfer_ = new QProgressBar(pnlProgress_);
  pbDownloads_ = new QProgressBar(pnlProgress_);
  for (QProgressBar* bar : {pbTransfer_, pbDownloads_}) {
    bar->setRange(0, update::kProgressMaximum);
    bar->setTextVisible(false);
  }
  progress->addWidget(lblAction_);
  progress->addWidget(pbTransfer_);
  progress->addWidget(pbDownloads_);
  progress->addStretch();

  pnlStatus_ = new QWidget(this);
  auto* status = new QVBoxLayout(pnlStatus_);
  lblStatus_ = new QLabel(pnlStatus_);
  lblStatus_->setWordWrap(true);
  lblStatus_->setMargin(kStatusBorder);
  lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status->addWidget(lblStatus_);
  status->addStretch();

  pnlNewerFiles_ = new QWidget(this);
  auto* newer = new QVBoxLayout(pnlNewerFiles_);
  newer->addWidget(new QLabel(QStringLiteral("The following file(s):"), pnlNewerFiles_));
  lvNewerFiles_ = new QTreeWidget(pnlNewerFiles_);
  lvNewerFiles_->setRootIsDecorated(false);
  lvNewerFiles_->setHeaderLabels({"File", "Description", "Installed", "Patch"});
  const std::array<int, 4> widths = {80, 120, 85, 85};
  for (int column = 0; column < static_cast<int>(widths.size()); ++column)
    lvNewerFiles_->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
  newer->addWidget(lvNewerFiles_);
  newer->addWidget(new QLabel(
      QStringLiteral("Appear to be newer than the update file(s).\r\n\r\nDo you want to overwrite these file(s)?"),
      pnlNewerFiles_));

  for (QWidget* panel : {pnlProgress_, pnlStatus_, pnlNewerFiles_}) panels->addWidget(panel);
  top->addLayout(panels, 1);
  outer->addLayout(top, 1);

  pnlButtons_ = new QWidget(this);
  pnlButtons_->setFixedHeight(kButtonPanelHeight);
  outer->addWidget(pnlButtons_);
  for (const ButtonEntry& entry : kButtonEntries) {
    auto* button = new QPushButton(QString::fromLatin1(entry.caption), pnlButtons_);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one the user did not choose.
    button->setAutoDefault(false);
    // Every button starts hidden. pnlButtons_ has no layout of its own; LayOutButtons places and
    // shows those in the model's present set.
    button->hide();
    const ButtonBit bit = entry.bit;
    connect(button, &QPushButton::clicked, this, [this, bit] { PressButton(bit); });
    buttons_.push_back(button);
  }
  ShowPanel(pnlStatus_);
  // Tall enough for the tallest panel above the buttons, whichever shows.
  int tallest = 0;
  for (QWidget* panel : {pnlProgress_, pnlStatus_, pnlNewerFiles_})
    tallest = std::max(tallest, panel->sizeHint().height());
  // A layout takes no account of hidden panels, so the height is worked out by hand. With a
  // tallest panel of 200 the minimum is 200 + 45 + 20 = 265, and switching panels needs no resize.
  setMinimumHeight(tallest + kButtonPanelHeight + kFrameAllowance);
  // The state the work reached while the window was a bare frame.
  Button(update::kButtonCancel)->setEnabled(cancelEnabled_);
  // trayHint_ holds the last state's text. ApplyLook assigns it to itself here, which leaves it
  // unchanged, and then fills the labels and picture that did not exist when the state came in.
  ApplyLook(static_cast<UpdateState>(model_.State()), trayHint_);
  LayOutButtons();
}

// The menu is made even when there is no notification area, because AddWindowMenu then puts the
// same menu in the window.
void TDlgUpdateProgress::BuildTray() {
  pmiPopup_ = new QMenu(this);
  mnuCheck_ =
      pmiPopup_->addAction(QStringLiteral("Check for update now"), this, [this] { mnuCheckForUpdateNowClick(); });
  mnuApply_ = pmiPopup_->addAction(QStringLiteral("Apply update"), this, [this] { mnuApplyUpdateClick(); });
  pmiPopup_->addAction(QStringLiteral("Status..."), this, [this] { mnuStatusClick(); });
  mnuConnection_ = pmiPopup_->addAction(QStringLiteral("Connection..."), this, [this] { mnuConnectionClick(); });
  pmiPopup_->addSeparator();
  pmiPopup_->addAction(QStringLiteral("Exit"), this, [this] { mnuExitClick(); });
  connect(pmiPopup_, &QMenu::aboutToShow, this, [this] { pmiPopupPopup(); });
  // A missing TrayAvailable function counts as no notification area. trayIcon_ then stays null,
  // which the other methods test before using it.
  if (!options_.TrayAvailable || !options_.TrayAvailable()) return;
  setWindowFlags(windowFlags() | Qt::Tool);  // reached from the tray, not the task bar
  trayIcon_ = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_BrowserReload), this);
  trayIcon_->setContextMenu(pmiPopup_);
  connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) ShowStatusWindow();
  });
  trayIcon_->setToolTip(trayHint_);
  trayIcon_->show();
}

void TDlgUpdateProgress::AddWindowMenu(QVBoxLayout* layout) {
  // With a tray icon the menu is already reachable there. With the remove switch BuildTray was
  // skipped and there is no menu to add.
  if (trayIcon_ != nullptr || pmiPopup_ == nullptr) return;
  auto* bar = new QMenuBar(this);
  pmiPopup_->setTitle(QString::fromLatin1(kWindowMenuTitle));
  bar->addMenu(pmiPopup_);
  layout->setMenuBar(bar);
}

// Builds the widgets if needed and searches the table for the bit. The result is null for a value
// that is not exactly one entry's bit, such as 0 or a combined set.
QPushButton* TDlgUpdateProgress::Button(ButtonBit bit) const {
  EnsureWidgets();
  for (std::size_t i = 0; i < kButtonEntries.size(); ++i)
    if (kButtonEntries[i].bit == bit) return buttons_[i];
  return nullptr;
}

// ---- States and buttons

void TDlgUpdateProgress::SetStatus(UpdateState state, const std::string& text, bool* cancel, int total, int current) {
  // The model refuses a report while it holds an error: after kStateServerUnavailable a following
  // kStateCurrent changes nothing, so the text, hint and buttons keep showing the failure.
  if (model_.SetStatus(state)) {
    sharedState_ = model_.State();
    // The counts change places here: this method takes total before current, the formatter current
    // before total. With total 5 and current 2 the text reads "(2 of 5)".
    ApplyLook(state, QString::fromStdString(update::FormatStateText(state, text, current, total)));
    LayOutButtons();
    // The user may have hidden the window during the installation, so the result brings it back.
    if (state == update::kStateUpdateComplete) ShowStatusWindow();
  }
  // Runs even for a refused state, so that the window repaints and clicks are handled during long
  // work on this thread. Handlers run here can call back into this class. cancelled_ is read
  // afterwards so that a click on Cancel just handled is counted.
  QCoreApplication::processEvents();
  if (cancel != nullptr) *cancel = cancelled_;
}

// The hint is kept and shown in the tray even without widgets; the rest waits until they exist.
void TDlgUpdateProgress::ApplyLook(UpdateState state, const QString& text) {
  trayHint_ = text;
  if (trayIcon_ != nullptr) trayIcon_->setToolTip(text);
  if (!widgetsBuilt_) return;
  const update::StateLook look = update::LookOf(state);
  // Painting is held back while one panel is hidden and another shown, so the step between them is
  // not drawn.
  setUpdatesEnabled(false);
  ShowPanel(look.panel == update::Panel::Status ? pnlStatus_ : pnlProgress_);
  setUpdatesEnabled(true);
  lblAction_->setText(text);
  lblStatus_->setText(StatusLabelText(state, text));
  switch (look.icon) {
    case update::StateIcon::Application:
      imgStatus_->hide();
      imgApplication_->show();
      break;
    case update::StateIcon::Information: SetStatusImage(QStyle::SP_MessageBoxInformation); break;
    case update::StateIcon::Error: SetStatusImage(QStyle::SP_MessageBoxCritical); break;
  }
}

void TDlgUpdateProgress::ShowPanel(QWidget* panel) {
  EnsureWidgets();
  for (QWidget* each : {pnlProgress_, pnlStatus_, pnlNewerFiles_}) each->setVisible(each == panel);
}

void TDlgUpdateProgress::SetStatusImage(QStyle::StandardPixmap icon) {
  imgStatus_->setPixmap(style()->standardIcon(icon).pixmap(kPictureSize));
  imgApplication_->hide();
  imgStatus_->show();
}

// Only the ready state has a longer text: the last installation if there was one, then the next
// check or a note that none has been made, then the hint about the button. Other states return
// their text unchanged.
QString TDlgUpdateProgress::StatusLabelText(UpdateState state, const QString& text) const {
  if (state != update::kStateReady) return text;
  QString label;
  const double applied = update::ReadDateValue(update::ProgramRegistryKey(), update::kLastUpdateAppliedValue);
  if (applied != 0) label = QString::fromLatin1(kLastAppliedText).arg(DateText(applied));
  // A stored date is a count of days, so adding the interval in days gives the next date at the
  // same time of day. The value 0 means that nothing is stored.
  const double checked = update::ReadDateValue(update::ProgramRegistryKey(), update::kLastUpdateCheckValue);
  if (checked == 0) label += QString::fromLatin1(kNeverCheckedText);  // no date of 1900 before the first check
  else label += QString::fromLatin1(kNextCheckText).arg(DateText(checked + update::kCheckIntervalDays));
  return label + QString::fromLatin1(kCheckNowText);
}

void TDlgUpdateProgress::SetButtons(std::uint8_t set) {
  model_.SetButtons(set);
  LayOutButtons();
}

void TDlgUpdateProgress::LayOutButtons() {
  if (!widgetsBuilt_) return;
  // Everything is hidden first, since a button of the previous set may be missing from the new
  // one.
  for (QPushButton* button : buttons_) button->hide();
  // The window's width serves as the panel's because the outer layout has no side margins. At 561
  // wide, Check now and Close are placed at 167 and 280.
  for (const update::ButtonPlace& place : update::LayOutButtons(model_.ButtonSet(), width())) {
    QPushButton* button = Button(place.bit);
    button->setGeometry(place.left, update::kButtonTop, update::kButtonWidth, update::kButtonHeight);
    button->show();
  }
}

// The buttons are placed by hand, so each change of width has to centre them again. Before the
// widgets exist LayOutButtons returns at once.
void TDlgUpdateProgress::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutButtons();
}

// Clears a held error, which SetStatus cannot do, and shows the ready state. cancelled_ and
// cancelledAt_ are left as they are.
void TDlgUpdateProgress::ResetStatus() {
  model_.ResetStatus();
  sharedState_ = model_.State();
  ApplyLook(update::kStateReady, QString::fromStdString(update::FormatStateText(update::kStateReady, {}, 0, 0)));
  LayOutButtons();
}

// show() alone does nothing for a window that is already visible behind others, hence the other
// two calls.
void TDlgUpdateProgress::ShowStatusWindow() {
  show();
  raise();
  activateWindow();
}

// ---- Waiting for an answer

void TDlgUpdateProgress::PressButton(std::uint8_t bit) {
  // These three start commands and do not answer a waiting question; the remaining buttons do.
  switch (bit) {
    case update::kButtonCheckNow: mnuCheckForUpdateNowClick(); return;
    case update::kButtonInstallNow: mnuApplyUpdateClick(); return;
    case update::kButtonLaunch: btnLaunchClick(); return;
    default: break;
  }
  // Stored before quit(), which only marks the loop as finished. WaitForButton goes on once this
  // handler has returned, so after Cancel the abort has already been settled by then.
  pressed_ = bit;
  if (waitLoop_ != nullptr) waitLoop_->quit();
  if (bit == update::kButtonCancel) AbortUpdate();
  if (bit == update::kButtonClose) hide();
}

std::uint8_t TDlgUpdateProgress::WaitForButton(QStyle::StandardPixmap icon) {
  EnsureWidgets();
  SetStatusImage(icon);
  // Clears an earlier press, which would otherwise be taken as the answer when the window is
  // hidden without a click.
  pressed_ = 0;
  show();
  if (!ending_) {
    QEventLoop loop;
    // Points to a local object, so it must be null again before this block ends; PressButton,
    // hideEvent and EndProgram call quit() through it.
    waitLoop_ = &loop;
    loop.exec();
    waitLoop_ = nullptr;
  }
  // Hiding the window without a press counts as cancel. The Close button stores its bit before it
  // hides the window, so it comes back as Close.
  if (pressed_ == 0 || ending_) return update::kButtonCancel;
  return pressed_;
}

// Without this a caller in WaitForButton would go on waiting for a click on a window no longer on
// the screen.
void TDlgUpdateProgress::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (waitLoop_ != nullptr) waitLoop_->quit();
}

// Closing the window from its frame only hides it; the timer and tray keep running. The program
// ends through EndProgram.
void TDlgUpdateProgress::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

// Returns false only when the user declines, and then nothing has changed. The question is asked
// only while a check or close thread exists; otherwise the abort goes ahead and returns true.
bool TDlgUpdateProgress::AbortUpdate(bool ask) {
  if (checkThread_ != nullptr || closeThread_ != nullptr) {
    if (ask && ShowMessage(QMessageBox::Question, QString::fromLatin1(kAbortQuestion),
                           QMessageBox::Yes | QMessageBox::Cancel) != QMessageBox::Yes)
      return false;
    // Comes before the thread is stopped: the model holds this state, so late reports from the
    // ending check cannot replace it.
    SetStatus(update::kStateUserAborted);
  }
  hide();
  cancelled_ = true;
  // Tested again because the calls above handle events, and the check may have ended in the
  // meantime.
  if (checkThread_ != nullptr) checkThread_->Stop();
  return true;
}

// ending_ is set before the loop is told to quit, so that WaitForButton returns cancel whatever
// was pressed. Does nothing further when no EndProgram function was given.
void TDlgUpdateProgress::EndProgram() {
  ending_ = true;
  if (waitLoop_ != nullptr) waitLoop_->quit();
  if (options_.EndProgram) options_.EndProgram();
}
