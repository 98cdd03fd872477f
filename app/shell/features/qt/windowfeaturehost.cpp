/*
 * Carries the features' requests to the window's parts, and the window's requests for help and
 * audit to the entries those features hand over. Commands, panes, kept features and services go to
 * the registry in parts_.Features; questions about the return go to the host window's return
 * commands. The pointers help_ and audit_ stay null until a feature sets them, and calls through
 * them test for that first. TInterviewSide answers the interview pane from the same parts.
 * PlaceInterviewPane and JoinInterviewPages look panes up by name, so the features must have
 * registered theirs before.
 */
#include "app/shell/features/qt/windowfeaturehost.h"

#include <QPixmap>
#include <QTabWidget>

#include "app/host/editcommands.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/formtabhost.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/modules/qt/moduleimages.h"
#include "app/shell/returns/qt/returnsession.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/window/qt/hostwindow.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "base/regini.h"
#include "framework/module/ikbfile.h"

// The window as the interview pane sees it.
class TWindowFeatureHost::TInterviewSide : public IInterviewWindow {
 public:
  // Refers to the host's own parts_ rather than a copy, so it must not outlive the host, which
  // owns it through interview_.
  explicit TInterviewSide(TWindowFeatureHost& host) : host_(host), parts_(host.parts_) {}

  TKBController& EntryController() override { return *parts_.EntryController; }
  bool OpenForm(const TPagePosition& position, std::int32_t flags) override {
    return parts_.Tabs->OpenForm(position, flags);
  }
  void FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) override {
    parts_.TabHost->FollowLink(link, copy, row);
  }
  void FollowHelpText(const std::string& text) override { host_.FollowHyperText(text); }
  void ShowHelpContents() override { host_.ShowHelpContents(); }
  void RefreshMonitors() override { parts_.HostWindow->RefreshMonitors(false); }
  void ShowCheckPage() override { parts_.Interview->ShowInterviewPage(TInterviewPage::Check); }
  bool RunReturnCommand(TReturnCommand command, IKBModule* module) override {
    TReturnCommands& commands = *parts_.HostWindow->ReturnCommands();
    switch (command) {
      case TReturnCommand::New: return commands.NewReturn(module);
      // The dialog has several results and the pane wants a bool: kOpenShown alone counts as
      // success.
      case TReturnCommand::Open: return commands.OpenReturnDialog(module) == kOpenShown;
      case TReturnCommand::BringForward: return commands.BringForwardDialog(module);
      case TReturnCommand::Import: return commands.ImportIntoReturn();
      case TReturnCommand::Save: return commands.SaveReturn(false);
      case TReturnCommand::OtherClient: return commands.ShowSpouse();
    }
    // Reached for a value with no case above; nothing has been run then.
    return false;
  }
  QMenu& PrepareTabMenu() override { return parts_.Interview->PrepareTabMenu(); }
  void HelpGroupFolded(bool minimized) override { parts_.Interview->Layouts().InterviewHelpResized(minimized); }
  void GuidepostsResized(std::int32_t width) override { parts_.Interview->Layouts().GuidepostsResized(width); }

 private:
  TWindowFeatureHost& host_;
  TWindowParts& parts_;
};

// places_ and session_ are built from the member parts_, since the parameter has been moved from
// by then. This relies on parts_ being declared first in the class. The offers stand in the body,
// so the object handed out already has its places and session.
TWindowFeatureHost::TWindowFeatureHost(TWindowParts parts)
    : parts_(std::move(parts)),
      places_(*parts_.Features),
      session_(std::make_unique<TReturnSession>(*parts_.HostWindow)) {
  Offer<IHelpHost>(this);
  Offer<IAuditWindow>(this);
  Offer<IFocusedField>(this);
}

// The window's feature registry, which keeps the services, goes before it.
TWindowFeatureHost::~TWindowFeatureHost() = default;

void TWindowFeatureHost::RunGuarded(const std::function<void()>& step) { parts_.HostWindow->RunGuarded(step); }
bool TWindowFeatureHost::CommitField() { return parts_.HostWindow->CommitEdit(); }
IKBViewer* TWindowFeatureHost::FocusedViewer() { return parts_.HostWindow->FocusedViewer(); }

void TWindowFeatureHost::PlaceInterviewPane(QMenu& viewerPopup) {
  // The cast gives null both when there is no such pane and when the widget built does not
  // implement IInterviewPane; either way the interview is left as it was.
  auto* pane = dynamic_cast<IInterviewPane*>(places_.Pane(kInterviewPane));
  if (pane == nullptr) return;
  parts_.Interview->SetPane(*pane);
  pane->Browser().SetPopupMenu(&viewerPopup);
  // The window's side is made and offered before Join, so a pane that looks for IInterviewWindow
  // while joining finds it. The service is a plain pointer; interview_ keeps the object behind it
  // alive.
  interview_ = std::make_unique<TInterviewSide>(*this);
  Offer<IInterviewWindow>(interview_.get());
  pane->Join();
}

QAction& TWindowFeatureHost::AddCommand(TFeatureCommand command) { return parts_.Features->Add(std::move(command)); }

QAction* TWindowFeatureHost::Command(const std::string& name) { return parts_.Features->Find(name); }

bool TWindowFeatureHost::RunCommand(const std::string& name) { return parts_.Features->Run(name); }

void TWindowFeatureHost::AddPane(const std::string& name, TPaneFactory factory) {
  parts_.Features->AddPane(name, std::move(factory));
}

void TWindowFeatureHost::Keep(std::unique_ptr<IFeature> feature) { parts_.Features->Keep(std::move(feature)); }

void TWindowFeatureHost::SetSchedulePages(TSchedulePageMaker maker) {
  parts_.TabHost->SchedulePages = std::move(maker);
}

TFeatureServices& TWindowFeatureHost::Offered() { return parts_.Features->Services(); }

bool TWindowFeatureHost::FollowHelpLink(const TXRefAndFlags& link) {
  return help_ != nullptr && help_->FollowHelpLink(link);
}

void TWindowFeatureHost::FollowHyperText(const std::string& text) {
  if (help_ != nullptr) help_->FollowHyperText(text);
}

void TWindowFeatureHost::ShowHelpContents() {
  if (help_ != nullptr) help_->ShowContents();
}

// Null when none is open, also while the window goes.
IKBFile* TWindowFeatureHost::OpenFile() {
  TReturnCommands* commands = parts_.HostWindow->ReturnCommands();
  return commands != nullptr ? commands->OpenFile().Get() : nullptr;
}

IKBClient* TWindowFeatureHost::CurrentClient() {
  // As in OpenFile, the return commands may already be gone while the window closes, so they are
  // fetched and tested at each call.
  TReturnCommands* commands = parts_.HostWindow->ReturnCommands();
  return commands != nullptr ? commands->CurrentClient() : nullptr;
}

// Without a help feature there is no update program to remind of and no
// help to show.
bool TWindowFeatureHost::ConfirmUpdateBeforeOutput() { return help_ == nullptr || help_->ConfirmUpdateBeforeOutput(); }

// Without help the answer is False where ConfirmUpdateBeforeOutput gives True: in both cases no
// reminder holds up the output.
bool TWindowFeatureHost::UpdateReminderDue() { return help_ != nullptr && help_->UpdateReminderDue(); }

void TWindowFeatureHost::ShowHelp(int context) {
  if (help_ != nullptr) help_->ShowHelp(context);
}

std::vector<TFeatureModule> TWindowFeatureHost::DialogModules() {
  TModuleManagerWithIcons& manager = *parts_.Manager;
  // Held in a ComPtr through the loop, so the module that the records are compared with stays
  // alive.
  const com::ComPtr<IKBModule> current = manager.GetCurrentModule(kModulePurposeDialogs);
  std::vector<TFeatureModule> modules;
  const TKBSortedModuleList& order = manager.DisplayOrder();
  for (int i = 0; i < order.Count(); ++i) {
    const TKBModuleRecord& record = *order.At(i);
    // The last flag marks the current module by comparing interface pointers, so it is the same
    // object that counts, not an equal name.
    modules.push_back({record.Module, record.SmallImageIndex,
                       manager.IsDefaultModule(kModulePurposeDialogs, record.Module.Get()),
                       record.Module.Get() == current.Get()});
  }
  return modules;
}

std::vector<QPixmap> TWindowFeatureHost::ModuleImages() {
  const auto& images = parts_.ModuleImages->Images();
  // Copies of a QPixmap share their data until one is changed, so this vector is cheap and does
  // not depend on the list afterwards.
  return std::vector<QPixmap>(images.begin(), images.end());
}

void TWindowFeatureHost::SetDialogModule(const com::ComPtr<IKBModule>& module) {
  parts_.Manager->SetCurrentModule(kModulePurposeDialogs, module);
}

std::string TWindowFeatureHost::ProgramSetting(const std::string& section, const std::string& name,
                                               const std::string& fallback) {
  // Starts as the fallback, so the caller gets that even if the window does not run the step;
  // ReadString gets it too, for a setting that is absent.
  std::string value = fallback;
  parts_.HostWindow->WithProgramSettings(
      [&](TRegIniFile& settings) { value = settings.ReadString(section, name, fallback); });
  return value;
}

// The field dialogs' command, when they are there.
void TWindowFeatureHost::EnterAdditionalInformation() {
  // Tested first because running a name nobody added makes the registry's guard show a refusal;
  // without the field dialogs this should do nothing.
  if (Command(kEditAdditionalInfoCommand) != nullptr) RunCommand(kEditAdditionalInfoCommand);
}

void TWindowFeatureHost::RecordAuditorShown(bool visible) {
  if (parts_.Interview != nullptr) parts_.Interview->Layouts().AuditorShown(visible);
}

bool TWindowFeatureHost::InterviewPagesShown() {
  // isVisibleTo asks whether the pages would show if the window did, so a window that is itself
  // hidden does not make this False.
  return parts_.Interview != nullptr && parts_.Interview->PageControl().isVisibleTo(parts_.Window);
}

bool TWindowFeatureHost::FollowLink(const TXRefAndFlags& link, std::int16_t copy, std::int16_t row) {
  return parts_.TabHost->FollowLink(link, copy, row);
}

void TWindowFeatureHost::JoinInterviewPages() {
  TInterviewHost& interview = *parts_.Interview;
  // With the window as context, Qt drops the connection when the window goes. Until then the
  // lambda uses this host and the interview host, so both must still exist whenever the page
  // changes.
  QObject::connect(&interview.PageControl(), &QTabWidget::currentChanged, parts_.Window, [this, &interview] {
    if (interview.PageInFront() == TInterviewPage::Check)
      parts_.HostWindow->RunGuarded([this] {
        // The pane is asked for before audit_ is read, so entries set while the pane is being
        // built are already seen. The step runs through the guard because an exception must not
        // escape into Qt's signal handling.
        if (places_.Pane(kCheckPane) != nullptr && audit_ != nullptr) audit_->CheckPageShown();
      });
    if (interview.PageInFront() == TInterviewPage::Finish)
      parts_.HostWindow->RunGuarded([this] { places_.Pane(kFinishPane); });
  });
  // The signal comes only for later changes, so a page already in front when connecting has its
  // pane built here.
  if (interview.PageInFront() == TInterviewPage::Check) places_.Pane(kCheckPane);
  if (interview.PageInFront() == TInterviewPage::Finish) places_.Pane(kFinishPane);
}

void TWindowFeatureHost::ShowAuditor(bool visible) {
  if (audit_ != nullptr) audit_->ShowAuditor(visible);
}

bool TWindowFeatureHost::AuditorShown() const {
  // Asks for the built pane, not Pane, so that a mere question does not create the auditor.
  QWidget* pane = places_.Built(kAuditorPane);
  return pane != nullptr && pane->isVisible();
}

void TWindowFeatureHost::ShowFinishPage() { parts_.Interview->ShowInterviewPage(TInterviewPage::Finish); }
