/*
 * Runs the main window's help: the Help menu, F1, the help window, pop-up texts, links, the tip of
 * the day and the update commands. The menu's Contents item and F1 go through HandleHelpCommand,
 * which turns a command and its data into a page of the help window or a pop-up. Window builds the
 * help window at its first use and returns the same one afterwards. Update commands go to
 * updater_, whose state RefreshUpdateCommands copies to the menu. The constructor reads the
 * addresses, because the menu and the help window decide by them what to offer.
 */
#include "app/shell/window/shellhelp.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>
#include <QWhatsThis>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/help/engine/helpset.h"
#include "app/help/window/feedbacksender.h"
#include "app/help/window/helpwindow.h"
#include "app/help/window/tipdialog.h"
#include "app/help/window/updaterhost.h"
#include "app/lib/qt/helpcontext.h"
#include "app/lib/qt/screentext.h"
#include "app/lib/qt/soundplayer.h"
#include "app/shell/engine/fiscoramodulemgr.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "base/signing/builtinkey.h"
#include "base/userlocale.h"
#include "framework/module/hostinterfaces.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/module/ikbmodule.h"
#include "framework/sparsestrings.h"
#include "platform/cp1252.h"

namespace {

// The language set of a module's own language.
constexpr std::int32_t kPrimaryLanguageSet = -1;

// Name becomes the action's object name and Hint its status tip. The texts are read as Latin-1,
// and the & in a caption marks its keyboard letter, as C in "&Contents".
struct TMenuItem {
  const char* Name;
  const char* Caption;
  const char* Hint;
};
constexpr TMenuItem kContentsItem = {"AHelpContents", "&Contents", "Display the help contents screen"};
constexpr TMenuItem kWebSiteItem = {"AHelpFiscoraWebsite", "Fiscora website...", "Open the Fiscora web site"};
constexpr TMenuItem kTipItem = {"AHelpTipOfTheDay", "Show tip of the day...", "Show tip of the day..."};
constexpr TMenuItem kCheckItem = {"AHelpCheckForUpdates", "Check for updates now", "Check for updates now"};
constexpr TMenuItem kFreshlineItem = {"AHelpFreshline", "Freshline", "Automatically check for updates at startup"};
constexpr TMenuItem kAboutItem = {"AHelpAbout", "About...", "Show program information"};

std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

}  // namespace

TShellHelp::TShellHelp(QWidget& window, TFiscoraModuleManager& manager, IKBServices& services,
                       std::string programFolder, std::string registryKey,
                       std::function<com::ComPtr<IKBFormSet>()> formSet)
    : QObject(&window),
      window_(window),
      manager_(manager),
      services_(services),
      programFolder_(std::move(programFolder)),
      registryKey_(std::move(registryKey)),
      formSet_(std::move(formSet)),
      updaterHost_(std::make_unique<help::TProcessUpdaterHost>()),
      verifier_(signing::BuiltInUpdateKey()),
      updater_(std::make_unique<help::TUpdaterControl>(*updaterHost_, verifier_, programFolder_, registryKey_)),
      tips_(std::make_unique<help::TTipOfTheDayController>(&window, registryKey_, help::TodayDayNumber)) {
  // OpenWebAddress and ShowInformation are called below without a test for an empty function, so a
  // replacement must hold one.
  OpenWebAddress = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  ShowInformation = [this](const QString& text) {
    // show returns at once and the caller goes on while the message is up, so the box lives on the
    // heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  };
  AskUpdate = [this](const std::string& question) {
    QString text = ScreenText(question);
    // Carriage returns become line feeds, which the message box shows as line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    switch (QMessageBox::question(&window_, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes: return help::TUpdateAnswer::Yes;
      case QMessageBox::No: return help::TUpdateAnswer::No;
      // Closing the box without a choice counts as Cancel.
      default: return help::TUpdateAnswer::Cancel;
    }
  };
  ReadAddresses();
  window.installEventFilter(this);
}

// The help window is made without an owner that would delete it, so it is deleted here; if it was
// never opened, the pointer is null and nothing happens.
TShellHelp::~TShellHelp() { delete helpWindow_; }

void TShellHelp::ReadAddresses() {
  try {
    TRegIniFile settings(registryKey_);
    webSiteAddress_ = settings.ReadString(kHelpSettingsSection, kWebSiteAddressValue, "");
    feedbackAddress_ = settings.ReadString(kHelpSettingsSection, kFeedbackAddressValue, "");
  } catch (const std::exception&) {
    // No addresses: the web site and the feedback stay hidden.
  }
}

void TShellHelp::Start() {
  updater_->Start();
  RefreshUpdateCommands();
}

void TShellHelp::RefreshUpdateCommands() {
  // Does nothing until BuildHelpMenu has made the actions. It sets both before it calls this, so
  // testing one is enough.
  if (!checkForUpdates_) return;
  checkForUpdates_->setEnabled(updater_->CommandsEnabled());
  freshline_->setEnabled(updater_->CommandsEnabled());
  freshline_->setChecked(updater_->Automatic());
}

void TShellHelp::SetUpdaterHost(std::unique_ptr<help::IUpdaterHost> host) {
  // The updater is pointed at the new host before the old one is destroyed by the assignment
  // below; in the other order it would hold a reference to a deleted host in between.
  updater_->SetHost(*host);
  updaterHost_ = std::move(host);
  updater_->LocateUpdater(true);
  RefreshUpdateCommands();
}

void TShellHelp::WindowShown() { tips_->ReadTipSettings(); }
void TShellHelp::StartMessage() { tips_->ShowAtStart(); }
void TShellHelp::Close() { updater_->Close(); }

void TShellHelp::BuildHelpMenu(QMenuBar& menuBar) {
  QMenu* menu = menuBar.addMenu(QStringLiteral("&Help"));
  const auto add = [this, menu](const TMenuItem& item, std::function<void()> run) {
    QAction* action = menu->addAction(QString::fromLatin1(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Name));
    action->setStatusTip(QString::fromLatin1(item.Hint));
    // Naming this object as the receiver ends the connection when it is destroyed, so a menu that
    // lives longer cannot call into it.
    connect(action, &QAction::triggered, this, [run] { run(); });
    return action;
  };
  add(kContentsItem, [this] { HandleHelpCommand(help::kHelpContents, 0); });
  // Shown or hidden once, as the menu is built, by the address the constructor read.
  add(kWebSiteItem, [this] { OpenWebSite(webSiteAddress_); })->setVisible(!webSiteAddress_.empty());
  add(kTipItem, [this] { tips_->ShowFromMenu(); });
  menu->addSeparator();
  checkForUpdates_ = add(kCheckItem, [this] { updater_->CheckForUpdatesNow(); });
  // Qt switches the check mark before it sends triggered, so isChecked is already the state the
  // user chose. The setChecked in RefreshUpdateCommands does not send triggered and so does not
  // come back here.
  freshline_ = add(kFreshlineItem, [this] { updater_->SetAutomaticUpdates(freshline_->isChecked()); });
  freshline_->setCheckable(true);
  // ShowAbout has to be set before the menu is built, or the item and its separator are left out.
  if (ShowAbout) {
    menu->addSeparator();
    add(kAboutItem, [this] { ShowAbout(); });
  }
  RefreshUpdateCommands();
}

bool TShellHelp::HandleHelpCommand(std::uint16_t command, std::int32_t data) {
  // commands_ decides what a command asks for; the switch only carries it out. The result is True
  // for every command, even one that shows nothing.
  const help::THelpRequest request = commands_.Handle(command, data);
  const help::THelpDocInformation info = DocInformation();
  switch (request.What) {
    case help::THelpRequest::Kind::ProgramHelpPage:
      Window().ShowHelpPage(&info, help::kProgramHelpPage);
      break;
    case help::THelpRequest::Kind::Context:
      Window().ShowVadaDoru(&info, help::kProgramHelpFile, request.Context, 0, false);
      break;
    case help::THelpRequest::Kind::Popup:
      ShowPopup(request.Context, request);
      break;
    case help::THelpRequest::Kind::None:
      break;
  }
  return true;
}

void TShellHelp::ShowPopup(std::int32_t context, const help::THelpRequest& request) {
  // The help set is opened anew for each pop-up. A set that does not open and a context without
  // text both end in no pop-up.
  const std::optional<help::THelpSet> set =
      help::THelpSet::Open(help::HelpSetFolder(programFolder_, help::kProgramHelpFile));
  const std::string text = set ? set->PopupText(context) : std::string();
  if (text.empty()) return;
  // A request without a position puts the pop-up at the mouse pointer.
  const QPoint at = request.At ? QPoint(request.At->X, request.At->Y) : QCursor::pos();
  QWhatsThis::showText(at, ScreenText(text), &window_);
}

// Turns the number in a link into the name of a help file of the current form set. The name is
// empty when there is no form set, no list of names, no name for the number, or no help set of
// that name that opens.
std::string TShellHelp::HelpFileOf(std::int32_t number) {
  const com::ComPtr<IKBFormSet> forms = formSet_ ? formSet_() : com::ComPtr<IKBFormSet>();
  if (!forms || forms->GetHelpFileNames() == nullptr) return {};
  const std::string name = forms->GetHelpFileNames()->GetString(number);
  // Help sets are taken only from the program folder.
  if (name.empty() || !help::THelpSet::Open(help::HelpSetFolder(programFolder_, name))) return {};
  return name;
}

bool TShellHelp::BrowserHyperLink(const TXRefAndFlags& link) {
  // True is returned only when a help page was shown, so a link of another kind comes back as not
  // handled.
  if (link.Kind != kLinkHelpContext) return false;
  const help::THyperLinkAction action =
      help::ResolveHyperLink(link, [this](std::int32_t number) { return HelpFileOf(number); });
  // The user is told that there is no help, yet the link still counts as not handled.
  if (action.What == help::THyperLinkAction::Kind::NoHelp) {
    ShowInformation(QString::fromLatin1(help::kNoOnlineHelp));
    return false;
  }
  if (action.What != help::THyperLinkAction::Kind::ShowHelp) return false;
  const help::THelpDocInformation info = DocInformation();
  Window().ShowVadaDoru(&info, action.HelpFile, action.Context, 0, false);
  return true;
}

void TShellHelp::BrowserHyperText(const std::string& text) {
  // The text alone decides the action: a web address, a sound, an update check, additional
  // information, or words to show in a message.
  const help::THyperTextAction action = help::ClassifyHyperText(text);
  switch (action.What) {
    case help::THyperTextAction::Kind::OpenWebAddress:
      OpenWebSite(action.Text);
      break;
    case help::THyperTextAction::Kind::PlaySound:
      PlayProgramSound(action.Text);
      break;
    case help::THyperTextAction::Kind::CheckForUpdate:
      updater_->CheckForUpdatesNow();
      break;
    case help::THyperTextAction::Kind::AdditionalInformation:
      // Without a function set for it, the request is dropped silently.
      if (AdditionalInformation) AdditionalInformation();
      break;
    case help::THyperTextAction::Kind::ShowText:
      ShowInformation(ScreenText(action.Text));
      break;
  }
}

bool TShellHelp::ConfirmUpdateBeforeFiling() {
  const bool goOn = updater_->ConfirmUpdateBeforeFiling(AskUpdate);
  // Refreshed whatever the answer, so that the menu shows the updater's state after the question.
  RefreshUpdateCommands();
  return goOn;
}

void TShellHelp::OpenWebSite(const std::string& address) {
  // A text that is no web address is never passed on to be opened; it gives the same message as an
  // address that fails to open.
  if (!help::IsWebAddress(address) || !OpenWebAddress(QUrl(QString::fromStdString(address))))
    ShowInformation(QString::fromLatin1(help::kNoWebBrowser));
}

// A sound named by a link plays from the program folder, without waiting.
void TShellHelp::PlayProgramSound(const std::string& name) {
  sounds::PlaySoundFile((std::filesystem::path(programFolder_) / name).string());
}

help::THelpDocInformation TShellHelp::DocInformation() const {
  help::THelpDocInformation info;
  info.Caption = kHelpWindowCaption;
  // Tests the same address as Window does, so feedback is offered only where a sender is made for
  // it.
  info.Feedback = !feedbackAddress_.empty();
  // Folder ends with a slash, so a file name can be added directly: "/app" becomes "/app/".
  info.Folder = programFolder_ + "/";
  info.WebSite = webSiteAddress_;
  info.Publications = kPublicationsPage;
  return info;
}

// The government guide a module names with its primary language set's
// description: a file of that name in the program folder, else nothing.
std::string TShellHelp::GuideOf(IKBFormSet& forms) const {
  IKBLanguageSet* language = forms.GetLanguageSet(kPrimaryLanguageSet, true);
  const std::string name = language ? Utf8(language->GetDescription()) : std::string();
  // A name with a slash or backslash counts as no guide: "guide.pdf" is looked for in the program
  // folder, "docs/guide.pdf" gives nothing.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return {};
  const std::filesystem::path guide = std::filesystem::path(programFolder_) / name;
  return QFileInfo(QString::fromStdString(guide.string())).isFile() ? guide.string() : std::string();
}

help::TDlgVadaDoru& TShellHelp::Window() {
  if (helpWindow_) return *helpWindow_;
  // Handed to the window as a function, so the modules are gone through when it asks for the
  // lists. The first list takes the help sets, the second the guides; a module may be in both, in
  // one or in neither.
  const auto lists = [this] {
    help::TDlgVadaDoru::TDocumentLists lists;
    for (const com::ComPtr<IKBModule>& module : ReturnModules(manager_)) {
      const com::ComPtr<IKBFormSet> forms = module.As<IKBFormSet>();
      // A module that is not a form set has no help file or guide to list.
      if (!forms) continue;
      const std::string name = Utf8(module->GetProductName());
      const std::string file = forms->GetHelpFileName(0);
      // A help file is listed only if its set opens, so that each entry leads to a set that could
      // be read.
      if (!file.empty() && help::THelpSet::Open(help::HelpSetFolder(programFolder_, file)))
        lists.first.push_back({name, file});
      if (const std::string guide = GuideOf(*forms.Get()); !guide.empty()) lists.second.push_back({name, guide});
    }
    return lists;
  };
  helpWindow_ = new help::TDlgVadaDoru(programFolder_, lists, registryKey_);
  helpWindow_->OpenWebAddress = [this](const QUrl& url) { OpenWebAddress(url); };
  // Without a feedback address no sender is made and SubmitFeedback stays as the window set it.
  if (!feedbackAddress_.empty()) {
    feedback_ = new help::THelpFeedbackSender(feedbackAddress_, SecureRequestSettings{}, this);
    feedback_->OnFailure = [this](const QString& text) { ShowInformation(text); };
    helpWindow_->SubmitFeedback = [this](const help::THelpFeedBackRecord& record) { feedback_->Submit(record); };
  }
  // Runs when the window asks for it, so it names the module and field in use at that time, not
  // those when the window was built.
  helpWindow_->FeedbackSource = [this] {
    help::TFeedbackSource source;
    const std::string program = ProgramFileName();
    source.ProgramVersion = FileVersionText(program);
    source.ProgramName = std::filesystem::path(program).filename().string();
    source.LanguageID = UserLanguageID();
    // Without an active module its name, its version and the field code keep their defaults, and
    // only the program's details and the language are filled in.
    if (const com::ComPtr<IKBFormSet> active = services_.GetActiveModule()) {
      source.ModuleName = Utf8(active->GetProductName());
      if (const com::ComPtr<IKBModule> module = active.As<IKBModule>())
        source.ModuleVersion = help::VersionOfVersionText(Utf8(module->GetVersionText()));
      // The field text is in code page 1252 and is turned into UTF-8 like the other texts.
      source.FieldCode = platform::cp1252::ToUtf8(services_.GetFocusedFieldText(0));
    }
    return source;
  };
  return *helpWindow_;
}

// F1 that no control took: the help of the focused control's context, the
// Program Help page when it has none.
bool TShellHelp::eventFilter(QObject* watched, QEvent* event) {
  // Qt offers a key first to the focused control and then to its parents, so an F1 that one of
  // them accepts does not reach the window or this filter.
  if (watched == &window_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    const QWidget* focus = QApplication::focusWidget();
    // A control without the property gives 0, the same as no focused control; only the focused
    // control itself is asked, not its parents.
    const std::int32_t context = focus ? focus->property(kHelpContextProperty).toInt() : 0;
    HandleHelpCommand(help::kHelpContext, context);
    // True ends the event here, so the window does not handle the key as well.
    return true;
  }
  return QObject::eventFilter(watched, event);
}
