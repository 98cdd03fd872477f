// The main window of the program. It listens on the channel of its window
// class, so that a second start of the program (and the update program)
// can reach it, and takes the start message the main block posts it.
#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/events/qt/handlerguard.h"
#include "app/lib/events/qt/messagebus.h"
#include "app/shell/commands/windowmessages.h"
#include "app/shell/modules/liveobjects.h"
#include "app/shell/returns/returnwindow.h"
#include "app/shell/window/qt/hostwindow.h"
#include "app/viewer/view/kbviewer.h"
#include "platform/com/comptr.h"

class IKBClient;
class IKBFile;
class IKBServices;
class IShellDialogs;
class QAction;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QSplitter;
class QTabWidget;
class TCommandBar;
class TCloseQuestions;
class TCommandStates;
class TFeatureRegistry;
class TModuleManagerWithIcons;
class TFormLinkMenus;
class TFormInFront;
class TFormTabs;
class THTMLBrowser;
class THTMLData;
class TExtPageControl;
class TInterviewHost;
class TKBController;
class TKBFiscoraServices;
class TMRUList;
class TMonitorBar;
class TNavigatorController;
class TNavigatorPanel;
class TNavigatorTasks;
class TPanePlace;
class TPanePlaces;
class TQtModuleImageList;
class TRegIniFile;
class TReturnCommands;
class TReturnEvents;
class TWindowSettings;
class TShellTabHost;
class TStartPagePlace;
class TStartPageView;
class TStatusMonitors;
class TViewerPopup;
class TWindowFeatureHost;
struct TCommandContext;
struct TFeatureCommand;
struct TFeatureRegistration;
struct TFollowedForm;
struct TIdleCommands;
enum class TMainCommand : std::uint8_t;
enum class TNavigatorTask : std::uint8_t;
enum class TPopupItem : std::uint8_t;
enum class TReturnChange;
namespace ipc {
class ChannelServer;
struct Frame;
}  // namespace ipc

// Message the main block posts the window once it exists.

class TFrmFiscora2003Main : public QMainWindow,
                            public TMessageForm,
                            private IReturnWindow,
                            private IWindowPanes,
                            private IHostWindow {
 public:
  // arguments: the command line without the program name.
  // programFolder: where the modules are loaded from; empty for the folder
  // of the running program (a test names the build's program folder).
  // features: the feature folders' registrations, each called once on the
  // window's feature host as the window is made (the program's are
  // ProgramFeatures(), features.h).
  // awaitFonts: called once as the window is made, after its modules are
  // loaded and before its first font is looked up (the main block waits
  // there for the fonts read beside the start).
  TFrmFiscora2003Main(std::vector<std::string> arguments, QWidget* parent, std::string programFolder,
                      std::vector<TFeatureRegistration> features, const std::function<void()>& awaitFonts = {});
  ~TFrmFiscora2003Main() override;

  // Shows the window, built, in one go: in its stored placement, or
  // maximised on a first start (none stored). The window is made hidden.
  void ShowAsPlaced();

  // The answer to a frame of the channel: a file name from a second start
  // (copy-data 780330), 1 when taken, 0 when ignored; or the update
  // program's question whether it may install (message 0x2445).
  std::int64_t WMCopyData(const ipc::Frame& frame);

  // The last file name a second start handed over (switches excluded).
  const std::string& HandedOverFile() const;
  // The file the start message found on the command line; empty for none.
  const std::string& StartFile() const { return startFile_; }
  // The failure text of the module load, empty when the module loaded.
  const std::string& ModuleLoadError() const { return moduleLoadError_; }
  TModuleManagerWithIcons& Manager() { return *manager_; }
  // The host services handed to the modules.
  IKBServices& Services();
  // The return open in the window; nil when none.
  const com::ComPtr<IKBFile>& File() const;
  TReturnCommands& Commands();
  TFormTabs& Tabs() { return *tabs_; }
  // The form in front of the tabs: the one owner that answers for it.
  IFormInFront& FormInFront() override;
  QTabWidget& FormTabControl();
  // The navigator, its tree up to date also while the layout hides it.
  TNavigatorPanel& Navigator();
  // The start page, built when first asked for (or when it first shows).
  TStartPageView& StartPage();
  TStatusMonitors& StatusMonitors();
  TNavigatorTasks& TaskList();
  // The commands' states as the last idle update set them.
  const TIdleCommands& CommandStates() const;
  // True while an idle update is asked for and has not run yet.
  bool IdleUpdatePending() const;
  // The questions and file choosers; a test puts its own in place.
  void SetDialogs(std::unique_ptr<IShellDialogs> dialogs);

  // The main window's messages (a message it leaves alone answers 0).
  std::int64_t Perform(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) override;

  // ---- The feature folders' commands and panes (mainwindowfeatures.cpp) ----
  // What the features registered.
  TFeatureRegistry& Features() { return *features_; }
  // The interview's "Finish" and "Check" pages' panes, built the first time
  // they are asked for; null when no feature registered them.
  QWidget* FinishPage();
  QWidget* CheckPage();
  // The About box, for the Help menu's "About" command (mainwindowabout.cpp).
  void ShowAboutBox();
  // The interview control; null before it is made.
  TInterviewHost* Interview() { return interview_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  // IWindowPanes: the status bar's monitors follow the focused field.
  void RefreshMonitors(bool highlight) override;

 protected:
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Runs the termination checks, then saves the modules' settings.
  void closeEvent(QCloseEvent* event) override;

 private:
  // ---- What the window's feature host and the interview pane's window ask
  // of it (mainwindowfeatures.cpp, mainwindowinterview.cpp) ----
  // Runs a command; its failure is shown and leaves the window as it is.
  void RunGuarded(const std::function<void()>& command) override;
  // IReturnWindow: the field being edited is committed; False when it may not be.
  bool CommitEdit() override;
  // The interview pane's viewer while it has the focus, else the form in
  // front's.
  IKBViewer* FocusedViewer() override;
  // FocusedViewer for what only reads or ends the viewer's state (the
  // commands' states, the monitors, an edit to commit): a forms viewer not
  // built yet has no focused field or edit, and is left unbuilt (null).
  IKBViewer* BuiltFocusedViewer() override;
  void WithProgramSettings(const std::function<void(TRegIniFile&)>& step) override;
  TReturnCommands* ReturnCommands() override { return commands_.get(); }

  // The Help menu: the help feature's commands, then the About box.
  void BuildHelpMenu();

  void FormCreate(const std::vector<TFeatureRegistration>& features, const std::function<void()>& awaitFonts);
  void DeleteChildWindows();
  void CreateFormTabs();
  // The window's commands in the command table, and the menus built from it.
  void BuildMenus();
  static TFeatureCommand OwnCommand(const char* menu, const char* name, const char* caption, const QKeySequence& key,
                                    std::function<void()> run);
  QAction& AddWindowCommand(TFeatureCommand command, std::optional<TMainCommand> state);
  void AddFileCommands();
  void AddFormCommands();
  // The Edit menu: the commands the viewer in front carries out on its field.
  void AddEditCommands();
  void BuildRecentFiles(QAction* exit);
  void CreateOpenButton(QAction* open);
  void ClearFormInFront();
  // The form commands on links, back-tracking and deleting (mainwindowforms.cpp).
  void AddFormLinkCommands();
  // The module's shortcuts to its forms, on the Form menu with their keys
  // (mainwindowforms.cpp); a shortcut's form comes to the front.
  void AddModuleShortCuts();
  void OpenShortCutForm(std::int16_t formNo);
  // The command table and the menu and tool bars built from it.
  void CreateCommandBar();
  void DeleteFormInFront();
  // The row and review-mark commands on the focused field, the viewers' pop-up and the
  // Options menu (mainwindowedit.cpp).
  void AddRowCommands();
  void RunOnViewer(const std::function<void(IKBViewer&)>& operation);
  void CreateViewerPopup();
  THTMLBrowser* PopupBrowser();
  void RunPopupItem(TPopupItem item);
  void RunTask(TNavigatorTask item);
  void LoadModules();
  void NewReturn();
  void RefreshCaption() override;
  // IReturnWindow
  TSaveAnswer AskSave(const std::string& question) override;
  bool AskClose(const std::string& question) override;
  std::optional<TOpenChoice> ChooseFileToOpen(const TFileDialogSetup& setup) override;
  std::optional<std::u16string> ChooseFileToSave(const TFileDialogSetup& setup) override;
  std::u16string DocumentsFolder() override;
  void ReturnClosed() override;
  void ReturnShown(IKBFile& file) override;
  void ClientShown() override;
  // IWindowPanes
  void ReturnFileChanged() override;
  void ReturnRecalculated() override;
  void RefreshNavigator() override;
  void CreateNavigator();
  void CreateStartPage();
  // The start page, the caption, the guide, the navigator, the monitors and
  // the features, in that order, follow the return events.
  void FollowReturnEvents();
  // The open return's autosave copy, written when it is due.
  void CheckAutoSave();
  // Run when the event queue has emptied: the commands follow the focused
  // field (then the open return saves itself when due).
  void IdleUpdate();
  // The commands follow a message or a change of the tab in front at the
  // next idle update, as they follow the user's keys and clicks.
  void RequestIdleUpdate();
  TCommandState GetCommandState(std::uint8_t source);
  TCommandContext CommandContext();
  std::string DrillDownCaption(IKBViewer& viewer);
  void ApplyCommandStates();
  std::optional<std::string> AskPassword(const std::u16string& fileName, const std::string& clients) override;
  bool AskInstallUpdate() override;
  bool AgreeToClose() override;
  void PostClose() override;
  void RecentFileShown(const std::u16string& fileName) override;
  void RecentFileClosed(const std::u16string& fileName) override;
  void PrintForm(const TPagePosition& position, std::uint8_t fieldCodeOption) override;
  void StartMessage();
  // ISessionWindow
  void ShowError(const QString& text) override;
  bool RunningCommand() const override { return commandDepth_ > 0; }
  bool Closing() const override;
  void BringToFront() override;
  // ShowError as the free handler guard (::RunGuarded) takes it.
  TShowError ErrorShower();
  void ShowHiveDamageNotices();
  void ShowMessageBox(QMessageBox::Icon icon, const QString& text);
  // The interview control and its layouts (mainwindowinterview.cpp).
  void CreateInterviewPanel(QWidget* formsPanel);
  // The form in front as the interview follows it; none without a viewer.
  std::optional<TFollowedForm> FollowedForm();

  std::vector<std::string> arguments_;
  std::string programFolder_;
  std::unique_ptr<ipc::ChannelServer> channel_;
  // How many commands run (one inside another's question counts too).
  int commandDepth_ = 0;
  std::string startFile_;
  std::string moduleLoadError_;
  // Declared in the order they are needed: the modules report to the live
  // objects until the manager has released them, and the open return goes
  // before its module. The child windows holding a module go before any
  // member (DeleteChildWindows).
  TLiveObjects liveObjects_;
  // What changed of the return in front, which the window's parts and the
  // features follow (FollowReturnEvents).
  std::unique_ptr<TReturnEvents> returnEvents_;
  std::unique_ptr<TQtModuleImageList> managerImages_;
  std::unique_ptr<TQtModuleImageList> imlModule24x24HN_;
  std::unique_ptr<TQtModuleImageList> imlModule24x24HH_;
  std::unique_ptr<TQtModuleImageList> imlModule16x16HN_;
  std::unique_ptr<TModuleManagerWithIcons> manager_;
  com::ComPtr<TKBFiscoraServices> services_;
  std::unique_ptr<TKBController> controller_;
  TExtPageControl* pgcForms_ = nullptr;
  bool menusBuilt_ = false;
  // The navigator with its Tasks group, at the left of the form tabs.
  std::unique_ptr<TNavigatorController> navigator_;
  // The questions before the window closes, and whether it is closing.
  std::unique_ptr<TCloseQuestions> closeQuestions_;
  // The start page on the interview's "Start" page.
  std::unique_ptr<TStartPagePlace> startPage_;
  // The interview control, with the start page and the forms in it.
  TInterviewHost* interview_ = nullptr;
  // The status bar's monitors.
  std::unique_ptr<TMonitorBar> monitorBar_;
  // The commands' states, following the program at each idle update.
  std::unique_ptr<TCommandStates> states_;
  TMRUList* mruList1_ = nullptr;
  // The window's placement, tool bar and the settings a user changes,
  // written as they change.
  std::unique_ptr<TWindowSettings> settings_;
  // The tool bar's Back and Drill down buttons with their menus.
  std::unique_ptr<TFormLinkMenus> linkMenus_;
  std::unique_ptr<TViewerPopup> viewerPopup_;
  std::unique_ptr<IShellDialogs> dialogs_;
  std::unique_ptr<TShellTabHost> tabHost_;
  std::unique_ptr<TFormTabs> tabs_;
  std::unique_ptr<TFormInFront> formInFront_;
  // Holds the open return: it goes before the module that made it.
  std::unique_ptr<TReturnCommands> commands_;
  std::unique_ptr<TWindowMessages> messages_;

  // ---- The feature folders (mainwindowfeatures.cpp) ----
  void RegisterFeatures(const std::vector<TFeatureRegistration>& features);
  // The form in front in its other view: the schedule page or the form.
  void SwitchFormView();
  // Where the features' panes go in the window.
  void AddPanePlaces(TPanePlaces& places);
  std::unique_ptr<TWindowFeatureHost> featureHost_;
  std::unique_ptr<TFeatureRegistry> features_;
  // Goes before the command table it places.
  std::unique_ptr<TCommandBar> bar_;
};
