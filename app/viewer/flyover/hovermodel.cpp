/*
 * Turns a hover over a rectangle into at most one shown fly-over and decides when it goes again.
 * Arm records the rectangle and callback and starts the host's timer; TimerExpired runs the
 * callback, which may come back through Show. Observe offers each filtered event first to the
 * armed timer, then to the shown window. The host's filter goes in with Arm or Show and comes out
 * once neither timer nor window needs it.
 */
#include "app/viewer/flyover/hovermodel.h"

namespace {

bool CancelsArmedTimer(TFlyOverEvent event, TPoint point, const TRect& hotRect) {
  switch (event) {
    case TFlyOverEvent::MouseMove: return !hotRect.Contains(point);
    case TFlyOverEvent::NonClientMouseMove:
    case TFlyOverEvent::AppActivation:
    case TFlyOverEvent::WindowActivation:
    case TFlyOverEvent::WindowDeactivation:
    case TFlyOverEvent::KeyDown:
    case TFlyOverEvent::SystemCommand: return true;
    case TFlyOverEvent::HorizontalScroll:
    case TFlyOverEvent::VerticalScroll: return false;
  }
  return false;
}

}  // namespace

bool HintClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) {
  if (event == TFlyOverEvent::MouseMove) return !hotRect.Contains(point);
  return true;
}

void THoverModel::Arm(const TRect& rect, std::int32_t delayMs, TFlyOverCallback callback) {
  if (current_) return;
  // The delay is not compared: arming the same pair again with another delay leaves the running
  // timer as it is.
  if (timerArmed_ && callback_ == callback && hotRect_ == rect) return;
  Disarm();
  InstallFilter();
  hotRect_ = rect;
  callback_ = callback;
  if (callback) {
    host_.StartTimer(delayMs);
    timerArmed_ = true;
  }
}

void THoverModel::Disarm() {
  if (timerArmed_) host_.StopTimer();
  timerArmed_ = false;
  callback_ = {};
}

void THoverModel::TimerExpired(TPoint cursor, bool applicationActive) {
  if (timerArmed_) host_.StopTimer();
  timerArmed_ = false;
  // Cleared before the call, which may arm anew or show a window.
  const TFlyOverCallback callback = callback_;
  callback_ = {};
  if (callback && applicationActive && hotRect_.Contains(cursor)) callback.Code(callback.Object);
  // A callback that showed a window or armed anew has set current_ or timerArmed_, and the filter
  // then stays.
  RemoveFilterIfIdle();
}

void THoverModel::Observe(TFlyOverEvent event, TPoint point) {
  if (timerArmed_ && CancelsArmedTimer(event, point, hotRect_)) {
    Disarm();
    RemoveFilterIfIdle();
  }
  if (current_ && current_->ClosesOn(event, point, hotRect_)) Close();
}

void THoverModel::Show(IFlyOverView* view) {
  if (current_ && current_ != view) Close();
  current_ = view;
  InstallFilter();
}

void THoverModel::Close() {
  IFlyOverView* view = current_;
  if (!view) return;
  // Cleared before Dismiss, so a Close made during the dismissal finds no view and returns, and
  // the idle check below no longer counts this window.
  current_ = nullptr;
  RemoveFilterIfIdle();
  view->Dismiss();
}

void THoverModel::Shutdown() {
  Disarm();
  Close();
  if (filterInstalled_) host_.RemoveFilter();
  filterInstalled_ = false;
}

void THoverModel::InstallFilter() {
  if (filterInstalled_) return;
  host_.InstallFilter();
  filterInstalled_ = true;
}

void THoverModel::RemoveFilterIfIdle() {
  if (!filterInstalled_ || current_ || timerArmed_) return;
  host_.RemoveFilter();
  filterInstalled_ = false;
}
