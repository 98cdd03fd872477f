// The main window as the feature folders see it: their commands go into the
// File and Form menus, their panes into the layouts when first shown, and
// the window's other parts reach the output features and help through their
// entries. The window knows none of the features' classes.
#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QSplitter>
#include <QTabWidget>

#include "app/fields/qt/fieldcommands.h"
#include "app/host/auditwindow.h"
#include "app/host/finishcommands.h"
#include "app/host/openreturn.h"
#include "app/host/programservices.h"
#include "app/shell/qt/browsertabview.h"
#include "app/shell/qt/program/mainwindow.h"
#include "base/regini.h"
#include "framework/module/ikbfile.h"

class TWindowFeatureHost : public IFeatureHost,
                           public IOpenReturn,
                           public IProgramServices,
                           public IHelpHost,
                           public IAuditWindow {
 public:
  explicit TWindowFeatureHost(TFrmFiscora2003Main& window) : window_(window) {}

  // IFeatureHost
  QWidget& Window() override { return window_; }
  QAction& AddCommand(TFeatureCommand command) override { return window_.Features().Add(std::move(command)); }
  QAction* Command(const std::string& name) override { return window_.Features().Find(name); }
  bool RunCommand(const std::string& name, const TCommandCall& call) override {
    return window_.Features().Run(name, call);
  }
  void RunGuarded(const std::function<void()>& step) override { window_.RunGuarded(step); }
  void AddPane(const std::string& name, TPaneFactory factory) override {
    window_.Features().AddPane(name, std::move(factory));
  }
  void Keep(std::unique_ptr<IFeature> feature) override { window_.Features().Keep(std::move(feature)); }
  void SetSchedulePages(TSchedulePageMaker maker) override { window_.TabHost().SchedulePages = std::move(maker); }
  TFeatureServices& Offered() override { return window_.Features().Services(); }
  IOpenReturn& Return() override { return *this; }
  IProgramServices& Program() override { return *this; }
  IHelpHost* HelpHost() override { return this; }
  IAuditWindow* AuditWindow() override { return this; }
  // The interview's window is there once its pane is placed.
  IInterviewWindow* InterviewWindow() override { return window_.InterviewWindow(); }

  // IOpenReturn
  IKBFile* OpenFile() override { return window_.OpenFile(); }
  IKBClient* CurrentClient() override { return window_.CurrentClient(); }
  bool CommitField() override { return window_.CommitEdit(); }
  std::optional<TPagePosition> FrontViewPosition() override {
    IFormTabView* view = window_.Tabs().FrontView();
    if (view == nullptr) return std::nullopt;
    return view->GetPosition();
  }

  // IProgramServices
  bool ConfirmUpdateBeforeOutput() override { return window_.ConfirmUpdateBeforeOutput(); }
  bool UpdateReminderDue() override { return window_.UpdateReminderDue(); }
  void ShowHelp(int context) override { window_.ShowHelp(context); }

  std::vector<TFeatureModule> DialogModules() override {
    TFiscoraModuleManager& manager = window_.Manager();
    const com::ComPtr<IKBModule> current = manager.GetCurrentModule(kModulePurposeDialogs);
    std::vector<TFeatureModule> modules;
    const TKBSortedModuleList& order = manager.DisplayOrder();
    for (int i = 0; i < order.Count(); ++i) {
      const TKBModuleRecord& record = *order.At(i);
      modules.push_back({record.Module, record.SmallImageIndex,
                         manager.IsDefaultModule(kModulePurposeDialogs, record.Module.Get()),
                         record.Module.Get() == current.Get()});
    }
    return modules;
  }
  std::vector<QPixmap> ModuleImages() override {
    const auto& images = window_.ModuleImages().Images();
    return std::vector<QPixmap>(images.begin(), images.end());
  }
  void SetDialogModule(const com::ComPtr<IKBModule>& module) override {
    window_.Manager().SetCurrentModule(kModulePurposeDialogs, module);
  }
  std::string ProgramFolder() override { return window_.ProgramFolder(); }
  std::string ProgramSetting(const std::string& section, const std::string& name,
                             const std::string& fallback) override {
    std::string value = fallback;
    window_.WithProgramSettings([&](TRegIniFile& settings) { value = settings.ReadString(section, name, fallback); });
    return value;
  }

  // IHelpHost
  void SetHelpEntries(IHelpEntries* entries) override { window_.SetHelpEntries(entries); }
  IKBServices& Services() override { return window_.Services(); }
  void EnterAdditionalInformation() override { ::EnterAdditionalInformation(&window_, window_.ActiveViewer()); }

  // IAuditWindow
  void SetAuditEntries(IAuditEntries* entries) override { window_.SetAuditEntries(entries); }
  QWidget* AuditorPane() override { return window_.AuditorPane(); }
  void RecordAuditorShown(bool visible) override {
    if (TInterviewHost* interview = window_.Interview()) interview->Layouts().AuditorShown(visible);
  }
  bool InterviewPagesShown() override {
    TInterviewHost* interview = window_.Interview();
    return interview != nullptr && interview->PageControl().isVisibleTo(&window_);
  }
  bool FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) override {
    return window_.TabHost().FollowLink(link, copy, row);
  }
  THTMLBrowser* FrontFormBrowser() override {
    auto* view = dynamic_cast<TBrowserTabView*>(window_.Tabs().FrontView());
    return view != nullptr ? &view->Browser() : nullptr;
  }
  IKBViewer* FrontViewer() override { return window_.ActiveViewer(); }
  void FocusFrontView() override {
    if (IFormTabView* view = window_.Tabs().FrontView()) view->Focus();
  }
  void ShowFinishPage() override { window_.Interview()->ShowInterviewPage(TInterviewPage::Finish); }

 private:
  TFrmFiscora2003Main& window_;
};

// The tool bar is there before the settings are read; the menus and the
// tool bar's buttons come with the start message, once the features have
// added their commands.
void TFrmFiscora2003Main::CreateCommandBar() {
  const auto guard = [this](const std::function<void()>& run) { RunGuarded(run); };
  features_ = std::make_unique<TFeatureRegistry>(*this, guard);
  bar_ = std::make_unique<TCommandBar>(*this, *features_, guard);
}

void TFrmFiscora2003Main::RegisterFeatures(const std::vector<TFeatureRegistration>& features) {
  featureHost_ = std::make_unique<TWindowFeatureHost>(*this);
  for (const TFeatureRegistration& registration : features) registration(*featureHost_);
  tabHost_->OnPrintForm = [this] {
    if (QAction* print = features_->Find(kFormPrintCommand)) print->trigger();
  };
  tabHost_->OnHelpLink = [this](const TXRefAndFlags& link) { return FollowHelpLink(link); };
  tabHost_->OnHyperText = [this](const std::string& text) { FollowHyperText(text); };
}

bool TFrmFiscora2003Main::FollowHelpLink(const TXRefAndFlags& link) {
  return helpEntries_ != nullptr && helpEntries_->FollowHelpLink(link);
}

bool TFrmFiscora2003Main::ConfirmUpdateBeforeOutput() {
  return helpEntries_ == nullptr || helpEntries_->ConfirmUpdateBeforeOutput();
}

bool TFrmFiscora2003Main::UpdateReminderDue() { return helpEntries_ != nullptr && helpEntries_->UpdateReminderDue(); }

void TFrmFiscora2003Main::ShowHelp(int context) {
  if (helpEntries_ != nullptr) helpEntries_->ShowHelp(context);
}

IKBFile* TFrmFiscora2003Main::OpenFile() { return commands_ ? commands_->OpenFile().Get() : nullptr; }

IKBClient* TFrmFiscora2003Main::CurrentClient() { return commands_ ? commands_->CurrentClient() : nullptr; }

void TFrmFiscora2003Main::FollowHyperText(const std::string& text) {
  if (helpEntries_ != nullptr) helpEntries_->FollowHyperText(text);
}

void TFrmFiscora2003Main::ShowHelpContents() {
  if (helpEntries_ != nullptr) helpEntries_->ShowContents();
}

// The position in front with the schedule view flag inverted, in a tab of
// its own (or the one that shows it already).
void TFrmFiscora2003Main::SwitchFormView() {
  IFormTabView* front = tabs_->FrontView();
  if (front == nullptr) return;
  front->LeaveField();
  TPagePosition position = front->GetPosition();
  position.ViewFlags ^= kScheduleViewFlag;
  tabs_->OpenForm(position, kOpenAtEnd | kOpenToFront | kOpenFocus);
}

void TFrmFiscora2003Main::FeaturesFollowReturn(TReturnChange change) {
  if (features_) features_->ReturnChanged(change);
}

// Built under the interview's page control the first time it is asked for.
QWidget* TFrmFiscora2003Main::InterviewPagePane(const char* name, void (TInterviewHost::*place)(QWidget*)) {
  if (!features_ || !features_->HasPane(name)) return nullptr;
  const bool built = features_->PaneBuilt(name);
  QWidget* page = features_->Pane(name, interview_->PageControl());
  if (page != nullptr && !built) {
    (interview_->*place)(page);
    page->show();
  }
  return page;
}

QWidget* TFrmFiscora2003Main::FinishPage() { return InterviewPagePane(kFinishPane, &TInterviewHost::SetFinishPane); }
QWidget* TFrmFiscora2003Main::CheckPage() { return InterviewPagePane(kCheckPane, &TInterviewHost::SetCheckPane); }

// Below the form tabs, its height kept as the user drags it.
QWidget* TFrmFiscora2003Main::AuditorPane() {
  if (!features_ || !features_->HasPane(kAuditorPane)) return nullptr;
  const bool built = features_->PaneBuilt(kAuditorPane);
  QWidget* pane = features_->Pane(kAuditorPane, *formsSplitter_);
  if (pane != nullptr && !built) {
    pane->hide();
    formsSplitter_->addWidget(pane);
    formsSplitter_->setCollapsible(formsSplitter_->indexOf(pane), false);
  }
  return pane;
}

bool TFrmFiscora2003Main::AuditorShown() const {
  QWidget* pane = features_ ? features_->BuiltPane(kAuditorPane) : nullptr;
  return pane != nullptr && pane->isVisible();
}

// Another program asks for a form printed.
void TFrmFiscora2003Main::PrintForm(const TPagePosition& position, std::uint8_t fieldCodeOption) {
  features_->Run(kPrintAskedFormCommand, TCommandCall{position, fieldCodeOption});
}

void TFrmFiscora2003Main::ReturnRecalculated() { FeaturesFollowReturn(TReturnChange::Recalculated); }
