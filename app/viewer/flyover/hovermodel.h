// The hover state of the fly-over windows, free of any window system: one
// hover timer armed for a hot rectangle, at most one fly-over shown, and an
// event filter present only while either exists. The host supplies the
// timer and the filter and feeds back the timer's expiry and the events the
// filter sees, so every rule here is tested without waiting.
#pragma once

#include <cstdint>

#include "app/lib/draw/rect.h"

// The events the filter reports (before they are dispatched).
enum class TFlyOverEvent {
  MouseMove,  // with its screen position
  NonClientMouseMove,
  AppActivation,  // the application became active or inactive
  WindowActivation,
  WindowDeactivation,
  KeyDown,
  SystemCommand,
  HorizontalScroll,
  VerticalScroll,
};

// A callback identified by its object and function, so arming the same one
// for the same rectangle again is recognised.
struct TFlyOverCallback {
  void* Object = nullptr;
  void (*Code)(void*) = nullptr;
  bool operator==(const TFlyOverCallback&) const = default;
  explicit operator bool() const { return Code != nullptr; }
};

class IHoverHost {
 public:
  virtual ~IHoverHost() = default;
  virtual void StartTimer(std::int32_t delayMs) = 0;
  virtual void StopTimer() = 0;
  virtual void InstallFilter() = 0;
  virtual void RemoveFilter() = 0;
};

// A shown fly-over window as the model sees it.
class IFlyOverView {
 public:
  virtual ~IFlyOverView() = default;
  // Whether an event seen by the filter closes the window.
  virtual bool ClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect) const = 0;
  // Hides the window and frees it.
  virtual void Dismiss() = 0;
};

// The hint window's rule: every event but a mouse move inside the hot
// rectangle closes it.
bool HintClosesOn(TFlyOverEvent event, TPoint point, const TRect& hotRect);

class THoverModel {
 public:
  explicit THoverModel(IHoverHost& host) : host_(host) {}

  // Arms the timer for Rect with Callback, unless a window is shown or the
  // same callback is armed for the same rectangle (so moving within it does
  // not restart the delay). Without a callback no timer starts.
  void Arm(const TRect& rect, std::int32_t delayMs, TFlyOverCallback callback);
  // Stops the timer and forgets the callback.
  void Disarm();
  // The timer ran out: the callback runs when the application is active and
  // the cursor is still in the hot rectangle.
  void TimerExpired(TPoint cursor, bool applicationActive);
  // An event seen by the filter: leaving the hot rectangle, activation
  // changes and keys disarm the timer; the shown window decides for itself.
  void Observe(TFlyOverEvent event, TPoint point);

  // Makes View the current fly-over (closing another one) for the current
  // hot rectangle.
  void Show(IFlyOverView* view);
  void SetHotRect(const TRect& rect) { hotRect_ = rect; }
  // Hides and frees the current fly-over.
  void Close();
  // Everything stopped and freed, the filter removed.
  void Shutdown();

  IFlyOverView* Current() const { return current_; }
  bool TimerArmed() const { return timerArmed_; }
  bool FilterInstalled() const { return filterInstalled_; }
  const TRect& HotRect() const { return hotRect_; }

 private:
  void InstallFilter();
  void RemoveFilterIfIdle();

  IHoverHost& host_;
  IFlyOverView* current_ = nullptr;
  TFlyOverCallback callback_;
  TRect hotRect_;
  bool timerArmed_ = false;
  bool filterInstalled_ = false;
};
