/*
 * Ties the help rules to the main window: menu commands, F1, links and hypertext come in, and help
 * pages, messages, sounds and calls to the updater go out. Help contexts and the contents command
 * meet in HandleHelpCommand, while help links go through BrowserHyperLink; both end at the one
 * help window that Window makes on first use. RegisterHelpFeature builds the feature, registers
 * its commands and then gives it to the host. Started leads to the update program only after a
 * paint and a timer, and Closing sets closing_ so that a start still to come is dropped.
 */
#include "app/help/qt/helpfeature.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWhatsThis>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/help/helpset.h"
#include "app/help/qt/dialoghelp.h"
#include "app/help/qt/dlgtip.h"
#include "app/help/qt/helpwindow.h"
#include "app/help/qt/loadedfeedbacksender.h"
#include "app/help/qt/updaterhost.h"
#include "app/host/featurenames.h"
#include "app/host/forminfront.h"
#include "app/host/helpcommands.h"
#include "app/host/openreturn.h"
#include "app/host/programservices.h"
#include "app/lib/events/qt/afterpaint.h"
#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/sound/qt/soundplayer.h"
#include "app/lib/start/qt/endsignals.h"
#include "app/lib/text/qt/screentext.h"
#include "base/appkey.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "base/signing/builtinkey.h"
#include "base/userlocale.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/module/ikblanguageset.h"
#include "framework/module/ikbmodule.h"
#include "framework/pageformat/pagetypes.h"
#include "framework/sparsestrings.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"

namespace {

struct TMenuItem {
  const char* Name;
  const char* Caption;
  const char* Hint;
};
constexpr TMenuItem kContentsItem = {kHelpContentsText.Name, kHelpContentsText.Caption, kHelpContentsText.Hint};
constexpr TMenuItem kWebSiteItem = {kHelpWebSiteCommand, "Fiscora &website...", "Open the Fiscora web site"};
constexpr TMenuItem kTipItem = {kHelpTipOfTheDayCommand, "Show &tip of the day...", "Show tip of the day..."};
constexpr TMenuItem kCheckItem = {kHelpCheckForUpdatesCommand, kCheckForUpdatesCaption, "Check for updates now"};
constexpr TMenuItem kFreshlineItem = {kHelpFreshlineCommand, "&Freshline",
                                      "Automatically check for updates at startup"};

}  // namespace

namespace help {

// The members are initialised in the order the header declares them, which the list relies on:
// updater_ is built from updaterHost_, verifier_, programFolder_ and registryKey_, and tips_ from
// registryKey_. Moving a declaration in the header can hand one of them a member not yet made.
THelpFeature::THelpFeature(IFeatureHost& host, IHelpHost& helpHost)
    : host_(host),
      helpHost_(helpHost),
      window_(host.Window()),
      programFolder_(host.Program().ProgramFolder()),
      registryKey_(AppRegistryKey()),
      updaterHost_(std::make_unique<TProcessUpdaterHost>()),
      verifier_(signing::BuiltInUpdateKey()),
      updater_(std::make_unique<TUpdaterControl>(*updaterHost_, verifier_, programFolder_, registryKey_)),
      tips_(std::make_unique<TTipOfTheDayController>(&window_, registryKey_, TodayDayNumber)),
      dialogHelp_(std::make_unique<TDialogHelp>(window_, [this](int context) { ShowHelp(context); })) {
  OpenWebAddress = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  // The box is shown without waiting, so the caller goes on while it is open. It deletes itself
  // when closed and, as a child of the window, goes with the window at the latest.
  ShowInformation = [this](const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                                &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  };
  // Unlike ShowInformation this waits for the user, because the updater needs the answer to go on.
  // Closing the box with Escape counts as Cancel, which the default case returns.
  AskUpdate = [this](const std::string& question) {
    const QString text = ScreenLines(question);
    switch (QMessageBox::question(&window_, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes: return TUpdateAnswer::Yes;
      case QMessageBox::No: return TUpdateAnswer::No;
      default: return TUpdateAnswer::Cancel;
    }
  };
  ReadAddresses();
  window_.installEventFilter(this);
}

// The host is told first to forget the entries, so it cannot call into a feature half gone. The
// help window has no parent to free it, and its callbacks capture this feature, so it is deleted
// here while the members they use still exist. The feedback sender, a child of this object, goes
// later, in QObject's destructor.
THelpFeature::~THelpFeature() {
  helpHost_.SetHelpEntries(nullptr);
  delete helpWindow_;
}

void THelpFeature::ReadAddresses() {
  try {
    TRegIniFile settings(registryKey_);
    webSiteAddress_ = settings.ReadString(kHelpSettingsSection, kWebSiteAddressValue, "");
    feedbackAddress_ = settings.ReadString(kHelpSettingsSection, kFeedbackAddressValue, "");
  } catch (const std::exception&) {
    // No addresses: the web site and the feedback stay hidden.
  }
}

// SetUpdaterHost can run before Register has made the two commands; there is then nothing to
// refresh. Both pointers are set together in Register, so testing one is enough.
void THelpFeature::RefreshUpdateCommands() {
  if (!checkForUpdates_) return;
  checkForUpdates_->setEnabled(updater_->CommandsEnabled());
  freshline_->setEnabled(updater_->CommandsEnabled());
  freshline_->setChecked(updater_->Automatic());
}

// The updater is switched to the new host before the old one is destroyed by the move, so it is
// not left pointing at a freed host in between. The updater is then located again through the new
// host, and the menu follows what was found.
void THelpFeature::SetUpdaterHost(std::unique_ptr<IUpdaterHost> host) {
  updater_->SetHost(*host);
  updaterHost_ = std::move(host);
  updater_->LocateUpdater(true);
  RefreshUpdateCommands();
}

void THelpFeature::Started() {
  // Ended from outside (a log-out), the program tells the update program as
  // its closing does.
  process::BeforeEndBySignal(this, [this] { Closing(); });
  tips_->ReadTipSettings();
  // The tip of the day is made once the window has painted with the return
  // named at start, so the window's first paint never waits for the dialog.
  // The update program starts later still, once the window has been on the
  // screen a while (UpdaterStartDelay): its own start then does not compete
  // with the window's first repaints. The timer runs from the event loop,
  // between the window's events, never inside one.
  RunAfterNextPaint(host_.Window(), [this] {
    tips_->ShowAtStart();
    // The window may have closed before this callback ran or while the tip was being shown;
    // without this test a timer would be made after Closing had already looked for one to stop.
    if (closing_) return;
    updaterStart_ = new QTimer(this);
    updaterStart_->setSingleShot(true);
    // Qt's default coarse timer may be off by 5 percent, about 150 ms on the usual 3000; the
    // precise one keeps to the delay.
    updaterStart_->setTimerType(Qt::PreciseTimer);
    connect(updaterStart_, &QTimer::timeout, this, [this] { StartUpdateProgram(); });
    updaterStart_->start(UpdaterStartDelay);
  });
}

void THelpFeature::StartUpdateProgram() {
  try {
    updater_->ApplyAutomaticUpdates();
  } catch (const std::exception&) {
    // A failure to start the update program is not reported: the user can
    // check from the Help menu.
  }
}

// The help window goes with the main window: left open, it would keep the
// program running with no main window.
void THelpFeature::Closing() {
  // A window closed before the update program was due never starts it.
  closing_ = true;
  // The timer is null when the window closes before its first paint; closing_, set above, then
  // keeps the paint callback from making one.
  if (updaterStart_ != nullptr) updaterStart_->stop();
  if (helpWindow_ != nullptr) helpWindow_->close();
  updater_->Close();
}

void THelpFeature::Register() {
  // Fills one Help menu command from its item and returns the host's action, so that the caller
  // can hide it, make it checkable or keep its address.
  const auto add = [this](const TMenuItem& item, std::function<void()> run) -> QAction& {
    TFeatureCommand command;
    command.Menu = kHelpMenu;
    command.Name = item.Name;
    command.Caption = item.Caption;
    command.Hint = item.Hint;
    command.Run = std::move(run);
    return host_.AddCommand(std::move(command));
  };
  const auto separator = [this] {
    TFeatureCommand command;
    command.Menu = kHelpMenu;
    host_.AddCommand(std::move(command)).setSeparator(true);
  };
  add(kContentsItem, [this] { ShowContents(); });
  // The command is added even without an address and only hidden, so the menu keeps its order.
  add(kWebSiteItem, [this] { OpenWebSite(webSiteAddress_); }).setVisible(!webSiteAddress_.empty());
  add(kTipItem, [this] { tips_->ShowFromMenu(); });
  separator();
  checkForUpdates_ = &add(kCheckItem, [this] { updater_->CheckForUpdatesNow(); });
  // The command reads freshline_ when it is run, not when it is added: the pointer is assigned
  // only after add has returned.
  freshline_ = &add(kFreshlineItem, [this] { updater_->SetAutomaticUpdates(freshline_->isChecked()); });
  freshline_->setCheckable(true);
  helpHost_.SetHelpEntries(this);
  updater_->Start();
  RefreshUpdateCommands();
}

void THelpFeature::ShowHelp(int context) { HandleHelpCommand(kHelpContext, context); }
void THelpFeature::ShowContents() { HandleHelpCommand(kHelpContents, 0); }
bool THelpFeature::UpdateReminderDue() { return updater_->LocateUpdater(false); }

// The command handler turns the command and its data into one kind of request, and each kind has
// its own way of showing. For example, ShowHelp(12) arrives as kHelpContext with 12, and if the
// handler answers Context, the help window opens the program's help file at request.Context. A
// request of kind None shows nothing but still counts as handled.
bool THelpFeature::HandleHelpCommand(std::uint16_t command, std::int32_t data) {
  const THelpRequest request = commands_.Handle(command, data);
  const THelpDocInformation info = DocInformation();
  switch (request.What) {
    case THelpRequest::Kind::ProgramHelpPage: Window().ShowHelpPage(&info, kProgramHelpPage); break;
    case THelpRequest::Kind::Context: Window().ShowVadaDoru(&info, kProgramHelpFile, request.Context, 0, false); break;
    case THelpRequest::Kind::Popup: ShowPopup(request.Context, request); break;
    case THelpRequest::Kind::None: break;
  }
  return true;
}

void THelpFeature::ShowPopup(std::int32_t context, const THelpRequest& request) {
  // The program's help set is opened anew for each popup. A set that cannot be opened and a
  // context without popup text end alike, with nothing shown.
  const std::optional<THelpSet> set = THelpSet::Open(HelpSetFolder(programFolder_, kProgramHelpFile));
  const std::string text = set ? set->PopupText(context) : std::string();
  if (text.empty()) return;
  // A request that carries no position gets its popup at the mouse pointer.
  const QPoint at = request.At ? QPoint(request.At->X, request.At->Y) : QCursor::pos();
  QWhatsThis::showText(at, ScreenText(text), &window_);
}

com::ComPtr<IKBFormSet> THelpFeature::OpenFormSet() {
  IKBFile* file = host_.Return().OpenFile();
  return file != nullptr ? com::ComPtr<IKBFormSet>(file->GetFormSet()) : com::ComPtr<IKBFormSet>();
}

// Gives the name behind a link's help file number in the open return's form set. The result is
// empty when no return is open, the form set has no list of names, the name is empty or its set
// cannot be opened, so a name returned here belongs to a set that opened.
std::string THelpFeature::HelpFileOf(std::int32_t number) {
  const com::ComPtr<IKBFormSet> forms = OpenFormSet();
  if (!forms || forms->GetHelpFileNames() == nullptr) return {};
  const std::string name = forms->GetHelpFileNames()->GetString(number);
  // Help sets are taken only from the program folder.
  if (name.empty() || !THelpSet::Open(HelpSetFolder(programFolder_, name))) return {};
  return name;
}

// False leaves the link to the caller: so it ends for a link of another kind, for one that
// resolves to no action here, and for one without help, where the user has already been told. Only
// a link whose page was handed to the help window gives true.
bool THelpFeature::BrowserHyperLink(const TXRefAndFlags& link) {
  if (link.Kind != kLinkHelpContext) return false;
  const THyperLinkAction action = ResolveHyperLink(link, [this](std::int32_t number) { return HelpFileOf(number); });
  if (action.What == THyperLinkAction::Kind::NoHelp) {
    ShowInformation(ScreenText(kNoOnlineHelp));
    return false;
  }
  if (action.What != THyperLinkAction::Kind::ShowHelp) return false;
  const THelpDocInformation info = DocInformation();
  Window().ShowVadaDoru(&info, action.HelpFile, action.Context, 0, false);
  return true;
}

void THelpFeature::BrowserHyperText(const std::string& text) {
  const THyperTextAction action = ClassifyHyperText(text);
  switch (action.What) {
    case THyperTextAction::Kind::OpenWebAddress: OpenWebSite(action.Text); break;
    case THyperTextAction::Kind::PlaySound: PlayProgramSound(action.Text); break;
    case THyperTextAction::Kind::CheckForUpdate: updater_->CheckForUpdatesNow(); break;
    case THyperTextAction::Kind::AdditionalInformation: helpHost_.EnterAdditionalInformation(); break;
    case THyperTextAction::Kind::ShowText: ShowInformation(ScreenText(action.Text)); break;
  }
}

// The menu is refreshed after the question, whatever the answer, so that it shows the state the
// updater was left in.
bool THelpFeature::ConfirmUpdateBeforeOutput() {
  const bool goOn = updater_->ConfirmUpdateBeforeFiling(AskUpdate);
  RefreshUpdateCommands();
  return goOn;
}

void THelpFeature::OpenWebSite(const std::string& address) {
  // Text that is not a web address never reaches OpenWebAddress; it gives the same message as a
  // browser that could not be opened.
  if (!IsWebAddress(address) || !OpenWebAddress(QUrl(Utf8Text(address)))) ShowInformation(ScreenText(kNoWebBrowser));
}

// A sound named by a link plays from the program folder, without waiting.
void THelpFeature::PlayProgramSound(const std::string& name) {
  sounds::PlaySoundFile((std::filesystem::path(programFolder_) / name).string());
}

THelpDocInformation THelpFeature::DocInformation() const {
  THelpDocInformation info;
  info.Caption = kHelpWindowCaption;
  // The same test decides in Window whether a feedback sender is made, so the help window is told
  // of feedback only when there is a sender to take it. Keep the two alike.
  info.Feedback = !feedbackAddress_.empty();
  info.Folder = programFolder_ + "/";
  info.WebSite = webSiteAddress_;
  info.Publications = kPublicationsPage;
  return info;
}

// The government guide a module names with its primary language set's
// description: a file of that name in the program folder, else nothing.
std::string THelpFeature::GuideOf(IKBFormSet& forms) const {
  IKBLanguageSet* language = forms.GetLanguageSet(kCurrentLanguageSet, true);
  const std::string name = language ? WideToUtf8(language->GetDescription()) : std::string();
  // A name with a slash or backslash could lead out of the program folder, so it is refused. A
  // name such as ".." passes this test but is a folder, which isFile turns down.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos) return {};
  const std::filesystem::path guide = std::filesystem::path(programFolder_) / name;
  return QFileInfo(Utf8Text(guide.string())).isFile() ? guide.string() : std::string();
}

// The window is made once and handed back on later calls, so its callbacks are set only here. They
// capture this feature and read its members when called, so that a replaced OpenWebAddress or
// ShowInformation takes effect in a window already made.
TDlgVadaDoru& THelpFeature::Window() {
  if (helpWindow_) return *helpWindow_;
  // Gathers two lists from the dialog modules: those whose help set opens and those whose guide
  // file exists. A module can appear in both, in one or in neither; one that offers no form set is
  // skipped.
  const auto lists = [this] {
    TDlgVadaDoru::TDocumentLists found;
    for (const TFeatureModule& record : host_.Program().DialogModules()) {
      const com::ComPtr<IKBModule>& module = record.Module;
      const com::ComPtr<IKBFormSet> forms = module.As<IKBFormSet>();
      if (!forms) continue;
      const std::string name = WideToUtf8(module->GetProductName());
      const std::string file = forms->GetHelpFileName(0);
      if (!file.empty() && THelpSet::Open(HelpSetFolder(programFolder_, file))) found.first.push_back({name, file});
      if (const std::string guide = GuideOf(*forms.Get()); !guide.empty()) found.second.push_back({name, guide});
    }
    return found;
  };
  helpWindow_ = new TDlgVadaDoru(programFolder_, lists, registryKey_);
  helpWindow_->OpenWebAddress = [this](const QUrl& url) { OpenWebAddress(url); };
  if (!feedbackAddress_.empty()) {
    feedback_ = new TLoadedFeedbackSender(feedbackAddress_, SecureRequestSettings{}, this);
    feedback_->OnFailure = [this](const QString& text) { ShowInformation(text); };
    helpWindow_->SubmitFeedback = [this](const THelpFeedBackRecord& record) { feedback_->Submit(record); };
  }
  // The details are gathered each time the source is called, so they describe the module and field
  // in use at that moment. Without an active module its name, version and field code keep their
  // defaults, while the program's own details are still filled in.
  helpWindow_->FeedbackSource = [this] {
    TFeedbackSource source;
    const std::string program = ProgramFileName();
    source.ProgramVersion = FileVersionText(program);
    source.ProgramName = std::filesystem::path(program).filename().string();
    source.LanguageID = UserLanguageID();
    if (const com::ComPtr<IKBFormSet> active = helpHost_.Services().GetActiveModule()) {
      source.ModuleName = WideToUtf8(active->GetProductName());
      if (const com::ComPtr<IKBModule> module = active.As<IKBModule>())
        source.ModuleVersion = VersionOfVersionText(WideToUtf8(module->GetVersionText()));
      source.FieldCode = platform::cp1252::ToUtf8(helpHost_.Services().GetFocusedFieldText(0));
    }
    return source;
  };
  return *helpWindow_;
}

// F1 that no control took: the help of the focused control's context; for
// one without, the help of the form in front, else the Program Help page.
bool THelpFeature::eventFilter(QObject* watched, QEvent* event) {
  // Qt passes a key press the focused control ignores up through its parents, so F1 arrives here
  // only when none of them used it.
  if (watched == &window_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    const QWidget* focus = QApplication::focusWidget();
    // A control without the property, or no focused control, gives 0, which stands for no context.
    // Only then is the form in front asked for its link, and a link that is not followed ends in
    // the help command with context 0.
    const std::int32_t context = focus ? focus->property(kHelpContextProperty).toInt() : 0;
    if (context == 0) {
      const std::optional<TXRefAndFlags> link = host_.FormInFront().ShownHelpLink();
      if (link && link->Target > 0 && FollowHelpLink(*link)) return true;
    }
    HandleHelpCommand(kHelpContext, context);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace help

// The host must offer IHelpHost before anything is built, else this throws. The reference returned
// stays valid after Keep, since moving the unique_ptr does not move the feature itself; from then
// on the host owns it.
help::THelpFeature& RegisterHelpFeature(IFeatureHost& host) {
  IHelpHost* helpHost = host.Service<IHelpHost>();
  if (helpHost == nullptr) throw std::logic_error("the window's feature host offers no help host");
  auto feature = std::make_unique<help::THelpFeature>(host, *helpHost);
  help::THelpFeature& registered = *feature;
  registered.Register();
  host.Keep(std::move(feature));
  return registered;
}

TFeatureRegistration HelpFeature() {
  return {{kHelpFeature, {}}, [](IFeatureHost& host) { RegisterHelpFeature(host); }};
}
