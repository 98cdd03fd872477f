/*
 * Ties the status bar's events to the open return's monitor list and back to the widgets. The
 * menu, the plus button and a drop change the list held by the form set, then Refresh brings the
 * panel model up to date and hands it to the widgets. The form set and client are looked up afresh
 * for each event, so no pointer to a closed return is kept. List positions run one behind panel
 * numbers, since panel 0 is the "Modified" indicator.
 */
#include "app/shell/statusbar/qt/monitorbar.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "app/shell/forms/formtabs.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/statusbar/monitorjump.h"
#include "app/shell/statusbar/monitorsource.h"
#include "app/shell/statusbar/qt/dlgmonitor.h"
#include "app/shell/statusbar/qt/monitordrop.h"
#include "app/shell/statusbar/qt/statusmonitors.h"
#include "app/shell/window/qt/hostwindow.h"
#include "app/viewer/view/kbviewer.h"
#include "framework/datamodel.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/monitorlist.h"

namespace {

// The style of a field's description on a monitor.
constexpr std::uint8_t kFieldDescriptionStyle = 2;

}  // namespace

TMonitorBar::TMonitorBar(QStatusBar& bar, TFormTabs& tabs, IHostWindow& window, std::function<bool()> formsShown)
    : bar_(bar), tabs_(tabs), window_(window), formsShown_(std::move(formsShown)) {
  monitors_ = std::make_unique<TStatusMonitors>(
      bar_, [this] { AddFocusedFieldMonitor(); },
      [this](std::int32_t panel) {
        // A double click jumps only where the forms show.
        if (!formsShown_()) return;
        // The count is read at the click, not captured, because Show adds and removes panels.
        JumpToMonitorField(MonitorOfPanel(panel, static_cast<std::int32_t>(monitors_->PanelCount())));
      });
  // Without this policy the bar would not emit customContextMenuRequested, and ShowMenu would
  // never run.
  bar_.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&bar_, &QWidget::customContextMenuRequested, &bar_,
                   [this](const QPoint& point) { ShowMenu(point); });
  // Parented to the bar, which deletes it. It takes a reference to *monitors_, so it has to be
  // created after the panels.
  new TMonitorDrop(
      bar_, *monitors_, [this] { return FormSet(); },
      [this](const TMonitorDropTarget& target, const std::string& reference) { DropField(target, reference); });
}

// Defined here, where TStatusMonitors is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TMonitorBar::~TMonitorBar() = default;

// A non-null result also means that ReturnCommands and CurrentClient are non-null, which the
// callers rely on when they dereference them unchecked.
IKBFormSet* TMonitorBar::FormSet() {
  TReturnCommands* commands = window_.ReturnCommands();
  if (commands == nullptr || commands->CurrentClient() == nullptr) return nullptr;
  return commands->OpenFile()->GetFormSet();
}

// Without a client the model still gets refreshed, with a null list and modified false, so the
// panels stop showing the previous return.
void TMonitorBar::Refresh(bool highlight) {
  TReturnCommands* commands = window_.ReturnCommands();
  IKBClient* client = commands != nullptr ? commands->CurrentClient() : nullptr;
  IKBFormSet* formSet = client != nullptr ? commands->OpenFile()->GetFormSet() : nullptr;
  const bool modified = client != nullptr && commands->OpenFile()->Get_ModifiedSinceSave();
  TClientMonitorSource source(client, [this](std::uint8_t kind) { return window_.FocusedFieldText(kind); });
  panels_.Refresh(formSet != nullptr ? formSet->GetUserMonitors() : nullptr, modified, highlight, source);
  monitors_->Show(panels_);
}

// Changes just the flag in the model and redraws, without going back to the monitor list or the
// focused field.
void TMonitorBar::ShowModified(bool modified) {
  panels_.SetModified(modified);
  monitors_->Show(panels_);
}

// "Monitor" edits the monitor of the panel (a new one past the last),
// "Jump" opens the form of its field, "Delete Monitor" drops it, "Default
// Monitors" puts the module's back.
void TMonitorBar::ShowMenu(const QPoint& point) {
  IKBFormSet* formSet = FormSet();
  if (formSet == nullptr) return;
  IKBClient& client = *window_.ReturnCommands()->CurrentClient();
  const auto panels = static_cast<std::int32_t>(monitors_->PanelCount());
  const std::int32_t panel = monitors_->PanelAt(point);
  // Panel 3 is list position 2. Both panel 0 and a point outside the panels give -1, which stands
  // for no existing monitor.
  const std::int32_t clicked = panel < 0 ? -1 : panel - 1;
  QMenu menu(bar_.window());
  QAction* edit = menu.addAction(QStringLiteral("Monitor"));
  QAction* jump = menu.addAction(QStringLiteral("Jump"));
  // Uses the same lookup as JumpToMonitorField, so the entry shows only where a jump has a field
  // to go to.
  jump->setVisible(MonitorFieldPosition(*formSet, client, *formSet->GetUserMonitors(), clicked).has_value());
  QAction* remove = menu.addAction(QStringLiteral("Delete Monitor"));
  // With four panels there are three monitors: positions 0 to 2 can be deleted, while -1 hides the
  // entry.
  remove->setVisible(clicked >= 0 && clicked < panels - 1);
  QAction* defaults = menu.addAction(QStringLiteral("Default Monitors"));
  // Blocks until the menu closes and returns null when it is dismissed; then no branch matches and
  // only the refresh below runs.
  QAction* chosen = menu.exec(bar_.mapToGlobal(point));
  if (chosen == edit) {
    EditMonitor(clicked);
  } else if (chosen == jump) {
    JumpToMonitorField(clicked);
  } else if (chosen == remove) {
    DeleteMonitor(*formSet->GetUserMonitors(), clicked);
  } else if (chosen == defaults) {
    formSet->ResetMonitors(false);
  }
  Refresh(false);
}

// The form of a Standard monitor's field opens in front, the place left
// going to the back-track history.
void TMonitorBar::JumpToMonitorField(std::int32_t index) {
  window_.RunGuarded([this, index] {
    IKBFormSet* formSet = FormSet();
    if (formSet == nullptr) return;
    IKBClient& client = *window_.ReturnCommands()->CurrentClient();
    const std::optional<TPagePosition> field =
        MonitorFieldPosition(*formSet, client, *formSet->GetUserMonitors(), index);
    if (!field) return;
    // Has to come before OpenForm, which changes the form in front; afterwards the place being
    // left could no longer be recorded.
    tabs_.PushBackTrack();
    tabs_.OpenForm(*field, kOpenToFront | kOpenFocus);
  });
}

// The status bar's plus button: the focused field becomes a Standard
// monitor at the end.
void TMonitorBar::AddFocusedFieldMonitor() {
  window_.RunGuarded([this] {
    IKBFormSet* formSet = FormSet();
    IKBViewer* viewer = window_.FocusedViewer();
    if (formSet == nullptr || viewer == nullptr) return;
    IKBClient* client = window_.ReturnCommands()->CurrentClient();
    TQReference reference;
    viewer->GetFocusedFieldRef(reference);
    // A negative form means the viewer gave no field reference, so there is nothing to add.
    if (reference.Form < 0) return;
    const std::string referenceText = formSet->GetFieldReferenceText(reference, true);
    std::string description;
    // A field without dictionary info leaves the description empty, and FieldMonitor is still
    // given the reference text.
    if (TFieldDictionaryItem* field = formSet->FindFieldInfo(reference))
      description = formSet->GetFieldDescription(nullptr, field, kFieldDescriptionStyle, client);
    TMonitorList& monitors = *formSet->GetUserMonitors();
    StoreMonitor(monitors, monitors.Count(), FieldMonitor(referenceText, description));
    Refresh(false);
  });
}

// Expects an open return, which ShowMenu has checked, and leaves the refresh to it. A position
// outside the list, such as -1, loads the dialog with null instead of a monitor. The list stays
// untouched unless the dialog is accepted.
void TMonitorBar::EditMonitor(std::int32_t position) {
  IKBFormSet* formSet = FormSet();
  TMonitorList& monitors = *formSet->GetUserMonitors();
  TFormSetMonitorModule module(*formSet);
  TDlgCustomMonitor dialog(&module, position, bar_.window());
  dialog.Load(position >= 0 && position < monitors.Count() ? monitors.Items(position) : nullptr);
  if (dialog.exec() != QDialog::Accepted) return;
  StoreMonitor(monitors, position, dialog.Result());
}

// The monitor shows the field by its description (its reference when it has none).
void TMonitorBar::DropField(const TMonitorDropTarget& target, const std::string& referenceText) {
  IKBFormSet* formSet = FormSet();
  if (formSet == nullptr) return;
  IKBClient* client = window_.ReturnCommands()->CurrentClient();
  std::string description;
  // A drop carries only the reference text, so the field is found by alias here, not by a
  // TQReference as for the plus button.
  if (TFieldDictionaryItem* field = formSet->FindAlias(referenceText))
    description = formSet->GetFieldDescription(nullptr, field, kFieldDescriptionStyle, client);
  DropMonitor(*formSet->GetUserMonitors(), target, FieldMonitor(referenceText, description));
  Refresh(false);
}
