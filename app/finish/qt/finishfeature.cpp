/*
 * Joins the finish folder to the main window: it gives the host the File menu's filing and
 * properties commands and a builder for the Finish page. Commands and page clicks read the current
 * return from the host at the moment they run, so nothing here holds a client or file between
 * events. Data flows back to the page through RefreshFinishPage, which runs when the page is built
 * and again on a return change. RegisterCommands must come before the page is built, because the
 * page's button takes the action kept in fileByInternet_.
 */
#include "app/finish/qt/finishfeature.h"

#include <QAction>

#include "app/finish/filepropertiesmodel.h"
#include "app/finish/finishpage.h"
#include "app/finish/qt/dlgfileproperties.h"
#include "app/finish/qt/finishsheet.h"
#include "app/host/featurenames.h"
#include "app/host/finishcommands.h"
#include "app/host/menuhelp.h"
#include "app/host/openreturn.h"
#include "app/host/prefilewarning.h"
#include "app/host/printcommands.h"
#include "app/host/programservices.h"
#include "app/host/returnfiling.h"
#include "app/lib/text/qt/screentext.h"
#include "framework/header/clientinfo.h"
#include "framework/module/commandelements.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"

namespace {

// While the filing method is paper the command is disabled, and its hint and
// the tip of the Finish page's button say what enables it.
void ExplainFileByInternet(QAction& fileByInternet) {
  // Both setters emit QAction::changed themselves and so re-enter this lambda. That ends at once:
  // the texts depend only on the enabled state, and Qt emits nothing when a setter gets the value
  // already held.
  const auto explain = [&fileByInternet] {
    const QString disabledHint = ScreenText(kFileByInternetDisabledHint).arg(ScreenText(kInternetFilingCaption));
    const bool enabled = fileByInternet.isEnabled();
    fileByInternet.setStatusTip(enabled ? ScreenText(kFileByInternetHint) : disabledHint);
    // With an empty tool tip QAction falls back to one made from its caption, so the enabled
    // command still has a tip.
    fileByInternet.setToolTip(enabled ? QString() : disabledHint);
  };
  // The signal reports later changes only, hence the direct call that follows to set the texts for
  // the starting state.
  QObject::connect(&fileByInternet, &QAction::changed, &fileByInternet, explain);
  explain();
}

}  // namespace

TFinishFeature::TFinishFeature(IFeatureHost& host) : host_(host), commands_(*this) {}

TFinishFeature::~TFinishFeature() = default;

void TFinishFeature::RegisterCommands() {
  const auto add = [this](const char* name, const char* caption, const char* hint,
                          std::function<bool(const TFeatureState&)> enabled, std::function<void()> run,
                          std::int32_t help = 0) -> QAction& {
    // MenuCommand fills in the menu, name, caption and action; the remaining fields are set here
    // before the host takes the command over.
    TFeatureCommand command = MenuCommand(kFileMenu, name, caption, std::move(run));
    command.Hint = hint;
    command.Enabled = std::move(enabled);
    command.HelpContext = help;
    return host_.AddCommand(std::move(command));
  };
  QAction& fileByInternet = add(
      kFileByInternetCommand, "&File by internet...", kFileByInternetHint,
      [this](const TFeatureState&) {
        // No client in front disables the command, and the null test must come first because
        // FilingMethodOf takes a reference.
        IKBClient* client = host_.Return().CurrentClient();
        return client != nullptr && FilingMethodOf(*client) == kFilingMethodInternet;
      },
      [this] { commands_.FileByInternet(host_.Return().OpenFile()); }, kFileByInternetHelp);
  ExplainFileByInternet(fileByInternet);
  fileByInternet_ = &fileByInternet;
  // Enabling depends on the command state alone, so FileProperties checks for an open file itself.
  add(
      kFilePropertiesCommand, "P&roperties / security...", "Check file properities, password protect returns",
      [](const TFeatureState& state) { return state.Commands.Has(command_element::kProperties); },
      [this] { FileProperties(); });
  host_.AddPane(kFinishPane, [this](QWidget& parent) { return BuildFinishPage(parent); });
}

// The page's Print and File by internet buttons carry the commands.
QWidget* TFinishFeature::BuildFinishPage(QWidget& parent) {
  // The parent widget owns the sheet; sheet_ is a plain pointer to it and must be set before
  // RefreshFinishPage, which does nothing while it is null.
  sheet_ = new TFinishSheet(&parent);
  QAction* print = host_.Command(kFilePrintCommand);
  if (print == nullptr) {  // without printing the page's Print stays disabled
    print = new QAction(QStringLiteral("Print"), sheet_);
    print->setEnabled(false);
  }
  sheet_->SetActions(print, fileByInternet_);
  // The client is looked up at the click, so the choice goes to the return then in front. The
  // inner lambda captures by reference, so RunGuarded has to run it before it returns.
  sheet_->OnFilingMethod = [this](TFilingMethod method) {
    host_.RunGuarded([&] { ChooseFilingMethod(host_.Return().CurrentClient(), method); });
  };
  sheet_->OnLock = [this](bool locked) {
    host_.RunGuarded([&] { LockClient(host_.Return().CurrentClient(), locked); });
  };
  // The filing panels follow their command state, kept on a hidden command.
  TFeatureCommand panels;
  panels.Name = kFinishFilingPanelsCommand;
  panels.Enabled = [](const TFeatureState& state) { return state.Commands.Has(command_element::kFilingPanels); };
  QAction& panelsAction = host_.AddCommand(std::move(panels));
  // With the sheet as context object, Qt drops the connection when the sheet is destroyed, so the
  // lambda cannot reach a deleted page through it.
  QObject::connect(&panelsAction, &QAction::changed, sheet_,
                   [this, &panelsAction] { sheet_->SetFilingPanelsVisible(panelsAction.isEnabled()); });
  sheet_->SetFilingPanelsVisible(panelsAction.isEnabled());
  RefreshFinishPage();
  return sheet_;
}

void TFinishFeature::ReturnChanged(TReturnChange) { RefreshFinishPage(); }

// The page shows the client's values; it never stores them again.
void TFinishFeature::RefreshFinishPage() {
  if (sheet_ == nullptr) return;
  IKBClient* client = host_.Return().CurrentClient();
  // Without a client paper filing stays disallowed, and ReadFinishPage is still called with the
  // null client.
  bool paperAllowed = false;
  if (client != nullptr) {
    TClientCapabilities capabilities{};
    client->GetCapabilities(capabilities);
    paperAllowed = CapabilityIncluded(capabilities, command_element::kPaperFiling);
  }
  sheet_->Refresh(ReadFinishPage(client, host_.Program().UpdateReminderDue(), paperAllowed));
}

// SetFiles comes before ShowClient, which selects a tab among the clients of those files. The
// result of exec is not needed: the dialog writes its own changes on OK.
void TFinishFeature::FileProperties() {
  IKBFile* file = host_.Return().OpenFile();
  if (file == nullptr) return;
  TDlgQFFileProperties dialog(&host_.Window());
  dialog.SetFiles(file_properties::FamilyFilesOf(*file));
  dialog.ShowClient(file->GetClient());
  dialog.OnHelp = [this](int context) { host_.Program().ShowHelp(context); };
  dialog.exec();
}

bool TFinishFeature::ConfirmUpdateBeforeFiling() { return host_.Program().ConfirmUpdateBeforeOutput(); }

// Without a pre-file warning the filing goes on; without filing it stops there.
bool TFinishFeature::CheckAuditBeforeOutput(IKBClient& client) {
  IPreFileWarning* warning = host_.Service<IPreFileWarning>();
  return warning == nullptr || warning->CheckAuditBeforeOutput(client);
}

void TFinishFeature::ShowFileByInternet(IKBFile& file) {
  if (IReturnFiling* filing = host_.Service<IReturnFiling>()) filing->FileByInternet(file);
}

void RegisterFinishFeature(IFeatureHost& host) {
  auto feature = std::make_unique<TFinishFeature>(host);
  // The reference is taken before the pointer is moved away. The host owns the feature before any
  // command is registered, as the commands' lambdas capture its address.
  TFinishFeature& registered = *feature;
  host.Keep(std::move(feature));
  registered.RegisterCommands();
}

TFeatureRegistration FinishFeature() {
  return {{kFinishFeature, {kPrintFeature, kFilingFeature}}, RegisterFinishFeature};
}
