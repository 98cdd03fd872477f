#include "app/shell/qt/program/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>

#include "app/host/featurehost.h"
#include "app/host/interviewpane.h"
#include "app/host/menuhelp.h"
#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/entry/entrycontroller.h"
#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/events/qt/pendinglayouts.h"
#include "app/lib/events/qt/postedmessage.h"
#include "app/lib/helpcontext/qt/helpcontext.h"
#include "app/lib/printer/printerstore.h"
#include "app/lib/recent/qt/mrulist.h"
#include "app/lib/start/comserver.h"
#include "app/lib/text/qt/screentext.h"
#include "app/shell/commands/idleupdate.h"
#include "app/shell/commands/maincommands.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/commandstates.h"
#include "app/shell/commands/qt/disabledhints.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/commands/qt/toollayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/features/qt/windowfeaturehost.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/forms/qt/formlinkmenus.h"
#include "app/shell/forms/qt/formtabhost.h"
#include "app/shell/forms/qt/viewerpopup.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/layouts/qt/paneplace.h"
#include "app/shell/modules/moduleloader.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/modules/qt/fiscoraservices.h"
#include "app/shell/modules/qt/moduleimages.h"
#include "app/shell/modules/qt/moduletrace.h"
#include "app/shell/navigator/qt/navigatorcontroller.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/returns/droppedfiles.h"
#include "app/shell/returns/openmenu.h"
#include "app/shell/returns/qt/returnsession.h"
#include "app/shell/returns/qt/shelldialogs.h"
#include "app/shell/startpage/qt/startpageplace.h"
#include "app/shell/statusbar/qt/monitorbar.h"
#include "app/shell/window/qt/closequestions.h"
#include "app/shell/window/qt/returnevents.h"
#include "app/shell/window/qt/windowsettings.h"
#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "base/appkey.h"
#include "base/cmdline.h"
#include "base/programfiles.h"
#include "base/regini.h"
#include "framework/module/ikbformset.h"
#include "framework/module/windowmessages.h"
#include "framework/moduledef/formcaption.h"
#include "framework/textutil.h"
#include "framework/userfolders.h"
#include "framework/variantstream.h"
#include "platform/cp1252.h"
#include "platform/hivedamage.h"
#include "platform/identifiers.h"
#include "platform/ipc/channelserver.h"
#include "qtshared/formplacement.h"

namespace {

// Whether the program was started for automation (and so ends with its
// last live object).
bool AutomationStart() {
  const TComServer* server = TComServer::Instance();
  return server && server->StartMode() == TStartMode::smAutomation && !server->IsInprocServer();
}

constexpr char kInstallQuestion[] = "Exit Fiscora and install update now?";
constexpr char kClearFormQuestion[] = "Clear the form: %s?";

void QuitApplication() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
}

}  // namespace

TFrmFiscora2003Main::TFrmFiscora2003Main(std::vector<std::string> arguments, QWidget* parent, std::string programFolder,
                                         std::vector<TFeatureRegistration> features,
                                         const std::function<void()>& awaitFonts)
    : QMainWindow(parent),
      arguments_(std::move(arguments)),
      programFolder_(programFolder.empty() ? std::filesystem::path(ProgramFileName()).parent_path().string()
                                           : std::move(programFolder)),
      channel_(std::make_unique<ipc::ChannelServer>([this](const ipc::Frame& frame) { return WMCopyData(frame); })),
      liveObjects_(AutomationStart, QuitApplication),
      returnEvents_(std::make_unique<TReturnEvents>()),
      managerImages_(std::make_unique<TQtModuleImageList>(16)),
      imlModule24x24HN_(std::make_unique<TQtModuleImageList>(24)),
      imlModule24x24HH_(std::make_unique<TQtModuleImageList>(24)),
      imlModule16x16HN_(std::make_unique<TQtModuleImageList>(16)),
      controller_(std::make_unique<TKBController>()) {
  FormCreate(features, awaitFonts);
}

// The window goes in order, each part while what it uses still lives: the
// tabs and their viewers while the return they show is open (the return's
// closing notice then finds no message handlers), the return before its
// module; then the child windows, while the members they report to live;
// then the members in the reverse of their declaration: the features
// before their host, the modules before the live-object count.
TFrmFiscora2003Main::~TFrmFiscora2003Main() {
  states_.reset();
  // A box being edited (the interview's too) is left while its return is open.
  hide();
  // The settings' keeper reads the members that go next.
  settings_.reset();
  // The list takes its entries out of the File menu: it goes while the menu is there.
  delete mruList1_;
  mruList1_ = nullptr;
  if (tabs_) tabs_->RemoveAllTabs();
  messages_.reset();
  commands_.reset();
  DeleteChildWindows();
}

// The base class would delete the child windows after the members: the
// start page's module tree, the features' panes and the interview's pages
// hold modules and call the features, which report to the live-object
// count and the host. They go now, each once (one may take others with it).
void TFrmFiscora2003Main::DeleteChildWindows() {
  QList<QPointer<QWidget>> children;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) children.append(child);
  for (const QPointer<QWidget>& child : children) delete child.data();
  pgcForms_ = nullptr;
  interview_ = nullptr;
}

void TFrmFiscora2003Main::FormCreate(const std::vector<TFeatureRegistration>& features,
                                     const std::function<void()>& awaitFonts) {
  // The settings file is looked at once for all the reads below (the
  // modules', the window's, the layouts'), and what they write is written
  // in one go at the end.
  TRegistryBatch settingsBatch;
  closeQuestions_ = std::make_unique<TCloseQuestions>(static_cast<IHostWindow&>(*this), liveObjects_);
  setWindowTitle(ScreenText(ids::kProductName));
  // The design size, centred on the screen: where the window goes when it is
  // restored from the maximised state of a start without a stored placement.
  resize(800, 600);
  CentreOnScreen(this);
  OnAScreen(this);
  // Loading the modules looks up no font (but for a failure shown): they
  // load while the fonts are still being read beside the start.
  LoadModules();
  if (awaitFonts) awaitFonts();
  statusBar();
  dialogs_ = std::make_unique<TQtShellDialogs>(this);
  setAcceptDrops(true);

  messagebus::AddForm(this);
  CreateCommandBar();
  settings_ = std::make_unique<TWindowSettings>(*this, *bar_, *manager_, static_cast<IHostWindow&>(*this),
                                                WritePrinterCallback());
  settings_->Read();
  CreateFormTabs();
  monitorBar_ = std::make_unique<TMonitorBar>(*statusBar(), *tabs_, static_cast<IHostWindow&>(*this),
                                              [this] { return LayoutShowsForms(interview_->Layouts().LayoutIndex()); });
  states_ = std::make_unique<TCommandStates>(
      *this, [this] { IdleUpdate(); }, [this] { CheckAutoSave(); });
  RegisterFeatures(features);
  FollowReturnEvents();
  featureHost_->PlaceInterviewPane(viewerPopup_->Menu());
  // Once the panes the layouts arrange are there: the stored layout shows them.
  settings_->ReadLayouts(*interview_);
  ::RunGuarded([&] { settingsBatch.Commit(); }, ErrorShower());
  // Made once the settings have been read, so the window's start does not
  // count as a change.
  settings_->Keep();

  std::string error;
  if (!channel_->Listen(ids::kMainWindowClass, &error)) {
    // The window still works; only a second start cannot reach it.
    std::fprintf(stderr, "%s: no channel for other instances: %s\n", ids::kMainProgramName, error.c_str());
  }
}

// The manager and the services exist before the first module registers;
// the manager's settings and every module's are read once all are registered.
void TFrmFiscora2003Main::LoadModules() {
  manager_ = std::make_unique<TModuleManagerWithIcons>(AppRegistryKey(), *managerImages_, *imlModule24x24HN_,
                                                       *imlModule24x24HH_, *imlModule16x16HN_);
  services_ = com::ComPtr<TKBFiscoraServices>(new TKBFiscoraServices(
      *manager_, liveObjects_, this,
      [this] {
        const bool open = commands_ && commands_->OpenFile();
        return open ? com::ComPtr<IKBFormSet>(commands_->OpenFile()->GetFormSet()) : com::ComPtr<IKBFormSet>();
      },
      [this](std::uint8_t kind) { return FocusedFieldText(kind); }));
  manager_->SetServices(com::ComPtr<IKBServices>(services_.Get()));

  try {
    shell::LoadModules(*manager_, programFolder_, FindCmdLineSwitch(arguments_, "Register"), moduleLoadError_);
  } catch (const std::exception&) {
    // The return module failed while it registered itself.
    moduleLoadError_ = FormatMessage1("Unable to load %s", shell::ReturnModuleLibrary().dllName);
  }
  if (!moduleLoadError_.empty()) ShowError(ScreenText(moduleLoadError_));
  for (int i = 0; i < manager_->DisplayOrder().Count(); ++i) {
    // A module without a product name (the converter of last year's files)
    // is named by the files it takes.
    IKBModule* module = manager_->DisplayOrder().At(i)->Module.Get();
    std::string name = ModuleProductName(module);
    if (name.empty() && module) name = platform::cp1252::FromUtf16(module->GetFileDescription());
    TraceModules("module registered: " + name);
  }

  WithProgramSettings([this](TRegIniFile& settings) {
    manager_->ReadModuleManagerSettings(settings);
    manager_->LoadModuleSettings("", ReadPrinterCallback(), {});
  });
}

// Runs the step on the program's settings; a failure is shown.
void TFrmFiscora2003Main::WithProgramSettings(const std::function<void(TRegIniFile&)>& step) {
  ::RunGuarded(
      [&] {
        TRegIniFile settings(AppRegistryKey());
        step(settings);
      },
      ErrorShower());
}

// The form tabs fill the window; the models behind them are Qt-free.
void TFrmFiscora2003Main::CreateFormTabs() {
  pgcForms_ = new TExtPageControl(this);
  pgcForms_->setObjectName(QStringLiteral("pgcForms"));
  pgcForms_->setDocumentMode(true);
  // More tabs than the window's width shows: the bar scrolls them.
  pgcForms_->tabBar()->setUsesScrollButtons(true);
  pgcForms_->tabBar()->setElideMode(Qt::ElideNone);
  tabHost_ = std::make_unique<TShellTabHost>(
      *pgcForms_, *controller_, [this] { return commands_ ? commands_->CurrentClient() : nullptr; },
      [this](std::int16_t) {
        RefreshCaption();
        RequestIdleUpdate();
        if (navigator_) navigator_->FollowFront();
      });
  tabHost_->OnFieldFocusChange = [this] {
    RequestIdleUpdate();
    interview_->FollowFormInFront();
  };
  tabHost_->OnInterviewFollows = [this] { interview_->FollowFormInFront(); };
  tabs_ = std::make_unique<TFormTabs>(*tabHost_);
  formInFront_ = std::make_unique<TFormInFront>(*tabs_);
  tabHost_->SetTabs(tabs_.get());
  CreateNavigator();
  CreateViewerPopup();
  commands_ = std::make_unique<TReturnCommands>(*services_.Get(), *tabs_, static_cast<IReturnWindow&>(*this));
  messages_ = std::make_unique<TWindowMessages>(*commands_, *tabs_, static_cast<IWindowPanes&>(*this), *interview_);
  QObject::connect(pgcForms_, &QTabWidget::currentChanged, this, [this](int index) { tabHost_->TabClicked(index); });
}

// The menus: the window's commands join the command table, where the
// features added theirs, and the command bar lays the menus out; the tool
// bar's buttons follow, once the menus' items exist.
void TFrmFiscora2003Main::BuildMenus() {
  if (menusBuilt_) return;
  menusBuilt_ = true;
  AddFileCommands();
  AddEditCommands();
  AddFormCommands();
  const auto& layouts = interview_->LayoutActions();
  bar_->BuildMenus({{kLayoutsPlace, QList<QAction*>(layouts.begin(), layouts.end())}});
  ShowDisabledStatusTips(*bar_->Menu(kFileMenu));
  states_->Track(TMainCommand::FormMenu, *bar_->Menu(kFormMenu)->menuAction());
  states_->Track(TMainCommand::ReviewMenu, *bar_->Menu(kReviewMarksMenu)->menuAction());
  // The Edit menu offers what the keys of the field with the focus do now,
  // worked out as it opens (the idle update may not have run since the
  // focus moved): Paste while the clipboard holds text, read then.
  QObject::connect(bar_->Menu(kEditMenu), &QMenu::aboutToShow, this, [this] {
    ::RunGuarded(
        [this] {
          const TClipboardRead clipboard;
          ApplyCommandStates();
        },
        ErrorShower());
  });
  BuildRecentFiles(features_->Find(kFileExitCommand));
  bar_->FillToolBar();
}

// A command of the window's own on its menu, run through the command guard.
TFeatureCommand TFrmFiscora2003Main::OwnCommand(const char* menu, const char* name, const char* caption,
                                                const QKeySequence& key, std::function<void()> run) {
  TFeatureCommand command = MenuCommand(menu, name, caption, std::move(run));
  command.Shortcut = key;
  return command;
}

// State: the command state that enables it; none for one always enabled.
// The command joins the command table as a feature's does, its state read
// at each idle update through its queries.
QAction& TFrmFiscora2003Main::AddWindowCommand(TFeatureCommand command, std::optional<TMainCommand> state) {
  if (state) states_->Follow(*state, command);
  return features_->Add(std::move(command));
}

// New runs for the one module that makes returns; with several, each gets
// its own item.
void TFrmFiscora2003Main::AddFileCommands() {
  const std::vector<com::ComPtr<IKBModule>> makers = ReturnModules(*manager_);
  TFeatureCommand fileNew = OwnCommand(kFileMenu, kFileNewCommand, "&New", {}, {});
  fileNew.HelpContext = kFileNewHelp;
  if (makers.size() == 1) {
    fileNew.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_N);
    fileNew.Run = [this] { NewReturn(); };
  }
  QAction& newItem = AddWindowCommand(std::move(fileNew), std::nullopt);
  if (makers.size() > 1) {
    auto* sub = new QMenu(this);
    for (const com::ComPtr<IKBModule>& module : makers) {
      QAction* item = sub->addAction(QString::fromStdU16String(module->GetProductName()));
      QObject::connect(item, &QAction::triggered, this,
                       [this, module] { RunGuarded([&] { commands_->NewReturn(module.Get()); }); });
    }
    newItem.setMenu(sub);
  }
  newItem.setEnabled(!makers.empty());
  // Item, key, state, help context.
  const auto add = [this](TFeatureCommand command, std::optional<TMainCommand> state, std::int32_t help) {
    command.HelpContext = help;
    return &AddWindowCommand(std::move(command), state);
  };
  QAction* open =
      add(OwnCommand(kFileMenu, kFileOpenCommand, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O),
                     [this] { commands_->OpenReturnDialog(manager_->GetCurrentModule(kModulePurposeFiles).Get()); }),
          std::nullopt, kFileOpenHelp);
  CreateOpenButton(open);
  add(OwnCommand(kFileMenu, kFileSaveCommand, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S),
                 [this] { commands_->SaveReturn(false); }),
      TMainCommand::Save, kFileSaveHelp);
  add(OwnCommand(kFileMenu, kFileSaveAsCommand, "Save &as...", {}, [this] { commands_->SaveReturn(true); }),
      TMainCommand::SaveAs, kFileSaveAsHelp);
  add(OwnCommand(kFileMenu, kFileCloseCommand, "&Close", {}, [this] { commands_->CloseOpenFile(); }),
      TMainCommand::Close, kFileCloseHelp);
  add(OwnCommand(kFileMenu, kFileBringForwardCommand, "&Bring forward...", QKeySequence(Qt::CTRL | Qt::Key_R),
                 [this] { commands_->BringForwardDialog(manager_->GetCurrentModule(kModulePurposeFiles).Get()); }),
      std::nullopt, 0);
  add(OwnCommand(kFileMenu, kFileImportCommand, "&Import", {}, [this] { commands_->ImportIntoReturn(); }),
      TMainCommand::Import, 0);
  add(OwnCommand(kFileMenu, kFileExitCommand, "E&xit", {}, [this] { PostClose(); }), std::nullopt, kFileExitHelp);
}

// The tool bar's Open runs the command; its drop-down lists the recent
// files, rebuilt each time it opens.
void TFrmFiscora2003Main::CreateOpenButton(QAction* open) {
  QAction* openButton = &bar_->AddOwnButton(open->text(), kOpenButton);
  QObject::connect(openButton, &QAction::triggered, open, &QAction::trigger);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("OpenMenu"));
  openButton->setMenu(menu);
  QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    std::vector<std::string> names;
    for (const TMRUEntries::Entry& entry : mruList1_->Entries().List()) names.push_back(entry.name);
    for (const TOpenMenuItem& item : OpenMenuItems(names)) {
      QAction* action = menu->addAction(ScreenText(item.Caption));
      action->setStatusTip(ScreenText(item.Hint));
      action->setToolTip(action->statusTip());
      action->setData(item.Tag);
      const std::u16string name = Utf8ToWide(item.FileName);
      QObject::connect(action, &QAction::triggered, this,
                       [this, name] { RunGuarded([&] { commands_->OpenReturn(name, false); }); });
    }
  });
}

// Asks, then empties the copy of the form in front.
void TFrmFiscora2003Main::ClearFormInFront() {
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr) return;
  const std::optional<TPagePosition> front = formInFront_->Position();
  if (!front) return;
  const TPagePosition shown = *front;
  const std::string caption = tabHost_->FormCaption(kCaptionTitle, shown);
  if (!dialogs_->AskYesNo(FormatMessage1(kClearFormQuestion, caption))) return;
  TFormRef form;
  form.FormNo = shown.FormNo;
  form.SlipNo = static_cast<std::int16_t>(shown.Slip);
  client->RemoveForm(form);
}

// The recent files, listed before Exit; choosing one opens it.
void TFrmFiscora2003Main::BuildRecentFiles(QAction* exit) {
  mruList1_ = new TMRUList(this);
  mruList1_->SetAnchor(exit);
  mruList1_->Position = TMRUPosition::mpBefore;
  mruList1_->OnMruClick = [this](const QString& fileName) {
    RunGuarded([&] {
      if (commands_->CloseOpenFile()) commands_->OpenReturn(fileName.toStdU16String(), false);
    });
  };
  mruList1_->SetVisible(true);
  settings_->SetRecentFiles(*mruList1_);
  // The list goes before Exit once the File menu holds its items, at its
  // first opening; until then it keeps its entries only.
  mruList1_->LoadedBeforeItsMenu();
  bar_->AfterFilling(kFileMenu, [this] { mruList1_->RebuildMenu(); });
}

// The open file joins the list at once, hidden while it is open, so a
// program that never closes it still keeps it.
void TFrmFiscora2003Main::RecentFileShown(const std::u16string& fileName) {
  if (mruList1_ == nullptr || fileName.empty()) return;
  mruList1_->Add(QString::fromStdU16String(fileName));
  mruList1_->HideItem(QString::fromStdU16String(fileName));
  if (settings_) settings_->Check();
}

void TFrmFiscora2003Main::RecentFileClosed(const std::u16string& fileName) {
  if (mruList1_ != nullptr && !fileName.empty()) mruList1_->Add(QString::fromStdU16String(fileName));
  if (settings_) settings_->Check();
}

// The Form menu's commands on the tabs. Their keys work in every layout,
// the menu shown or not.
void TFrmFiscora2003Main::AddFormCommands() {
  const auto add = [this](const char* name, const char* caption, const QKeySequence& key, std::function<void()> run,
                          std::optional<TMainCommand> state) {
    TFeatureCommand command = OwnCommand(kFormMenu, name, caption, key, std::move(run));
    command.WindowKey = true;
    return &AddWindowCommand(std::move(command), state);
  };
  QAction* navigator = add(
      kFormNavigatorCommand, "&Navigator", QKeySequence(Qt::Key_F4),
      [this] {
        // The layout first: arranging it may focus the form in front.
        if (interview_ != nullptr) interview_->Layouts().RecordFormsLayout(interview_->PageInFront());
        navigator_->ShowAndFocusSearch();
      },
      TMainCommand::Navigator);
  // The tool bar's Navigator is enabled only in the forms layout.
  QAction* navigatorButton = &bar_->AddOwnButton(navigator->text(), kNavigatorButton);
  QObject::connect(navigatorButton, &QAction::triggered, navigator, &QAction::trigger);
  states_->Track(TMainCommand::NavigatorButton, *navigatorButton);
  add(
      kFormCloseCommand, "&Close", {}, [this] { tabs_->CloseFrontTab(); }, TMainCommand::CloseForm);
  add(
      kFormNewCommand, "Ne&w form", {}, [this] { tabs_->NewFormCopy(); }, TMainCommand::NewForm);
  add(
      kFormClearCommand, "Cl&ear form", {}, [this] { ClearFormInFront(); }, TMainCommand::ClearForm);
  add(
      kFormBackCommand, "&Back", QKeySequence(Qt::ALT | Qt::Key_F7), [this] { tabs_->GoBack(0); },
      TMainCommand::BackTrack);
  // A couple's return: the other client's forms. Checked while the
  // spouse's forms are shown.
  TFeatureCommand spouse =
      OwnCommand(kFormMenu, kFormSpouseCommand, "&Spouse", {}, [this] { commands_->ShowSpouse(); });
  spouse.WindowKey = true;
  spouse.Checkable = true;
  AddWindowCommand(std::move(spouse), TMainCommand::Spouse);
  AddFormLinkCommands();
  add(
      kFormNextFormCommand, "Next &form", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right),
      [this] { tabs_->SelectNextTab(true); }, std::nullopt);
  add(
      kFormPreviousFormCommand, "&Previous form", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left),
      [this] { tabs_->SelectNextTab(false); }, std::nullopt);
  add(
      kFormRsiViewCommand, "&RSI view", QKeySequence(Qt::CTRL | Qt::Key_F5), [this] { SwitchFormView(); },
      TMainCommand::RsiView);
  AddModuleShortCuts();
}

void TFrmFiscora2003Main::NewReturn() {
  RunGuarded([this] { commands_->NewReturn(manager_->GetCurrentModule(kModulePurposeFiles).Get()); });
}

// A failed command shows its message; the window keeps what it had (a
// failed save leaves the return open and modified).
void TFrmFiscora2003Main::RunGuarded(const std::function<void()>& command) {
  ++commandDepth_;
  ::RunGuarded(command, ErrorShower());
  --commandDepth_;
  RefreshCaption();
  if (commandDepth_ == 0 && featureHost_) featureHost_->Session().OpenHandedOverLater();
}

// "name - product" for an open return ("name - client - product" for a
// couple's), else the program's name; the
// application takes the same title. The application's title goes first:
// a window system adds it to a window title that does not end with it, so
// the window would otherwise show its new caption and the last one.
void TFrmFiscora2003Main::RefreshCaption() {
  QString caption = ScreenText(ids::kProductName);
  if (commands_ && commands_->CurrentClient() != nullptr) {
    IKBFile* file = commands_->OpenFile().Get();
    IKBFormSet* forms = file->GetFormSet();
    caption = QString::fromStdU16String(FileNamePart(file->SuggestFileName())) + QStringLiteral(" - ");
    // A couple's return: whose forms are shown.
    if (const std::string client = commands_->ClientShownName(); !client.empty())
      caption += ScreenText(client) + QStringLiteral(" - ");
    caption += forms != nullptr ? QString::fromStdU16String(forms->GetProductName()) : QString();
    // The tabs and the guide's pages name a couple's client as the title does.
    tabs_->RefreshTexts();
    interview_->NameClients();
  }
  QApplication::setApplicationDisplayName(caption);
  setWindowTitle(caption);
}

// The active viewer (the interview's when it has the focus) stores its
// editor's text and checks its field; a refused value keeps the user there.
bool TFrmFiscora2003Main::CommitEdit() {
  IKBViewer* viewer = BuiltFocusedViewer();
  if (viewer == nullptr) return true;
  viewer->PostFieldEdit();
  return viewer->ValidateField(kValidateShowError) != kValidateRefused;
}

TSaveAnswer TFrmFiscora2003Main::AskSave(const std::string& question) { return dialogs_->AskSave(question); }
bool TFrmFiscora2003Main::AskClose(const std::string& question) { return dialogs_->AskOkCancel(question); }
std::optional<TOpenChoice> TFrmFiscora2003Main::ChooseFileToOpen(const TFileDialogSetup& setup) {
  return dialogs_->ChooseFileToOpen(setup);
}
std::optional<std::u16string> TFrmFiscora2003Main::ChooseFileToSave(const TFileDialogSetup& setup) {
  return dialogs_->ChooseFileToSave(setup);
}
std::u16string TFrmFiscora2003Main::DocumentsFolder() { return Utf8ToWide(PersonalFolder()); }
void TFrmFiscora2003Main::ReturnClosed() { returnEvents_->Publish(TReturnChange::Closed); }
// The caption, the navigator, the monitors, the auditor and the Finish page
// follow the client now shown.
void TFrmFiscora2003Main::ClientShown() { returnEvents_->Publish(TReturnChange::ClientShown); }
void TFrmFiscora2003Main::ReturnShown(IKBFile&) { returnEvents_->Publish(TReturnChange::Shown); }

void TFrmFiscora2003Main::FollowReturnEvents() {
  returnEvents_->Subscribe([this](TReturnChange change) {
    // The return just closed among them (a page not built yet lists them as it is).
    if (change == TReturnChange::Closed) startPage_->ShowKnownReturns();
  });
  returnEvents_->Subscribe([this](TReturnChange change) {
    if (ShowsAnotherReturn(change)) RefreshCaption();
  });
  returnEvents_->Subscribe([this](TReturnChange change) {
    if (!ShowsAnotherReturn(change)) return;
    interview_->NameClients();
    if (change == TReturnChange::Closed) interview_->FileClosing();
    if (change == TReturnChange::ClientShown) interview_->ClientShown();
    if (change == TReturnChange::Shown) {
      interview_->EnablePages(true);  // the interview moves past its start page now
      interview_->FileChanged();      // the start page or the forms, as the layout has them
    }
  });
  returnEvents_->Subscribe([this](TReturnChange change) {
    if (ShowsAnotherReturn(change)) RefreshNavigator();
  });
  returnEvents_->Subscribe([this](TReturnChange change) {
    if (ShowsAnotherReturn(change)) RefreshMonitors(false);
  });
  returnEvents_->Subscribe([this](TReturnChange change) { features_->ReturnChanged(change); });
}

// The password is handed straight to the module's buffer; the window keeps none.
std::optional<std::string> TFrmFiscora2003Main::AskPassword(const std::u16string& fileName,
                                                            const std::string& clients) {
  std::optional<std::string> password = dialogs_->AskPassword(fileName, clients);
  if (!password) featureHost_->Session().PasswordCancelled();
  return password;
}

bool TFrmFiscora2003Main::AskInstallUpdate() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  return dialogs_->AskOkCancel(kInstallQuestion);
}

bool TFrmFiscora2003Main::AgreeToClose() { return closeQuestions_->Agree(); }

void TFrmFiscora2003Main::PostClose() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

std::int64_t TFrmFiscora2003Main::Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) {
  if (!messages_) return 0;
  RequestIdleUpdate();
  try {
    return messages_->Perform(message, static_cast<std::intptr_t>(wParam), static_cast<std::intptr_t>(lParam))
        .value_or(0);
  } catch (const std::exception& e) {
    ShowError(ExceptionText(e));
    return 0;
  }
}

void TFrmFiscora2003Main::closeEvent(QCloseEvent* event) {
  if (!closeQuestions_->MayClose()) {
    event->ignore();
    // Files taken before the close began open now that the window stays.
    featureHost_->Session().OpenHandedOverLater();
    return;
  }
  featureHost_->Session().ForgetHandedOver();  // the instance that took them is ending
  settings_->WriteAtClose();
  features_->Close();
  QMainWindow::closeEvent(event);
}

bool TFrmFiscora2003Main::event(QEvent* event) {
  if (event->type() != TPostedMessage::EventType()) return QMainWindow::event(event);
  ::RunGuarded(
      [&] {
        // The start message, else a message posted to the window (the
        // schedule page's Esc and "Close Form").
        if (static_cast<TPostedMessage*>(event)->Message() == msg::kStart) StartMessage();
        else messagebus::DeliverPosted(event, *this);
      },
      ErrorShower());
  return true;
}

// The start message: the menus are built, then the return the module
// saved automatically, else the one named on the command line, is opened;
// the features start last.
void TFrmFiscora2003Main::StartMessage() {
  // The menus' settings are read with one look at the settings file;
  // what they write is written before the return opens.
  std::optional<TRegistryBatch> settingsBatch(std::in_place);
  ShowHiveDamageNotices();
  BuildMenus();
  featureHost_->JoinInterviewPages();
  BuildHelpMenu();
  TReturnSession& session = featureHost_->Session();
  const std::string recovery = session.TakeAutoSaveName();
  // A recovery copy that is gone (its return was saved since) is no reason
  // to leave the command line's return unopened.
  std::string file = QFileInfo(Utf8Text(recovery)).isFile() ? recovery : std::string();
  // Written, the settings as the menus read them (the recent files) are
  // the ones the keeper compares with: reading them was no change.
  ::RunGuarded(
      [&] {
        settingsBatch->Commit();
        settings_->Written();
      },
      ErrorShower());
  settingsBatch.reset();
  if (file.empty()) {
    const std::string argument = FirstFileArgument(arguments_);
    if (!argument.empty()) file = LongPathName(argument);
  }
  startFile_ = file;
  if (session.OpenAtStart(file, recovery)) RefreshCaption();
  // After the return: behind an open one the page lists its files when it
  // shows (a page not built yet when it is built).
  startPage_->ShowKnownReturns();
  // The features start over the window with its return (help's tip of the day).
  features_->Start();
  // The commands' state for the window with its return, before the window
  // first paints: the layout's tool bar and commands show as they stay.
  IdleUpdate();
  // The layouts that the return, its guide page and the commands asked for
  // are done now, up to the window's own: the window's expose may come before
  // the events posted, and its first paint shows the screen laid out, with no
  // request left to lay it out (and paint it) again.
  LayOutPendingRequests();
}

void TFrmFiscora2003Main::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Files dropped from the file manager; Shift brings a file forward.
void TFrmFiscora2003Main::dropEvent(QDropEvent* event) {
  TDrop drop;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) drop.Files.push_back(url.toLocalFile().toStdU16String());
  drop.Shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  drop.OnWindow = true;
  event->acceptProposedAction();
  RunGuarded([&] { TakeDroppedFiles(drop, *commands_, *services_.Get()); });
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

std::int64_t TFrmFiscora2003Main::WMCopyData(const ipc::Frame& frame) {
  try {
    if (QCoreApplication::closingDown()) return 0;
    if (frame.id == ids::kMsgMayInstall) return Perform(frame.id, frame.wParam, 0);
    if (frame.id != ids::kCopyDataOpenFile) return 0;
    return featureHost_->Session().TakeHandedOver(frame.bytes);
  } catch (const std::exception& e) {
    ShowError(ExceptionText(e));
    return 0;
  }
}

void TFrmFiscora2003Main::ShowAsPlaced() { settings_->ShowAsPlaced(); }

// For a file a second start hands over.
void TFrmFiscora2003Main::BringToFront() {
  if (isMinimized()) {
    showNormal();
  } else {
    raise();
    activateWindow();
  }
}

// Settings hives repaired so far (the module's registration may have
// written one): the user hears once where the damaged file was kept.
void TFrmFiscora2003Main::ShowHiveDamageNotices() {
  for (const platform::HiveDamageNotice& notice : platform::TakeHiveDamageNotices()) {
    ShowMessageBox(QMessageBox::Warning, ScreenText(notice.Message()));
  }
}

TShowError TFrmFiscora2003Main::ErrorShower() {
  return [this](const QString& text) { ShowError(text); };
}

const std::string& TFrmFiscora2003Main::HandedOverFile() const { return featureHost_->Session().HandedOverFile(); }

const com::ComPtr<IKBFile>& TFrmFiscora2003Main::File() const { return commands_->OpenFile(); }

TReturnCommands& TFrmFiscora2003Main::Commands() { return *commands_; }

QTabWidget& TFrmFiscora2003Main::FormTabControl() { return *pgcForms_; }

// Shown without blocking: the window goes on with its start and keeps
// answering other instances while the box is up.
void TFrmFiscora2003Main::ShowError(const QString& text) { ShowMessageBox(QMessageBox::Critical, text); }

void TFrmFiscora2003Main::ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  auto* box = new QMessageBox(icon, ScreenText(ids::kProductName), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

IKBServices& TFrmFiscora2003Main::Services() { return *services_.Get(); }
bool TFrmFiscora2003Main::Closing() const { return closeQuestions_ && closeQuestions_->Closing(); }
bool TFrmFiscora2003Main::IdleUpdatePending() const { return states_ && states_->Pending(); }
const TIdleCommands& TFrmFiscora2003Main::CommandStates() const { return states_->States(); }
void TFrmFiscora2003Main::SetDialogs(std::unique_ptr<IShellDialogs> dialogs) { dialogs_ = std::move(dialogs); }
