#include "app/shell/layouts/layoutcontroller.h"

#include "base/busyflag.h"

void TLayoutController::ApplyLayout(std::int32_t mode, TInterviewPage page) {
  if (busy_ || mode < 0 || mode >= kLayoutCount) return;
  TBusyFlag busy(busy_);
  const std::int32_t index = LayoutIndexFor(mode, page, host_.FileOpen());
  host_.ShowInterviewTabs(mode != kLayoutForms);
  host_.SetFollowFocusedField(mode == kLayoutDual);
  if (index != index_) Arrange(index, mode);
  mode_ = mode;
  if (index_ == kLayoutForms) host_.FocusViewer();
  const TLayoutEntry& entry = table_[index_];
  host_.MinimizeGroups(entry.NavigatorTasksMinimized, entry.GuidepostHelpMinimized);
  host_.SizeGuideposts(entry.GuidepostTreeWidth);
}

void TLayoutController::Arrange(std::int32_t index, std::int32_t mode) {
  index_ = index;
  const TLayoutEntry& entry = table_[index];
  host_.ArrangePanels(index, entry.GuidepostHeight);
  if (index == kLayoutInterview) {
    BindAndFollowForm();
    host_.ShowAuditor(false);
    host_.ShowNavigator(false, entry.NavigatorWidth);
  } else {
    if (index != kLayoutForms) host_.BindInterview();
    if (index == kLayoutForms && mode_ == kLayoutInterview) host_.ShowFocusedFieldForm();
    host_.ShowAuditor(entry.AuditorVisible);
    host_.ShowNavigator(entry.NavigatorVisible, entry.NavigatorWidth);
  }
  host_.CheckLayoutCommand(mode);
}

// Binding the return shows the page it was left on (or the first section),
// and following the form in front may show another at once: the pane lays
// out only the one it ends on, with the first still in the history.
void TLayoutController::BindAndFollowForm() {
  host_.HoldInterviewDisplay(true);
  try {
    host_.BindInterview();
    host_.InterviewFollowForm();
  } catch (...) {
    host_.HoldInterviewDisplay(false);
    throw;
  }
  host_.HoldInterviewDisplay(false);
}

void TLayoutController::RecordFormsLayout(TInterviewPage page) {
  if (busy_) return;
  // The dual layout shows the forms already: it stays the layout in use
  // (shown, ticked and kept), with the navigator brought up in it.
  if (index_ == kLayoutDual) {
    table_[kLayoutDual].NavigatorVisible = true;
    return;
  }
  table_[kLayoutForms].NavigatorVisible = true;
  if (index_ != kLayoutForms) {
    ApplyLayout(kLayoutForms, page);
    return;
  }
  mode_ = kLayoutForms;
  index_ = kLayoutForms;
  host_.CheckLayoutCommand(kLayoutForms);
}

void TLayoutController::Rearrange(TInterviewPage page) {
  if (busy_ || mode_ < 0) return;
  index_ = kLayoutNone;
  ApplyLayout(mode_, page);
}

void TLayoutController::InterviewResized(std::int32_t height) {
  if (index_ >= 0) table_[index_].GuidepostHeight = height;
}

void TLayoutController::InterviewHelpResized(bool minimized) {
  if (index_ >= 0) table_[index_].GuidepostHelpMinimized = minimized;
}

void TLayoutController::GuidepostsResized(std::int32_t width) {
  if (index_ >= 0) table_[index_].GuidepostTreeWidth = width;
}

void TLayoutController::NavigatorResized(std::int32_t width) {
  if (index_ >= 0) table_[index_].NavigatorWidth = width;
}

void TLayoutController::AuditorShown(bool visible) {
  if (index_ >= 0) table_[index_].AuditorVisible = visible;
}

void TLayoutController::NavigatorShown(bool visible) {
  if (index_ >= 0) table_[index_].NavigatorVisible = visible;
}

// Folding by the layout itself is the entry's own state, not the user's.
void TLayoutController::NavigatorTasksFolded(bool minimized) {
  if (!busy_ && index_ >= 0) table_[index_].NavigatorTasksMinimized = minimized;
}
