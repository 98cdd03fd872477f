#include "app/shell/navigator/qt/navigatorcontroller.h"

#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/host/forminfront.h"
#include "app/host/openflags.h"
#include "app/shell/forms/formtabs.h"
#include "app/shell/layouts/qt/paneplace.h"
#include "app/shell/navigator/navigatorsource.h"
#include "app/shell/navigator/qt/navigatorpanel.h"
#include "app/shell/navigator/qt/tasklist.h"
#include "app/shell/returns/returncommands.h"
#include "app/shell/window/qt/hostwindow.h"
#include "framework/module/ikbfile.h"

namespace {

// The flags a form opened from the navigator takes: in front, with the focus,
// and followed by the interview pane.
constexpr std::int32_t kNavigatorOpenFlags = kOpenToFront | kOpenFocus | kOpenInterviewFollows;
// The navigator's width in a layout without a stored width: the forms keep
// the rest of the window, and longer names show whole in their tool tips.
constexpr int kNavigatorWidth = 200;

}  // namespace

// The layout in use may hide the navigator (the interview layout, the one a
// first start shows): it is built when it first shows.
TNavigatorController::TNavigatorController(QWidget& window, IHostWindow& host, TFormTabs& tabs,
                                           std::function<void(TNavigatorTask)> runTask,
                                           std::function<void(bool)> tasksFolded)
    : host_(host), tabs_(tabs), runTask_(std::move(runTask)), tasksFolded_(std::move(tasksFolded)) {
  place_ = new TPanePlace([this](TPanePlace& place) { Build(place); }, &window);
}

QSplitter& TNavigatorController::MakeSplitter(QWidget& forms, int windowWidth) {
  splitter_ = new QSplitter(place_->parentWidget());
  splitter_->addWidget(place_);
  splitter_->addWidget(&forms);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({kNavigatorWidth, windowWidth - kNavigatorWidth});
  return *splitter_;
}

// The navigator's tree with the Tasks group below it, as the layout and
// the last idle update left them.
void TNavigatorController::Build(TPanePlace& place) {
  navigator_ = new TNavigatorPanel(
      [this]() -> std::unique_ptr<INavigatorSource> {
        TReturnCommands* commands = host_.ReturnCommands();
        IKBClient* client = commands != nullptr ? commands->CurrentClient() : nullptr;
        IKBFormSet* formSet = client != nullptr ? commands->OpenFile()->GetFormSet() : nullptr;
        return std::make_unique<TClientNavigatorSource>(formSet, client);
      },
      [this](const TPagePosition& position) { Open(position); }, &place);
  auto* layout = new QVBoxLayout(&place);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_, 1);
  tasks_ = new TNavigatorTasks(runTask_, &place);
  layout->addWidget(tasks_);
  tasks_->SetMinimized(tasksMinimized_);
  tasks_->OnFolded = tasksFolded_;
  ApplyStates();
}

// Only with the edit in front committed and accepted: the place left goes
// to the back-track history and the form (a new copy for the new-copy node) opens.
void TNavigatorController::Open(const TPagePosition& position) {
  host_.RunGuarded([this, position] {
    if (!host_.CommitEdit()) return;
    tabs_.PushBackTrack();
    tabs_.OpenForm(position, kNavigatorOpenFlags);
  });
}

TNavigatorPanel& TNavigatorController::Navigator() {
  place_->Fill();
  if (stale_) Fill();
  return *navigator_;
}

TNavigatorTasks& TNavigatorController::Tasks() {
  place_->Fill();
  return *tasks_;
}

void TNavigatorController::ShowAndFocusSearch() {
  place_->show();  // with its Tasks group
  Navigator().FocusSearch();
}

void TNavigatorController::Refresh() {
  if (navigator_ == nullptr || !place_->isVisibleTo(place_->window())) {
    stale_ = true;
    return;
  }
  Fill();
}

void TNavigatorController::Fill() {
  const bool stale = stale_;
  stale_ = false;
  navigator_->Refresh();
  // The tree the layout hid missed the tabs brought forward meanwhile.
  if (stale || navigator_->Tree().currentItem() == nullptr) FollowFront();
}

void TNavigatorController::FollowFront() {
  if (navigator_ == nullptr || stale_) return;
  const std::optional<TPagePosition> shown = host_.FormInFront().Position();
  if (!shown) return;
  navigator_->SelectForm(shown->FormNo, shown->Slip);
}

void TNavigatorController::Show(bool visible, std::int32_t storedWidth) {
  if (visible) place_->Fill();
  place_->setVisible(visible);
  if (visible && stale_) Fill();
  if (splitter_ != nullptr && visible) {
    const int shown = storedWidth > 0 ? storedWidth : kNavigatorWidth;
    splitter_->setSizes({shown, std::max(splitter_->width() - shown, 1)});
  }
}

void TNavigatorController::FoldTasks(bool minimized) {
  tasksMinimized_ = minimized;
  if (tasks_ != nullptr) tasks_->SetMinimized(minimized);
}

void TNavigatorController::Apply(bool searchEnabled, const std::vector<TTaskUi>& tasks) {
  states_ = TStates{searchEnabled, tasks};
  ApplyStates();
}

void TNavigatorController::ApplyStates() {
  if (navigator_ == nullptr || !states_) return;
  navigator_->UpdateSearch(states_->SearchEnabled);
  tasks_->Apply(states_->Tasks);
}
