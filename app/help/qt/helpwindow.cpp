/*
 * Shows help pages in a text browser and keeps the source buttons, document box and feedback panel
 * in step with the page on show. Source buttons set current_ and load pages through the Show
 * methods, while clicked links go through FollowLink; both set shownSet_ and then the browser's
 * source. A change of source comes back through PageShown, which uses pressing_ to tell a button's
 * own page from one the user moved to. Help information goes into model_ before the window is
 * shown, because showEvent takes the title and button states from it.
 */
#include "app/help/qt/helpwindow.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <exception>
#include <optional>

#include "app/help/helpcommand.h"
#include "app/help/helplinks.h"
#include "app/help/helpset.h"
#include "app/help/qt/helpbrowser.h"
#include "app/help/qt/helpcollection.h"
#include "app/help/qt/helpnavigation.h"
#include "app/lib/printer/qt/printerslibrary.h"
#include "app/lib/printer/qt/qtprinting.h"
#include "app/lib/text/qt/screentext.h"
#include "base/regini.h"
#include "framework/module/windowmessages.h"
#include "qtshared/formplacement.h"

namespace help {
namespace {

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 300;
constexpr int kContentMinimumWidth = 200;
constexpr int kContentMinimumHeight = 100;
// Also the measure of other widgets: the document box is at least 2 * 71 = 142 wide and the
// comment box at most 2 * 36 = 72 high.
constexpr int kButtonWidth = 71;
constexpr int kButtonHeight = 36;
// The size the window first opens at (within the screen): a page of help
// beside the navigation pane, and the pane's width.
constexpr int kFirstWidth = 960;
constexpr int kFirstHeight = 720;
constexpr int kFirstPaneWidth = 260;
constexpr int kPdfResolution = 600;

constexpr char kBackCaption[] = "Back";
constexpr char kForwardCaption[] = "Forward";
constexpr char kHomeCaption[] = "Home";
constexpr char kPrintCaption[] = "Print";  // own fact: the window's button
constexpr char kPrintTitle[] = "Print help page";
constexpr char kPrinterPrompt[] = "Printer:";
constexpr char kPdfFilter[] = "PDF files (*.pdf)";
constexpr char kPrintFailed[] = "The help page could not be printed.";

constexpr char kFeedbackGroup[] = "Help feedback";
constexpr char kCommentsLabel[] = "Please provide your comments:";
constexpr char kAnonymousLabel[] =
    "(Submissions are anonymous and are used by our documentation team to improve future on-line help)";
constexpr char kUsefulLabel[] = "How useful is the information above?";
constexpr char kSubmitCaption[] = "Submit";

// The radio buttons, in the panel's order, with the rating each gives.
struct TRatingButton {
  const char* Name;
  const char* Caption;
  THelpRating Rating;
};
// Shares its index with ratings_: BuildFeedbackPanel makes button i from entry i and Submit reads
// the rating back from entry i. The count must match the size of ratings_.
constexpr std::array<TRatingButton, 3> kRatingButtons = {{
    {"VeryUsefulRadioButton", "Very useful", THelpRating::hrVeryUseful},
    {"SomewhatUsefulRadioButton", "Somewhat useful", THelpRating::hrSomewhatUseful},
    {"NotUsefulRadioButton", "Not useful", THelpRating::hrNotUseful},
}};

bool IsDocumentList(THelpButton button) { return button == THelpButton::TaxHelp || button == THelpButton::Guides; }

}  // namespace

// The parts are built in the order they need each other: the collection before the pane and the
// browser, the browser before the navigation bar that connects to it, and the feedback panel
// before the layout that takes it. The lists are filled before the document box, which reads them.
TDlgVadaDoru::TDlgVadaDoru(std::filesystem::path programFolder, std::function<TDocumentLists()> fillLists,
                           std::string registryKey, QWidget* parent)
    : QWidget(parent, Qt::Window),
      programFolder_(std::move(programFolder)),
      fillLists_(std::move(fillLists)),
      registryKey_(std::move(registryKey)),
      model_([](const std::string& file) { return QFileInfo(Utf8Text(file)).isFile(); }) {
  setObjectName(QStringLiteral("DlgVadaDoru"));
  setWindowTitle(ScreenText(kHelpWindowCaptionAtDesign));
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("Panel2"));
  documentBox_ = new QComboBox(top);
  documentBox_->setObjectName(QStringLiteral("ComboBox1"));
  documentBox_->setMinimumWidth(kButtonWidth * 2);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(documentBox_);
  BuildToolBar();
  // BuildToolBar returns nothing and leaves its bar as a child of the window, so it is found by
  // its object name, which must match the one set there, and is then moved to the top panel.
  auto* toolBar = findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  toolBar->setParent(top);
  topLayout->addWidget(toolBar, 1);

  collection_ = std::make_unique<THelpCollection>(programFolder_, this);
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("HelpSplitter"));
  navigation_ = collection_->MakeNavigationPane(splitter_);
  if (navigation_ != nullptr) {
    navigation_->ShowLink = [this](const QUrl& url) { FollowLink(url); };
    splitter_->addWidget(navigation_);
  }
  content_ = new THelpBrowser(*collection_, splitter_);
  content_->setObjectName(QStringLiteral("ContentPanel"));
  content_->setMinimumSize(kContentMinimumWidth, kContentMinimumHeight);
  // Stops the browser from opening clicked links itself, which would bypass the checks in
  // FollowLink; anchorClicked is still sent.
  content_->setOpenLinks(false);
  connect(content_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
  connect(content_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { PageShown(url); });
  splitter_->addWidget(content_);
  splitter_->setStretchFactor(splitter_->indexOf(content_), 1);
  BuildFeedbackPanel();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(top);
  layout->addWidget(BuildNavigationBar());
  layout->addWidget(splitter_, 1);
  layout->addWidget(feedbackPanel_);

  // Escape closes the help window and reaches no other window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  // Refilling the box changes its index too; filling_ holds those signals back so that they open
  // no document.
  connect(documentBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!filling_) ShowModuleDocument(index);
  });

  RestorePlacement();
  messagebus::AddForm(this);
  FillHelpLists();
  // Starts with the tax help, or with the guides when there is none. The box only lists them:
  // current_ is still None, so it stays disabled until a source with a document list is pressed.
  FillDocumentBox(model_.List(THelpButton::TaxHelp).empty() ? THelpButton::Guides : THelpButton::TaxHelp, 0);
  documentBox_->setEnabled(false);
}

// Saved here because by the time the base class destructor hides the window, this class's
// hideEvent is no longer called.
TDlgVadaDoru::~TDlgVadaDoru() { SavePlacement(); }

// The stored place, size and pane width; without them a size that shows a
// page beside the pane, centred on the screen.
void TDlgVadaDoru::RestorePlacement() {
  const QRect screen =
      QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
  // Limited to the free area of the screen: with 1366 by 700 available, the window opens at 960 by
  // 700. An empty rectangle means no primary screen, and the full first size is used.
  resize(screen.isEmpty() ? kFirstWidth : std::min(kFirstWidth, screen.width()),
         screen.isEmpty() ? kFirstHeight : std::min(kFirstHeight, screen.height()));
  CentreOnScreen(this);
  int paneWidth = kFirstPaneWidth;
  if (!registryKey_.empty()) {
    try {
      TRegIniFile settings(registryKey_);
      RestoreFormPlacement(this, settings, kHelpPlacementSection, false);
      paneWidth = settings.ReadInteger(kHelpPlacementSection, kHelpPaneWidthValue, kFirstPaneWidth);
    } catch (const std::exception&) {
      // The window keeps its first place.
    }
  }
  // Only noted here: the splitter has no final width until the window is laid out, so showEvent
  // applies it through ApplyPaneWidth.
  paneWidth_ = paneWidth;
}

// The pane takes its width once the window is laid out at its size.
void TDlgVadaDoru::ApplyPaneWidth() {
  // Zero marks a width already applied, so showing the window again does not undo the user's
  // dragging of the splitter.
  if (!navigation_ || paneWidth_ <= 0) return;
  // Forces the pending layout now; otherwise the splitter's width could still be an old value.
  layout()->activate();
  // With a splitter 900 wide and a pane of 260 the page gets 640. At 400 wide the remainder of 140
  // is raised to 200, and the splitter scales both sizes to fit.
  splitter_->setSizes({paneWidth_, std::max(kContentMinimumWidth, splitter_->width() - paneWidth_)});
  paneWidth_ = 0;
}

void TDlgVadaDoru::SavePlacement() {
  if (registryKey_.empty()) return;
  try {
    TRegIniFile settings(registryKey_);
    SaveFormPlacement(this, settings, kHelpPlacementSection);
    if (navigation_) settings.WriteInteger(kHelpPlacementSection, kHelpPaneWidthValue, splitter_->sizes().front());
  } catch (const std::exception&) {
    // The placement is not kept.
  }
}

QToolBar* TDlgVadaDoru::BuildNavigationBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("NavigationBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  back_ = bar->addAction(ScreenText(kBackCaption), content_, &QTextBrowser::backward);
  forward_ = bar->addAction(ScreenText(kForwardCaption), content_, &QTextBrowser::forward);
  home_ = bar->addAction(ScreenText(kHomeCaption), this, [this] { GoHome(); });
  print_ = bar->addAction(ScreenText(kPrintCaption), this, [this] { Print(); });
  back_->setShortcut(QKeySequence::Back);
  forward_->setShortcut(QKeySequence::Forward);
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(content_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(content_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  return bar;
}

// The contents of the set shown (the program's help before any).
void TDlgVadaDoru::GoHome() {
  const std::filesystem::path set = shownSet_.empty() ? HelpSetFolder(programFolder_, kProgramHelpFile) : shownSet_;
  ShowTopic(set, THelpTopic{kContentsPage, {}});
}

std::optional<THelpPrintTarget> TDlgVadaDoru::AskPrintTarget() {
  QStringList printers;
  for (const TPrinterDevice& printer : KBPrinter().Printers()) printers << ScreenText(printer.Device);
  // No printers ends the same way as a cancelled dialog: an empty result, on which Print does
  // nothing.
  if (printers.isEmpty()) return std::nullopt;
  bool chosen = false;
  const QString printer =
      QInputDialog::getItem(this, ScreenText(kPrintTitle), ScreenText(kPrinterPrompt), printers, 0, false, &chosen);
  if (!chosen) return std::nullopt;
  THelpPrintTarget target{Cp1252Text(printer), {}};
  if (target.Printer == kPdfPrinterName) {
    target.PdfFile = QFileDialog::getSaveFileName(this, ScreenText(kPrintTitle), {}, ScreenText(kPdfFilter));
    if (target.PdfFile.isEmpty()) return std::nullopt;
  }
  return target;
}

void TDlgVadaDoru::Print() {
  // A set ChoosePrintTarget replaces both dialogs. An empty target counts as a cancel and stays
  // silent; only a failed PrintPage gives a message.
  const std::optional<THelpPrintTarget> target = ChoosePrintTarget ? ChoosePrintTarget() : AskPrintTarget();
  if (target && !PrintPage(*target)) Message(ScreenText(kPrintFailed));
}

// The PDF printer writes the page to its file (complete or not at all);
// any other printer of the list takes it through the print system.
bool TDlgVadaDoru::PrintPage(const THelpPrintTarget& target) {
  if (target.Printer == kPdfPrinterName) {
    TPdfDocument pdf(target.PdfFile, kPdfResolution);
    if (!pdf.IsValid()) return false;
    pdf.Writer().setTitle(content_->documentTitle());
    content_->document()->print(&pdf.Writer());
    return pdf.Commit();
  }
  printers::IPrinters* library = printers::LoadedPrinters();
  const std::unique_ptr<printers::IQueuePrinter> printer =
      library ? library->Open(ScreenText(target.Printer)) : nullptr;
  if (!printer) return false;
  printer->SetDocName(content_->documentTitle());
  content_->document()->print(&printer->Device());
  return true;
}

void TDlgVadaDoru::BuildToolBar() {
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const THelpButtonLook& look : kHelpButtons) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(ScreenText(look.Name));
    button->setText(ScreenText(look.Caption));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    const THelpButton which = look.Button;
    connect(button, &QToolButton::clicked, this, [this, which] { ClickButton(which); });
    // The button's enum value is its index in both arrays, and Button, ButtonShown and
    // ApplyButtonStates rely on that.
    buttons_[static_cast<std::size_t>(which)] = button;
    buttonActions_[static_cast<std::size_t>(which)] = toolBar->addWidget(button);
  }
}

void TDlgVadaDoru::BuildFeedbackPanel() {
  feedbackPanel_ = new QGroupBox(ScreenText(kFeedbackGroup), this);
  feedbackPanel_->setObjectName(QStringLiteral("HelpFeedbackPanel"));
  auto* layout = new QGridLayout(feedbackPanel_);
  layout->addWidget(new QLabel(ScreenText(kCommentsLabel), feedbackPanel_), 0, 0);
  auto* anonymous = new QLabel(ScreenText(kAnonymousLabel), feedbackPanel_);
  anonymous->setWordWrap(true);
  layout->addWidget(anonymous, 1, 0);
  comment_ = new QPlainTextEdit(feedbackPanel_);
  comment_->setObjectName(QStringLiteral("CommentMemo"));
  comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  comment_->setMaximumHeight(kButtonHeight * 2);
  layout->addWidget(comment_, 2, 0, 2, 1);
  layout->addWidget(new QLabel(ScreenText(kUsefulLabel), feedbackPanel_), 0, 1);
  auto* ratings = new QVBoxLayout;
  for (std::size_t i = 0; i < kRatingButtons.size(); ++i) {
    ratings_[i] = new QRadioButton(ScreenText(kRatingButtons[i].Caption), feedbackPanel_);
    ratings_[i]->setObjectName(ScreenText(kRatingButtons[i].Name));
    ratings->addWidget(ratings_[i]);
  }
  layout->addLayout(ratings, 1, 1, 2, 1);
  auto* submit = new QPushButton(ScreenText(kSubmitCaption), feedbackPanel_);
  submit->setObjectName(QStringLiteral("SubmitButton"));
  connect(submit, &QPushButton::clicked, this, [this] { Submit(); });
  layout->addWidget(submit, 3, 1);
  feedbackPanel_->hide();
}

QToolButton* TDlgVadaDoru::Button(THelpButton button) const {
  return button == THelpButton::None ? nullptr : buttons_[static_cast<std::size_t>(button)];
}

bool TDlgVadaDoru::ButtonShown(THelpButton button) const {
  // Asks the action rather than the button, because a widget in a hidden window counts as not
  // visible.
  return button != THelpButton::None && buttonActions_[static_cast<std::size_t>(button)]->isVisible();
}

std::string TDlgVadaDoru::URL() const { return Utf8Bytes(content_->source().toString()); }

void TDlgVadaDoru::FillHelpLists() {
  TDocumentLists lists = fillLists_ ? fillLists_() : TDocumentLists{};
  model_.SetLists(std::move(lists.first), std::move(lists.second));
}

void TDlgVadaDoru::ApplyButtonStates() {
  for (const THelpButtonLook& look : kHelpButtons) {
    buttonActions_[static_cast<std::size_t>(look.Button)]->setVisible(model_.Visible(look.Button));
    Button(look.Button)->setEnabled(model_.Enabled(look.Button));
  }
}

void TDlgVadaDoru::showEvent(QShowEvent* event) {
  // Title and button states depend on the model, so SetInfo must come before show(), as in
  // ShowVadaDoru and ShowHelpPage.
  setWindowTitle(ScreenText(model_.Info().Caption));
  ApplyButtonStates();
  QWidget::showEvent(event);
  ApplyPaneWidth();
}

// The user's size and pane width are kept as soon as the window goes.
void TDlgVadaDoru::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, such as minimizing, and is not a close, so
  // nothing is saved.
  if (!event->spontaneous()) SavePlacement();
}

bool TDlgVadaDoru::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) StayUsableOverModalDialog();
  return QWidget::event(event);
}

void TDlgVadaDoru::StayUsableOverModalDialog() {
  QWindow* own = windowHandle();
  QWindow* modal = QGuiApplication::modalWindow();
  // A dialog of the help window itself keeps blocking it.
  if (own == nullptr || modal == nullptr || modal == own || own->isAncestorOf(modal, QWindow::IncludeTransients))
    return;
  own->setTransientParent(modal);
}

void TDlgVadaDoru::PressHelpButton(THelpButton button) {
  // Every button is set, not just the new one: clicking a button already down has toggled it off,
  // and this checks it again. setChecked sends no clicked signal, so ClickButton is not entered
  // again. With None all are released.
  for (const THelpButtonLook& look : kHelpButtons) Button(look.Button)->setChecked(look.Button == button);
}

// The source button pressed, and the set Home shows, follow the page shown
// when the user leaves the button's own help set: by a link, the contents,
// index or search, or Back and Forward.
void TDlgVadaDoru::PageShown(const QUrl& url) {
  const std::string set = THelpCollection::SetOf(url);
  if (pressing_) {  // the page the button itself shows
    buttonSet_ = set;
    return;
  }
  if (set.empty() || set == buttonSet_) return;
  // Noted before the lookup, so a set without a button is remembered too; going back to the former
  // set then counts as a change and is looked up again.
  buttonSet_ = set;
  int entry = -1;
  const THelpButton button = model_.ButtonOfSet(set, entry);
  if (button == THelpButton::None) return;
  shownSet_ = HelpSetFolder(programFolder_, set);
  if (button == THelpButton::TaxHelp) {
    FillDocumentBox(THelpButton::TaxHelp, entry);
    model_.Remember(THelpButton::TaxHelp, model_.List(THelpButton::TaxHelp)[static_cast<std::size_t>(entry)].Name);
  }
  // The same steps as in ClickButton but without loading anything, since the user's page is
  // already shown and must stay.
  PressHelpButton(button);
  current_ = button;
  feedbackPanel_->setVisible(model_.FeedbackShown(button) && static_cast<bool>(SubmitFeedback));
  documentBox_->setEnabled(IsDocumentList(button));
}

void TDlgVadaDoru::ClickButton(THelpButton button) {
  // Until this method returns, the pages it opens count as the button's own, so PageShown only
  // notes their set. The former value comes back at the end, even if one of the calls throws.
  const TPressing pressing(*this);
  setUpdatesEnabled(false);
  PressHelpButton(button);
  // Must be set before the switch: ShowModuleDocument reads current_ to pick its list.
  current_ = button;
  feedbackPanel_->setVisible(model_.FeedbackShown(button) && static_cast<bool>(SubmitFeedback));
  documentBox_->setEnabled(IsDocumentList(button));
  switch (button) {
    case THelpButton::TaxHelp:
    case THelpButton::Guides:
      // Asks for the modules again, so the box shows the current ones at each press.
      FillHelpLists();
      ShowDocumentList(button);
      break;
    case THelpButton::ProgramHelp: ShowProgramHelp(); break;
    case THelpButton::WebSite: ShowWebSite(); break;
    case THelpButton::Publications: ShowNamedPage(model_.Info().Publications, model_.Info().Folder); break;
    case THelpButton::WhatsNew: ShowNamedPage(model_.Info().WhatsNew, {}); break;
    case THelpButton::Contacts: ShowNamedPage(model_.Info().Contacts, {}); break;
    case THelpButton::None: break;
  }
  setUpdatesEnabled(true);
}

// The box lists the modules of one list with one selected, showing nothing yet.
void TDlgVadaDoru::FillDocumentBox(THelpButton list, int selected) {
  // clear, addItem and setCurrentIndex can each change the current index, which would open a
  // document while the box is half filled.
  filling_ = true;
  documentBox_->clear();
  for (const THelpDocument& document : model_.List(list)) documentBox_->addItem(ScreenText(document.Name));
  documentBox_->setCurrentIndex(selected);
  filling_ = false;
}

void TDlgVadaDoru::ShowDocumentList(THelpButton list) {
  const int selected = model_.SelectionOf(list);
  FillDocumentBox(list, selected);
  // Called directly because FillDocumentBox silences the box's own signal.
  ShowModuleDocument(selected);
}

void TDlgVadaDoru::ShowModuleDocument(int index) {
  if (!IsDocumentList(current_)) return;
  const std::vector<THelpDocument>& list = model_.List(current_);
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const THelpDocument& document = list[static_cast<std::size_t>(index)];
  model_.Remember(current_, document.Name);
  // A guide is a file opened as it is; a tax help entry names a help set, and if that does not
  // open, the page shown stays.
  if (current_ == THelpButton::Guides) {
    ShowFile(document.File);
  } else if (const std::optional<THelpSet> set = THelpSet::Open(HelpSetFolder(programFolder_, document.File))) {
    ShowTopic(set->Folder(), THelpTopic{kContentsPage, {}});
  }
}

void TDlgVadaDoru::ShowProgramHelp() {
  if (const std::optional<THelpSet> set = THelpSet::Open(HelpSetFolder(programFolder_, kProgramHelpFile)))
    ShowTopic(set->Folder(), THelpTopic{kContentsPage, {}});
}

void TDlgVadaDoru::ShowWebSite() {
  const std::string& address = model_.Info().WebSite;
  if (!IsWebAddress(address) || !OpenWebAddress) {
    Message(ScreenText(kHelpDisplayError));
    return;
  }
  OpenWebAddress(QUrl(Utf8Text(address)));
}

// A page named "file::topic": the topic page of the file's help set.
void TDlgVadaDoru::ShowNamedPage(const std::string& page, const std::string& folder) {
  if (page.empty()) return;
  const THelpPageRef ref = SplitHelpPageRef(page);
  const std::filesystem::path setFolder =
      HelpSetFolder(folder.empty() ? programFolder_ : std::filesystem::path(folder), ref.File);
  if (IsHelpPageName(ref.Topic)) {
    ShowTopic(setFolder, THelpTopic{ref.Topic, {}});
  } else if (const std::optional<THelpSet> set = THelpSet::Open(setFolder)) {
    ShowTopic(set->Folder(), THelpTopic{kContentsPage, {}});
  }
}

void TDlgVadaDoru::ShowHelpContext(const std::string& helpFile, std::int32_t context) {
  const int entry = model_.EntryOfHelpFile(helpFile);
  if (current_ == THelpButton::TaxHelp && entry >= 0) FillDocumentBox(THelpButton::TaxHelp, entry);
  documentBox_->setEnabled(IsDocumentList(current_));
  const std::optional<THelpSet> set = THelpSet::Open(HelpSetFolder(programFolder_, helpFile));
  if (!set) return;
  // A context the set has no topic for opens the contents page instead.
  ShowTopic(set->Folder(), set->TopicOf(context).value_or(THelpTopic{kContentsPage, {}}));
}

// From the help collection when it holds the page, else from the set's folder.
void TDlgVadaDoru::ShowTopic(const std::filesystem::path& setFolder, const THelpTopic& topic) {
  shownSet_ = setFolder;
  QUrl url = THelpCollection::UrlOf(setFolder.filename().string(), topic);
  // No data means the collection lacks the page. The file address then gets the anchor as its
  // fragment, so it still opens at the right place.
  if (collection_->FileData(url).isEmpty()) {
    url = QUrl::fromLocalFile(Utf8Text((setFolder / topic.Page).string()));
    if (!topic.Anchor.empty()) url.setFragment(Utf8Text(topic.Anchor));
  }
  content_->setSource(url);
}

void TDlgVadaDoru::ShowFile(const std::filesystem::path& file) {
  // The guide's folder stands in for a set, so links to pages beside it can be followed.
  shownSet_ = file.parent_path();
  content_->setSource(QUrl::fromLocalFile(Utf8Text(file.string())));
}

// Pages of the help collection, and of the help set shown, open here; web
// addresses go to the desktop; anything else is left alone.
void TDlgVadaDoru::FollowLink(const QUrl& url) {
  // A relative link is completed from the page shown: b.htm on a page set/a.htm becomes set/b.htm.
  // An address with a scheme stays as it is.
  const QUrl target = content_->source().resolved(url);
  if (target.scheme() == QLatin1String(kHelpUrlScheme)) {
    // A page's link stays in its set; the navigation pane's lead to any set.
    const std::string set = THelpCollection::SetOf(target);
    const bool fromPage = content_->source().scheme() == QLatin1String(kHelpUrlScheme) && url.scheme().isEmpty();
    // A page the collection does not have is ignored, and so is a link without a scheme that would
    // lead from the shown set into another.
    if (!collection_->IsPage(target) || (fromPage && set != THelpCollection::SetOf(content_->source()))) return;
    shownSet_ = HelpSetFolder(programFolder_, set);
    content_->setSource(target);
    return;
  }
  if (target.isLocalFile()) {
    const std::filesystem::path file = Utf8Bytes(target.toLocalFile());
    // The file must lie directly in the shown folder: with shownSet_ help/a, the page
    // help/a/b/x.htm has the parent help/a/b and is ignored. The file check comes last, so the
    // disk is asked only about names that pass.
    if (file.parent_path() == shownSet_ && IsHelpPageName(file.filename().string()) &&
        std::filesystem::is_regular_file(file))
      content_->setSource(target);
    return;
  }
  const std::string address = Utf8Bytes(url.toString());
  if (IsWebAddress(address) && OpenWebAddress) OpenWebAddress(url);
}

void TDlgVadaDoru::Submit() {
  THelpRating rating = THelpRating::hrNotRated;
  for (std::size_t i = 0; i < ratings_.size(); ++i)
    if (ratings_[i]->isChecked()) rating = kRatingButtons[i].Rating;
  TFeedbackSource source = FeedbackSource ? FeedbackSource() : TFeedbackSource{};
  // Overwrites whatever address the callback gave: the feedback is about the page now shown.
  source.PageAddress = URL();
  const std::optional<THelpFeedBackRecord> record = FeedbackToSend(rating, Utf8Bytes(comment_->toPlainText()), source);
  // Nothing to send keeps the comment and rating in the panel, so the user can go on.
  if (!record) return;
  if (SubmitFeedback) SubmitFeedback(*record);
  for (QRadioButton* button : ratings_) {
    // An exclusive radio button cannot be unchecked by itself, so the exclusion is lifted for the
    // moment of clearing.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
  comment_->clear();
}

void TDlgVadaDoru::ShowVadaDoru(const THelpDocInformation* info, const std::string& helpFile, std::int32_t context,
                                int page, bool clickButton) {
  // With context 0 the program help opens, and helpFile, page and clickButton are not used.
  if (context == 0) {
    ShowHelpPage(info, kProgramHelpPage);
    return;
  }
  if (info) model_.SetInfo(*info);
  documentBox_->setEnabled(false);
  show();
  const THelpButton button = model_.ButtonForContext(page);
  setUpdatesEnabled(false);
  // A clicked button opens its own page and ignores helpFile and context. Otherwise the button is
  // only pressed and the context picks the page; TPressing makes its set count as the button's
  // own.
  if (clickButton) {
    ClickButton(button);
  } else {
    const TPressing pressing(*this);
    PressHelpButton(button);
    current_ = button;
    ShowHelpContext(helpFile.empty() ? std::string(kProgramHelpFile) : helpFile, context);
  }
  if (isMinimized()) showNormal();
  setUpdatesEnabled(true);
  raise();
  activateWindow();
}

void TDlgVadaDoru::ShowHelpPage(const THelpDocInformation* info, int page) {
  if (info) model_.SetInfo(*info);
  if (isMinimized()) showNormal();
  show();
  ClickButton(THelpWindowModel::ButtonOfPage(page));
  raise();
  activateWindow();
}

void TDlgVadaDoru::ListsChanged() {
  FillHelpLists();
  ApplyButtonStates();
  // Comes last, because the model must answer from its new lists. The click also loads the
  // button's page again.
  ClickButton(model_.ButtonAfterListsChanged(current_));
}

std::int64_t TDlgVadaDoru::Perform(std::uint32_t message, std::int64_t, std::int64_t) {
  if (message != msg::kFormInfoChanged) return 0;
  ListsChanged();
  return 1;
}

void TDlgVadaDoru::Message(const QString& text) {
  if (ShowMessage) {
    ShowMessage(text);
    return;
  }
  // show() returns at once, unlike exec(), so the caller goes on while the box is open; the box
  // deletes itself when closed.
  auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
}

}  // namespace help
