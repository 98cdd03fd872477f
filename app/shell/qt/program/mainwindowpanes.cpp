// The main window's navigator, status-bar monitors and idle update.
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/lib/controls/qt/exttabbar.h"
#include "app/lib/recent/qt/mrulist.h"
#include "app/lib/text/qt/screentext.h"
#include "app/lib/text/stringtable.h"
#include "app/shell/commands/idleupdate.h"
#include "app/shell/commands/qt/commandbar.h"
#include "app/shell/commands/qt/commandstates.h"
#include "app/shell/commands/qt/menulayout.h"
#include "app/shell/features/qt/featureregistry.h"
#include "app/shell/features/qt/windowfeaturehost.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/forms/qt/formlinkmenus.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/layouts/qt/paneplace.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/modules/qt/fiscoraservices.h"
#include "app/shell/navigator/navigatorsource.h"
#include "app/shell/navigator/qt/navigatorcontroller.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/startpage/qt/startpageplace.h"
#include "app/shell/statusbar/qt/monitorbar.h"
#include "app/shell/window/qt/windowsettings.h"
#include "app/viewer/browser/clipboardread.h"
#include "app/viewer/browser/htmlbrowser.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formcaption.h"
#include "platform/identifiers.h"

namespace {}  // namespace

// The navigator at the left of the form tabs, above them a place for the
// auditor; the navigator is built when it first shows (the interview
// layout, the one a first start shows, hides it).
void TFrmFiscora2003Main::CreateNavigator() {
  navigator_ = std::make_unique<TNavigatorController>(
      *this, static_cast<IHostWindow&>(*this), *tabs_, [this](TNavigatorTask item) { RunTask(item); },
      [this](bool minimized) { interview_->Layouts().NavigatorTasksFolded(minimized); });
  auto* forms = new QSplitter(Qt::Vertical);
  forms->setObjectName(QStringLiteral("FormsSplitter"));
  forms->addWidget(pgcForms_);
  forms->setStretchFactor(0, 1);
  QSplitter& splitter = navigator_->MakeSplitter(*forms, width());
  CreateStartPage();
  CreateInterviewPanel(&splitter);
}

TNavigatorTasks& TFrmFiscora2003Main::TaskList() { return navigator_->Tasks(); }

// The start page's place on the interview's "Start" page.
void TFrmFiscora2003Main::CreateStartPage() {
  startPage_ = std::make_unique<TStartPagePlace>(
      *this, *manager_, *services_.Get(), static_cast<IHostWindow&>(*this),
      [this] {
        std::vector<std::string> names;
        if (mruList1_ != nullptr)
          for (const TMRUEntries::Entry& entry : mruList1_->Entries().List()) names.push_back(entry.name);
        return names;
      },
      [this] { settings_->Check(); });
}

TStartPageView& TFrmFiscora2003Main::StartPage() { return startPage_->Page(); }

void TFrmFiscora2003Main::RefreshNavigator() { navigator_->Refresh(); }

TNavigatorPanel& TFrmFiscora2003Main::Navigator() { return navigator_->Navigator(); }

IFormInFront& TFrmFiscora2003Main::FormInFront() { return *formInFront_; }

IKBViewer* TFrmFiscora2003Main::FocusedViewer() {
  if (interview_ != nullptr && interview_->BrowserFocused()) return &interview_->Browser()->KBViewer();
  return formInFront_ ? formInFront_->Viewer() : nullptr;
}

IKBViewer* TFrmFiscora2003Main::BuiltFocusedViewer() {
  if (interview_ != nullptr && interview_->BrowserFocused()) return FocusedViewer();
  return formInFront_ ? formInFront_->BuiltViewer() : nullptr;
}

void TFrmFiscora2003Main::RefreshMonitors(bool highlight) {
  if (monitorBar_) monitorBar_->Refresh(highlight);
}

TStatusMonitors& TFrmFiscora2003Main::StatusMonitors() { return monitorBar_->Monitors(); }

// A copy that cannot be written is said once: the return counts as saved
// automatically until its next change.
void TFrmFiscora2003Main::CheckAutoSave() {
  ::RunGuarded(
      [this] {
        if (commands_ && commands_->OpenFile()) commands_->OpenFile()->CheckAutoSave();
      },
      ErrorShower());
}

void TFrmFiscora2003Main::RequestIdleUpdate() {
  if (states_) states_->Request();
}

// Nothing may leave the event loop: a failing update is logged (the user
// did nothing to be told of) and waits for the next.
void TFrmFiscora2003Main::IdleUpdate() {
  try {
    RefreshCaption();  // a save, a new name of the taxpayer
    ApplyCommandStates();
    interview_->UpdateTasks();
    settings_->Check();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: the idle update failed: %s\n", ids::kMainProgramName, e.what());
  }
}

// The viewer's state for its focused field completed by the window's own
// elements; the client's capabilities without a viewer.
TCommandState TFrmFiscora2003Main::GetCommandState(std::uint8_t source) {
  TCommandState state;
  IKBClient* client = commands_ ? commands_->CurrentClient() : nullptr;
  if (IKBViewer* viewer = BuiltFocusedViewer()) {
    viewer->GetCommandState(source, state);
    TWindowAdditions additions;
    additions.BackTrack = !tabs_->BackTrack().empty();
    TFormInformationAbstract* definition = viewer->GetFormInfo();
    if (client != nullptr && definition != nullptr) {
      const std::uint16_t copy = viewer->GetSlipNumber();
      const bool multiCopy = definition->IsMultiCopy();
      additions.NextCopy = multiCopy && copy + 1 < client->GetCopyCount(definition->GetGroupId());
      additions.PreviousCopy = multiCopy && copy > 0;
      additions.RsiPage = definition->RSINumber > 0;
    }
    AddWindowElements(state, additions, featureHost_->AuditorShown());
  } else if (client != nullptr) {
    TClientCapabilities capabilities{};
    client->GetCapabilities(capabilities);
    std::copy(std::begin(capabilities), std::end(capabilities), std::begin(state.Bytes));
  }
  return state;
}

// The form the focused field's link leads to, named for the Drill down tip;
// empty without a link to a known form.
std::string TFrmFiscora2003Main::DrillDownCaption(IKBViewer& viewer) {
  TXRefAndFlags link;
  viewer.GetFieldLink(kFieldLinkForm, link);
  IKBClient* client = commands_->CurrentClient();
  if (client == nullptr || link.Target <= 0) return {};
  TFormInformationAbstract* form = client->GetFormDef(link.Target);
  IKBFormSet* formSet = client->GetFormSet();
  if (form == nullptr || formSet == nullptr) return {};
  return formSet->GetFormCaption(kCaptionShortNameAndTitle, form, static_cast<std::uint16_t>(link.Copy), 0, client);
}

TCommandContext TFrmFiscora2003Main::CommandContext() {
  TCommandContext context;
  IKBClient* client = commands_ ? commands_->CurrentClient() : nullptr;
  context.FileOpen = client != nullptr;
  context.SpouseShown = commands_ && commands_->SpouseShown();
  const TLayoutController& layouts = interview_->Layouts();
  context.LayoutIndex = layouts.LayoutIndex();
  context.LayoutMode = layouts.LayoutMode();
  context.InterviewPagesVisible = interview_->PageControl().isVisibleTo(this);
  context.ViewerInFront = formInFront_->BuiltViewer() != nullptr;
  context.AuditorVisible = featureHost_->AuditorShown();
  context.FormWord = LoadStr(kStrForm);
  if (IKBViewer* viewer = BuiltFocusedViewer()) {
    viewer->GetFormCaption(kCaptionCaption, context.NewFormCaption);
    viewer->GetFormCaption(kCaptionTitle, context.DeleteFormCaption);
    context.DrillDownCaption = DrillDownCaption(*viewer);
  }
  context.BackCaption = tabs_->NewestBackTrackCaption();
  context.ReviewMark = formInFront_->ReviewMark();
  return context;
}

void TFrmFiscora2003Main::ApplyCommandStates() {
  // While the Edit menu shows, its Paste goes on following the clipboard.
  QMenu* edit = bar_ != nullptr ? bar_->Menu(kEditMenu) : nullptr;
  std::optional<TClipboardRead> clipboard;
  if (edit != nullptr && edit->isVisible()) clipboard.emplace();
  const TCommandState state = GetCommandState(0);
  const TCommandContext context = CommandContext();
  // The window's commands in the command table read its states as the
  // features' commands read the state; the menus and the tool bar's buttons
  // follow the commands.
  states_->Keep(IdleCommands(state, context));
  features_->Apply({state, context.FileOpen});
  states_->Apply(*bar_);
  const TIdleCommands& states = states_->States();
  // The tool bar's buttons come with the menus, at the start message.
  if (linkMenus_) linkMenus_->SetHints(states.BackHint, states.DrillDownHint);
  if (states.HideAuditor) featureHost_->ShowAuditor(false);
  interview_->EnablePages(states[TMainCommand::InterviewPages].Enabled);
  navigator_->Apply(states[TMainCommand::Navigator].Enabled, states.Tasks);
  const com::ComPtr<IKBFile>& file = commands_->OpenFile();
  monitorBar_->ShowModified(file && file->Get_ModifiedSinceSave());
}

// The Edit menu's commands: the viewer in front carries them out on its field.
void TFrmFiscora2003Main::AddEditCommands() {
  const auto add = [this](const char* name, const char* caption, QKeySequence key, TMainCommand state,
                          void (IKBViewer::*operation)(), bool checkable) {
    TFeatureCommand command = OwnCommand(kEditMenu, name, caption, key, [this, operation] {
      if (IKBViewer* viewer = FocusedViewer()) (viewer->*operation)();
    });
    command.Checkable = checkable;
    AddWindowCommand(std::move(command), state);
  };
  add(kEditUndoCommand, "&Undo", QKeySequence(Qt::ALT | Qt::Key_Backspace), TMainCommand::Undo, &IKBViewer::Undo,
      false);
  // The viewers keep no redo: the command only follows its state.
  AddWindowCommand(OwnCommand(kEditMenu, kEditRedoCommand, "&Redo", {}, {}), TMainCommand::Redo);
  add(kEditCutCommand, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), TMainCommand::Cut, &IKBViewer::CutToClipboard,
      false);
  add(kEditCopyCommand, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), TMainCommand::Copy, &IKBViewer::CopyToClipboard,
      false);
  // The idle update offers Paste on a box without reading the clipboard:
  // a paste with nothing on it does nothing.
  AddWindowCommand(OwnCommand(kEditMenu, kEditPasteCommand, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
                              [this] {
                                IKBViewer* viewer = FocusedViewer();
                                if (viewer != nullptr && ClipboardHoldsText()) viewer->PasteFromClipboard();
                              }),
                   TMainCommand::Paste);
  add(kEditOverrideCommand, "&Override", QKeySequence(Qt::Key_F2), TMainCommand::Override, &IKBViewer::Override, true);
  add(kEditFormatOverrideCommand, "&Format override", QKeySequence(Qt::CTRL | Qt::Key_F2), TMainCommand::FormatOverride,
      &IKBViewer::FormatOverride, true);
  AddRowCommands();
}
