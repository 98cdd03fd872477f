/*
 * Builds the filing frame out of Qt widgets and connects it both ways to the filing engine.
 * Binding, submitting, listing, printing and link clicks run through Guarded, which turns an
 * exception into a ShowError call. The engine answers through the view methods, which read the
 * user's entries and fill the progress box, the display and the correlation ID. The widgets must
 * exist before the engine is made, because the engine gets this frame as its view, and must
 * outlive it. The page on display is also kept as the engine wrote it, since copying needs both
 * forms.
 */
#include "app/filing/qt/dialog/filingframewidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QValidator>
#include <exception>

#include "app/filing/clientreturn.h"
#include "app/filing/qt/dialog/responsepage.h"
#include "app/filing/qt/loadedfilingtransport.h"
#include "app/filing/qt/qtfilingtimer.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/printer/qt/pdfnamedialogs.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "base/appkey.h"
#include "base/programfiles.h"
#include "platform/identifiers.h"

namespace {

// The measures of the frame's regions, in pixels.
constexpr int kHeaderHeight = 171;
constexpr int kDetailsWidth = 326;
constexpr int kUserDetailsHeight = 78;
constexpr int kHeaderGap = 4;
constexpr int kDisplayMargin = 5;

constexpr char kCurrentFileHint[] = "Submit this File by Internet";
constexpr char kCorrelationIdHint[] = "Submission Correlation ID";
constexpr char kPrintHint[] = "Print response from Government Gateway / Inland Revenue";
constexpr char kCopyHint[] = "Copy response to clipboard";
constexpr char kPrintTitle[] = "Response from Government Gateway / Inland Revenue";

// Turns every letter typed into lower case.
class TLowerCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Rewrites the text in place and accepts whatever comes, so no key is refused: a typed "ABC" is
  // stored as "abc".
  State validate(QString& input, int&) const override {
    input = input.toLower();
    return Acceptable;
  }
};

// Shows the cursor as busy until it goes out of scope, errors included.
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, and a copy would pop it twice for a single push.
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel* Label(const char* caption, QWidget* buddy) {
  auto* label = new QLabel(Utf8Text(caption));
  label->setBuddy(buddy);
  return label;
}

// The dialog's tests look the boxes up by these object names, so a renamed box has to be renamed
// there too.
QLineEdit* Edit(const char* name, const char* hint) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setToolTip(Utf8Text(hint));
  return edit;
}

// A box the user reads but does not type into or tab to.
QLineEdit* ReadOnlyEdit(const char* name, const char* hint) {
  QLineEdit* edit = Edit(name, hint);
  edit->setReadOnly(true);
  // ClickFocus instead of NoFocus: a click still puts the focus in the box, so its text can be
  // selected and copied with the keyboard.
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

QCheckBox* Check(const char* name, const char* caption, const char* hint) {
  auto* check = new QCheckBox(Utf8Text(caption));
  check->setObjectName(name);
  check->setToolTip(Utf8Text(hint));
  return check;
}

QGroupBox* Group(const char* name, const char* caption) {
  auto* group = new QGroupBox(Utf8Text(caption));
  group->setObjectName(name);
  return group;
}

// Passing the owner to the layout installs it there, so the owner frees the layout and becomes the
// parent of the widgets added to it.
QGridLayout* TightGrid(QWidget* owner) {
  auto* grid = new QGridLayout(owner);
  grid->setContentsMargins(6, 2, 6, 2);
  grid->setVerticalSpacing(2);
  return grid;
}

// Takes both Enter keys, Key_Return on the main keyboard and Key_Enter on the keypad. The type
// test has to come before the cast, which is valid only for a key event.
bool IsEnterKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent&>(event).key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

FilingFrameConfig ProgramFilingConfig() {
  return {EndpointsFileName(ProgramFileName()), ReadFilingSettings(AppRegistryKey()), kDefaultRequestTimeoutMs};
}

TFrameFileByInternetWidget::TFrameFileByInternetWidget(const FilingFrameConfig& config, TKBPrinter* printer,
                                                       QWidget* parent)
    : QWidget(parent), printer_(printer), pdfPrompt_(std::make_unique<TPdfNameDialogs>(this)) {
  setObjectName(kFrameComponentName);
  // The window's title is read when an error is shown, not here, so the box carries the title of
  // whatever window the frame sits in by then.
  ShowError = [this](const QString& text) { QMessageBox::critical(this, window()->windowTitle(), text); };

  auto* header = new QWidget;
  header->setFixedHeight(kHeaderHeight);
  auto* details = new QWidget;
  details->setFixedWidth(kDetailsWidth);
  auto* detailsLayout = new QVBoxLayout(details);
  detailsLayout->setContentsMargins(0, 0, 0, 0);
  detailsLayout->setSpacing(0);
  detailsLayout->addWidget(BuildUserDetails());
  // The user details have a fixed height, so the file details get the rest of the header: 171 - 78
  // = 93 pixels, as there are no margins or spacing between them.
  detailsLayout->addWidget(BuildFileDetails(), 1);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(kHeaderGap);
  headerLayout->addWidget(details);
  // The stretch gives the progress box all the width the details leave. In a frame 700 pixels wide
  // that is 700 - 326 - 4 = 370.
  headerLayout->addWidget(BuildProgress(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header);
  // The header's height is fixed, so the response display takes up every change in the frame's
  // height.
  layout->addWidget(BuildResponse(), 1);

  // Made before the engine, which is given only a plain pointer to it; the frame stays the owner
  // and must keep it for as long as the engine lives.
  transport_ = std::make_unique<TLoadedFilingTransport>(SecureRequestSettings{
      Utf8Text(config.Settings.ExtraCaFile), config.RequestTimeoutMs, QByteArray(ids::kProductName)});
  // The base IFilingView is private, so this converts to it only within the class; outside code
  // cannot hand the frame to an engine of its own.
  engine_ = std::make_unique<TFrameFiscora2003FileByInternet>(
      FilingSetup{config.EndpointsFile, config.Settings.Hosts, config.Settings.ChannelURI, this, transport_.get(),
                  QtFilingTimers(), LocalFilingTime});
  SetCurrentFile({});
  SetCorrelationID({});
}

// The engine goes first: it stops its timers and its request while the
// widgets it shows them in still exist.
TFrameFileByInternetWidget::~TFrameFileByInternetWidget() { engine_.reset(); }

QWidget* TFrameFileByInternetWidget::BuildUserDetails() {
  QGroupBox* group = Group("grpRegisteredUserDetails", " Registered File by Internet User details");
  group->setFixedHeight(kUserDetailsHeight);
  edtUserName_ = Edit("edtUserName", "Your File By Internet User ID");
  edtPassword_ = Edit("edtPassword", "Your File by Internet Password");
  edtPassword_->setEchoMode(QLineEdit::Password);
  edtPassword_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
  // A line edit does not own its validator, so the box is made the validator's parent and frees
  // it.
  edtPassword_->setValidator(new TLowerCaseValidator(edtPassword_));
  chkTestOnlyFile_ = Check("chkTestOnlyFile", "Test only",
                           "You may wish to test your submission before attempting to genuinely file your return. "
                           "If this is so, ensure that this box is checked before pressing the Submit button. To "
                           "genuinely file your return, make sure that this box is unchecked");
  chkLogTransactions_ = Check("chkLogTransactions", "Log Filing Transactions",
                              "Check this box to log the transactions between Fiscora and the Inland Revenue");
  QGridLayout* grid = TightGrid(group);
  grid->addWidget(Label("IR User ID", edtUserName_), 0, 0);
  grid->addWidget(edtUserName_, 0, 1);
  grid->addWidget(chkTestOnlyFile_, 0, 2);
  grid->addWidget(Label("Password", edtPassword_), 1, 0);
  grid->addWidget(edtPassword_, 1, 1);
  grid->addWidget(chkLogTransactions_, 1, 2);
  // Tab and Enter go down the user's entries in this order.
  setTabOrder(edtUserName_, edtPassword_);
  setTabOrder(edtPassword_, chkTestOnlyFile_);
  setTabOrder(chkTestOnlyFile_, chkLogTransactions_);
  for (QWidget* control : {static_cast<QWidget*>(edtUserName_), static_cast<QWidget*>(edtPassword_),
                           static_cast<QWidget*>(chkTestOnlyFile_), static_cast<QWidget*>(chkLogTransactions_)}) {
    // The filter lets eventFilter see Enter before the control does. SetControlsEnabled lists the
    // same four controls, so a new entry box belongs in both lists.
    control->installEventFilter(this);
  }
  return group;
}

// These boxes change only through SetTaxpayer, SetCurrentFile and SetCorrelationID. They do not
// get the event filter, so Enter in them is not turned into a focus move.
QWidget* TFrameFileByInternetWidget::BuildFileDetails() {
  QGroupBox* group = Group("grpFileDetails", "Details of file to be submited");
  edtTaxpayer_ = ReadOnlyEdit("edtTaxpayer", "Tax payer details");
  edtCurrentFile_ = ReadOnlyEdit("edtCurrentFile", kCurrentFileHint);
  edtCorrelationId_ = ReadOnlyEdit("edtCorrelationId", kCorrelationIdHint);
  QGridLayout* grid = TightGrid(group);
  grid->addWidget(Label("Taxpayer", edtTaxpayer_), 0, 0);
  grid->addWidget(edtTaxpayer_, 0, 1);
  grid->addWidget(Label("Current File", edtCurrentFile_), 1, 0);
  grid->addWidget(edtCurrentFile_, 1, 1);
  grid->addWidget(Label("Correlation ID", edtCorrelationId_), 2, 0);
  grid->addWidget(edtCorrelationId_, 2, 1);
  return group;
}

QWidget* TFrameFileByInternetWidget::BuildProgress() {
  QGroupBox* group = Group("grpProgress", "Submission Progress");
  mmoProgress_ = new QPlainTextEdit;
  mmoProgress_->setObjectName("mmoProgress");
  mmoProgress_->setReadOnly(true);
  mmoProgress_->setToolTip(QStringLiteral("Current submission progress"));
  // A scroll bar that is there from the start keeps the text width constant, so lines do not wrap
  // anew once the box fills up.
  mmoProgress_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = mmoProgress_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  mmoProgress_->setPalette(palette);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addWidget(mmoProgress_);
  return group;
}

QWidget* TFrameFileByInternetWidget::BuildResponse() {
  QGroupBox* group = Group("grpResponse", "Response from Government Gateway / Inland Revenue");
  htmDisplay_ = new QTextBrowser;
  htmDisplay_->setObjectName("htmDisplay");
  htmDisplay_->setToolTip(QStringLiteral("Submission result"));
  // With this off a click loads nothing and only raises anchorClicked. Links such as poll|C1 are
  // commands for the engine, not addresses to open.
  htmDisplay_->setOpenLinks(false);
  htmDisplay_->setOpenExternalLinks(false);
  htmDisplay_->setFrameStyle(QFrame::Box | QFrame::Plain);
  htmDisplay_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  QPalette palette = htmDisplay_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  htmDisplay_->setPalette(palette);
  htmDisplay_->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman")));
  // Lines break between words only: a table column is never narrower than
  // its longest word.
  htmDisplay_->setWordWrapMode(QTextOption::WordWrap);
  // A default style sheet affects only HTML set after it, so it has to be in place before the
  // first DisplayHtml.
  htmDisplay_->document()->setDefaultStyleSheet(
      QStringLiteral("pre, code, tt, kbd, samp { font-family: \"Courier New\"; }"));
  htmDisplay_->document()->setDocumentMargin(kDisplayMargin);
  // Undoes the percent escapes of the URL, because the engine expects the plain link: one that
  // arrives as poll%7CC1 is passed on as poll|C1.
  connect(htmDisplay_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& link) { HotSpotClick(QUrl::fromPercentEncoding(link.toEncoded())); });

  auto* print = new QAction(QStringLiteral("Print Response..."), this);
  print->setObjectName("APrintResponse");
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Together with adding the action to the frame, this makes Ctrl+P work while the focus is in any
  // of the frame's boxes.
  print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  print->setToolTip(Utf8Text(kPrintHint));
  connect(print, &QAction::triggered, this, [this] { PrintSubmissionResponse(); });
  auto* copy = new QAction(QStringLiteral("Copy to Clipboard"), this);
  copy->setObjectName("ACopyToClipboard");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Limited to the display itself, so Ctrl+C in an entry box still copies that box's own
  // selection.
  copy->setShortcutContext(Qt::WidgetShortcut);
  copy->setToolTip(Utf8Text(kCopyHint));
  connect(copy, &QAction::triggered, this, [this] { CopySubmissionResponse(); });
  // Added twice for two uses: the frame needs the action for the shortcut, the display for its
  // context menu, which is made up of the display's own actions.
  addAction(print);
  htmDisplay_->addAction(print);
  htmDisplay_->addAction(copy);
  htmDisplay_->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addWidget(htmDisplay_);
  return group;
}

// ---- Binding ----

void TFrameFileByInternetWidget::SetFile(IKBFile* file) {
  Guarded([&] {
    if (file == nullptr) {
      // The engine was given a plain pointer to the return, so it is told to let go before return_
      // frees the object.
      engine_->SetFile(nullptr, {}, {});
      return_.reset();
      SetCurrentFile({});
      SetTaxpayer({});
      return;
    }
    // Built beside the old binding: if this line or the two reads after it throw, the boxes, the
    // engine and return_ still hold the earlier return.
    auto bound = std::make_unique<TClientFilingReturn>(*file);
    const std::string taxpayer = bound->Taxpayer();
    const std::string currentFile = bound->CurrentFile();
    SetTaxpayer(Utf8Text(taxpayer));
    SetCurrentFile(Utf8Text(currentFile));
    // The engine moves to the new return before the assignment below frees the old one. Moving the
    // unique_ptr leaves the object where it is, so the pointer passed here stays valid.
    engine_->SetFile(bound.get(), currentFile, taxpayer);
    return_ = std::move(bound);
  });
}

// Trimmed for the box only; SetFile gives the engine the name as it was read.
void TFrameFileByInternetWidget::SetTaxpayer(const QString& value) { edtTaxpayer_->setText(value.trimmed()); }

// The tool tip repeats the whole name, which helps when a long path does not fit in the box. An
// empty value brings the general hint back.
void TFrameFileByInternetWidget::SetCurrentFile(const QString& value) {
  edtCurrentFile_->setText(value);
  edtCurrentFile_->setToolTip(value.isEmpty() ? Utf8Text(kCurrentFileHint)
                                              : QStringLiteral("Current file %1").arg(value));
}

// For "C9" the tool tip reads "Submission Correlation ID: C9". Both parts go into one arg call,
// which fills the markers in a single pass, so a percent sign in the value is shown as it stands.
void TFrameFileByInternetWidget::SetCorrelationID(const QString& value) {
  edtCorrelationId_->setText(value);
  edtCorrelationId_->setToolTip(value.isEmpty() ? Utf8Text(kCorrelationIdHint)
                                                : QStringLiteral("%1: %2").arg(kCorrelationIdHint, value));
}

// ---- Commands ----

void TFrameFileByInternetWidget::SubmitFileToInlandRevenue(TShiftState shift) {
  // The shift state is passed on untouched; what Shift or Ctrl held at the press means is decided
  // in the engine.
  Guarded([&] { engine_->SubmitFileToInlandRevenue(shift); });
}

void TFrameFileByInternetWidget::ListSubmissionsToInlandRevenue() {
  Guarded([&] { engine_->ListSubmissionsToInlandRevenue(); });
}

void TFrameFileByInternetWidget::PrintSubmissionResponse() {
  Guarded([&] {
    TKBPrinter& printer = printer_ != nullptr ? *printer_ : KBPrinter();
    // Asked before the busy cursor goes up, so the prompt appears with the normal one. A cancelled
    // name ends the command without an error.
    if (!ChoosePdfFile(printer)) return;
    const TBusyCursor busy;
    PrintTextDocument(printer, *htmDisplay_->document(), Utf8Text(kPrintTitle), kFirstResponsePage, kLastResponsePage);
  });
}

bool TFrameFileByInternetWidget::ChoosePdfFile(TKBPrinter& printer) {
  auto* driver = dynamic_cast<TQtPrinterDriver*>(&printer.Driver());
  // Printing goes ahead unasked when the driver is of another kind, has no PDF printer, or another
  // printer is selected.
  if (driver == nullptr || !driver->HasPdfPrinter() || printer.PrinterIndex() != PDFPrinterIndex(printer)) return true;
  // Without a bound return the prompt is offered an empty name.
  const std::optional<std::string> name = AskPdfFileName(*pdfPrompt_, return_ ? return_->PdfFileName() : std::string());
  if (!name) return false;
  driver->SetPdfFileName(ScreenText(*name));
  return true;
}

void TFrameFileByInternetWidget::CopySubmissionResponse() { CopyWholePage(*htmDisplay_, shownHtml_); }

// There is one handler, not a list: setting another replaces the one before.
void TFrameFileByInternetWidget::SetOnEnableControls(std::function<void(bool enabled)> handler) {
  engine_->OnEnableControls = std::move(handler);
}

// A link the engine does not take is left alone: the display follows none.
void TFrameFileByInternetWidget::HotSpotClick(const QString& link) {
  Guarded([&] { engine_->HotSpotClick(Utf8Bytes(link)); });
}

// ShowError is read at each call, so a handler put in later applies from the next command on.
void TFrameFileByInternetWidget::Guarded(const std::function<void()>& handler) { RunGuarded(handler, ShowError); }

// Enter in the user's boxes moves on to the next control instead of
// reaching the dialog.
bool TFrameFileByInternetWidget::eventFilter(QObject* watched, QEvent* event) {
  if (IsEnterKey(*event)) {
    focusNextChild();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- The engine's view ----

std::string TFrameFileByInternetWidget::GetUserId() { return Utf8Bytes(edtUserName_->text()); }

// text() gives the real characters whatever the echo mode shows, already in lower case through the
// validator.
std::string TFrameFileByInternetWidget::GetPassword() { return Utf8Bytes(edtPassword_->text()); }

bool TFrameFileByInternetWidget::IsTestOnly() { return chkTestOnlyFile_->isChecked(); }

bool TFrameFileByInternetWidget::LogTransactions() { return chkLogTransactions_->isChecked(); }

void TFrameFileByInternetWidget::ShowProgress(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << Utf8Text(line);
  mmoProgress_->setPlainText(text.join('\n'));
  // Setting the whole text anew puts the view back at the top, so the bar is moved to its end to
  // keep the last line in sight.
  mmoProgress_->verticalScrollBar()->setValue(mmoProgress_->verticalScrollBar()->maximum());
}

void TFrameFileByInternetWidget::DisplayHtml(const std::string& html) {
  // Kept because toHtml gives Qt's own rewriting of the page, while CopyWholePage makes its plain
  // text from the engine's HTML.
  shownHtml_ = html;
  htmDisplay_->setHtml(Utf8Text(html));
}

void TFrameFileByInternetWidget::ShowCorrelationID(const std::string& value) { SetCorrelationID(Utf8Text(value)); }

// Covers the entry controls only; buttons outside the frame follow the handler given to
// SetOnEnableControls.
void TFrameFileByInternetWidget::SetControlsEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(edtUserName_), static_cast<QWidget*>(edtPassword_),
                           static_cast<QWidget*>(chkTestOnlyFile_), static_cast<QWidget*>(chkLogTransactions_)}) {
    control->setEnabled(enabled);
  }
}
