// The program's fly-over windows (hints beside fields, chart balloons, tape
// pop-ups): the hover timer is a single-shot QTimer, and an application
// event filter is present only while the timer is armed or a window shown.
// All use is on the GUI thread.
#pragma once

#include <cstdint>

#include "app/lib/draw/rect.h"
#include "app/viewer/flyover/hovermodel.h"

// Hover delays of fields and of charts.
inline constexpr std::int32_t kFieldHoverDelay = 750;
inline constexpr std::int32_t kChartHoverDelay = 500;

// The program's hover state (tests drive the timer through it).
THoverModel& FlyOverModel();

// Arms the hover timer for a hot rectangle (screen coordinates).
void ArmFlyOver(const TRect& rect, std::int32_t delayMs, TFlyOverCallback callback);
void DisarmFlyOver();
// Hides and frees the current fly-over window.
void CloseFlyOver();
// CloseFlyOver when the current window is of class Window or derives from it.
template <class Window>
void CloseFlyOverOfClass() {
  if (dynamic_cast<Window*>(FlyOverModel().Current())) CloseFlyOver();
}
void CloseBalloonFlyOver();
// PlacePopupNearRect within the work area of the screen nearest the anchor.
TRect PlacePopupNearRect(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow);
// The same, within WindowFrame (the frame of the window the pop-up belongs
// to, screen coordinates; empty for none) when the pop-up fits there.
TRect PlacePopupInWindow(const TRect& anchor, std::int32_t dx, std::int32_t dy, std::int32_t width, std::int32_t height,
                         bool preferBelow, const TRect& windowFrame);

// Stops the timer, frees a shown window and removes the filter.
void ShutdownFlyOvers();
