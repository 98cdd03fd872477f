// The main window's feature host: what the features register goes into the
// window's feature registry; it hands them the return in front, the form in
// front (the window's one owner of it), the program's services, the
// window's places for the features' panes, and offers them as services the
// places for help, the audit and the interview pane, and the focused field;
// it owns the return session (the return opened at start, the files handed
// over) and keeps the entries the help and audit features hand it, through
// which the window's other parts and its interview pages reach them. It
// reads the window through the parts the window gives it, and names no
// feature's classes.
#pragma once

#include <memory>
#include <string>

#include "app/host/auditwindow.h"
#include "app/host/featurehost.h"
#include "app/host/focusedfield.h"
#include "app/host/helphost.h"
#include "app/host/interviewpane.h"
#include "app/host/openreturn.h"
#include "app/host/programservices.h"
#include "app/shell/layouts/qt/paneplaces.h"

class IKBViewer;
class IHostWindow;
class QMenu;
class TFeatureRegistry;
class TModuleManagerWithIcons;
class TFormTabs;
class TInterviewHost;
class TQtModuleImageList;
class TRegIniFile;
class TReturnCommands;
class TReturnSession;
class TShellTabHost;

// What the host reads of the main window. The return's commands are asked
// for at each use: the window lets them go before it goes itself.
struct TWindowParts {
  QWidget* Window = nullptr;
  TFeatureRegistry* Features = nullptr;
  TShellTabHost* TabHost = nullptr;
  TFormTabs* Tabs = nullptr;
  IFormInFront* FormInFront = nullptr;
  TModuleManagerWithIcons* Manager = nullptr;
  const TQtModuleImageList* ModuleImages = nullptr;
  IKBServices* Services = nullptr;
  TInterviewHost* Interview = nullptr;
  std::string ProgramFolder;
  TKBController* EntryController = nullptr;
  // What the host and its return session ask of the window.
  IHostWindow* HostWindow = nullptr;
};

class TWindowFeatureHost : public IFeatureHost,
                           public IOpenReturn,
                           public IProgramServices,
                           public IHelpHost,
                           public IAuditWindow,
                           public IFocusedField {
 public:
  explicit TWindowFeatureHost(TWindowParts parts);
  ~TWindowFeatureHost() override;

  // The places the window keeps for the features' panes, by name.
  TPanePlaces& Places() { return places_; }
  // The return opened at start and the files second starts hand over.
  TReturnSession& Session() const { return *session_; }
  // The interview pane a feature registered goes on the interview's
  // "Prepare" page, its browser takes the viewers' pop-up, and the host
  // offers it the window and joins it.
  void PlaceInterviewPane(QMenu& viewerPopup);

  // The help feature's entries as the window's pages and the interview
  // reach them; without help they do nothing (a link: False).
  bool FollowHelpLink(const TXRefAndFlags& link);
  void FollowHyperText(const std::string& text);
  void ShowHelpContents();
  // The interview's "Check" and "Finish" pages build their panes the first
  // time they come forward, and the audit's walk on the "Check" page shows
  // its current message each time it does. Once, when the features have
  // registered their panes.
  void JoinInterviewPages();
  // A layout or the interview's pages show or hide the auditor; nothing
  // without an audit feature.
  void ShowAuditor(bool visible);
  // Whether the auditor's pane shows.
  bool AuditorShown() const;

  // IFeatureHost
  QWidget& Window() override { return *parts_.Window; }
  QAction& AddCommand(TFeatureCommand command) override;
  QAction* Command(const std::string& name) override;
  bool RunCommand(const std::string& name) override;
  void RunGuarded(const std::function<void()>& step) override;
  void AddPane(const std::string& name, TPaneFactory factory) override;
  void Keep(std::unique_ptr<IFeature> feature) override;
  void SetSchedulePages(TSchedulePageMaker maker) override;
  TFeatureServices& Offered() override;
  IOpenReturn& Return() override { return *this; }
  IProgramServices& Program() override { return *this; }
  IFormInFront& FormInFront() override { return *parts_.FormInFront; }

  // IOpenReturn
  IKBFile* OpenFile() override;
  IKBClient* CurrentClient() override;
  bool CommitField() override;

  // IProgramServices
  bool ConfirmUpdateBeforeOutput() override;
  bool UpdateReminderDue() override;
  void ShowHelp(int context) override;
  std::vector<TFeatureModule> DialogModules() override;
  std::vector<QPixmap> ModuleImages() override;
  void SetDialogModule(const com::ComPtr<IKBModule>& module) override;
  std::string ProgramFolder() override { return parts_.ProgramFolder; }
  std::string ProgramSetting(const std::string& section, const std::string& name, const std::string& fallback) override;

  // IHelpHost
  void SetHelpEntries(IHelpEntries* entries) override { help_ = entries; }
  IKBServices& Services() override { return *parts_.Services; }
  void EnterAdditionalInformation() override;

  // IAuditWindow
  void SetAuditEntries(IAuditEntries* entries) override { audit_ = entries; }
  QWidget* AuditorPane() override { return places_.Pane(kAuditorPane); }
  void RecordAuditorShown(bool visible) override;
  bool InterviewPagesShown() override;
  bool FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) override;
  void ShowFinishPage() override;

  // IFocusedField
  IKBViewer* FocusedViewer() override;

 private:
  TWindowParts parts_;
  TPanePlaces places_;
  // What the help and audit features hand the host; null when they go.
  IHelpEntries* help_ = nullptr;
  IAuditEntries* audit_ = nullptr;
  // The window as the interview pane sees it, once the pane is placed.
  class TInterviewSide;
  std::unique_ptr<TInterviewSide> interview_;
  // Goes first: the files it waits to open go with it.
  std::unique_ptr<TReturnSession> session_;
};
