// The main window's interview control: it takes the start page and the
// forms panel in and shows the navigator as a layout asks. The interview
// pane is placed and joined by the feature host; the control itself hands
// it the window's events.
#include <QSplitter>
#include <algorithm>

#include "app/shell/features/qt/windowfeaturehost.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/forms/qt/forminfront.h"
#include "app/shell/layouts/qt/interviewhost.h"
#include "app/shell/layouts/qt/paneplace.h"
#include "app/shell/modules/modulemanagerwithicons.h"
#include "app/shell/navigator/qt/navigatorcontroller.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/startpage/qt/startpageplace.h"
#include "app/shell/window/qt/returnevents.h"
#include "base/regini.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbformset.h"

// The interview control takes the start page and the forms panel in and
// becomes the window's centre.
void TFrmFiscora2003Main::CreateInterviewPanel(QWidget* formsPanel) {
  TInterviewHost::TCalls calls;
  calls.OpenFile = [this]() -> IKBFile* { return commands_ ? commands_->OpenFile().Get() : nullptr; };
  calls.ShownClient = [this]() -> IKBClient* { return commands_ ? commands_->CurrentClient() : nullptr; };
  // The interview, Check and Finish work on the client shown.
  calls.ShownClientName = [this] { return commands_ ? commands_->ClientShownName() : std::string(); };
  calls.CurrentFormSet = [this]() -> IKBFormSet* {
    return dynamic_cast<IKBFormSet*>(manager_->GetCurrentModule(kModulePurposeFiles).Get());
  };
  // The navigator comes and goes with the Tasks group below it; it is
  // built as it first shows.
  calls.ShowNavigator = [this](bool visible, std::int32_t width) {
    interview_->Layouts().NavigatorShown(visible);
    navigator_->Show(visible, width);
  };
  calls.FocusViewer = [this] {
    if (IKBViewer* viewer = formInFront_->Viewer()) viewer->FocusField();
  };
  calls.FollowedForm = [this] { return FollowedForm(); };
  calls.Guard = [this](const std::function<void()>& step) { RunGuarded(step); };
  // The audit feature registers after the interview is made; the stored
  // layout is applied once it is there.
  calls.ShowAuditor = [this](bool visible) {
    if (featureHost_) featureHost_->ShowAuditor(visible);
  };
  calls.MinimizeNavigatorTasks = [this](bool minimized) { navigator_->FoldTasks(minimized); };
  interview_ = new TInterviewHost(&startPage_->Place(), formsPanel, std::move(calls), this);
  setCentralWidget(interview_);
  // The layout in use keeps the navigator's width the user gives it.
  QObject::connect(&navigator_->Splitter(), &QSplitter::splitterMoved, this,
                   [this] { interview_->Layouts().NavigatorResized(navigator_->Place().width()); });
}

void TFrmFiscora2003Main::ReturnFileChanged() { returnEvents_->Publish(TReturnChange::FileChanged); }

// A forms viewer the layout hides, not built yet, answers from its page's
// objects without being built; any other from its viewer.
std::optional<TFollowedForm> TFrmFiscora2003Main::FollowedForm() {
  if (std::optional<TFollowedForm> form = formInFront_->FollowedBeforeBuilt()) return form;
  IKBViewer* viewer = formInFront_->Viewer();
  if (viewer == nullptr) return std::nullopt;
  TFollowedForm form;
  form.FormNo = viewer->GetFormNumber();
  form.Copy = static_cast<std::int16_t>(viewer->GetSlipNumber());
  viewer->GetFocusedFieldRef(form.Field);
  form.FirstRow = viewer->GetFirstTableRow();
  return form;
}
