// Changing check frames and sliders: a click, the space bar or an arrow
// command changes the value, which is written at once. Every write goes
// through the write gate, so a locked or read-only form changes nothing.
// The callers (the browser) run the after-entry step on an entered value:
// it may rebuild the page, so no frame is used after these return.
#pragma once

#include <cstdint>
#include <string>

class TCheckFrame;
class TSliderFrame;
class THTMLViewer;

// What a toggle or a slider move did.
struct TCheckResult {
  bool Changed = false;     // the value was written
  bool Entered = false;     // the field's flag word now has the entered bit
  bool Overridden = false;  // the toggle switched the override bit on first (the caller sounds it)
  // The field's plug-in judged the new value: its message (empty when it
  // accepts) is the caller's to show; a message refuses the change.
  bool Validated = false;
  std::string Message;
};

// Toggles a check frame: a radio button only ticks, the other styles invert.
// A calculated field changes only when it may be overridden automatically.
TCheckResult ToggleCheck(THTMLViewer& viewer, TCheckFrame& frame);
// Sets the frame ticked or not and writes its value with the flag word;
// the other frames of the same field lose their tick when this one gains it.
// A field with a plug-in asks its validation first, with the amount the
// frame stands for when ticked (its check value, 1 when empty), else 0.
TCheckResult SetChecked(THTMLViewer& viewer, TCheckFrame& frame, bool ticked, uint32_t flags);

// Moves the slider to v (clamped); writes the position when it changed.
TCheckResult SetSliderPosition(THTMLViewer& viewer, TSliderFrame& slider, int32_t v);
// Commands 46 (left) and 55 (right) move the slider one step; true when consumed.
bool SliderCommand(THTMLViewer& viewer, TSliderFrame& slider, int32_t command, TCheckResult& result);
