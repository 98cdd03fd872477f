// What the field navigation asks of the control that shows the page: the
// view (scroll position and size), the owner form's messages, leaving the
// control in a dialog, and the hooks of the field being edited.
#pragma once

#include <cstdint>

#include "app/viewer/frames/framegeometry.h"
#include "framework/module/messagerecords.h"
#include "framework/pageformat/pagelocation.h"

class TBasicFrame;

class INavigationHost {
 public:
  virtual ~INavigationHost() = default;

  virtual TFramePoint ScrollPosition() const = 0;
  virtual int32_t ViewWidth() const = 0;
  virtual int32_t ViewHeight() const = 0;
  // Clamped to the scrollable range.
  virtual void ScrollTo(int32_t x, int32_t y) = 0;
  virtual void ScrollRectIntoView(const TFrameRect& pageRect) = 0;

  // Whether an entry controller is assigned (without one the focus stays put).
  virtual bool HasController() const = 0;
  // A key command queued for the owner form.
  virtual void PostToOwner(const msg::TMovementCommand& command) = 0;
  // The focused or stopping place told to the main form now; its answer.
  virtual int64_t SendToMainForm(const msg::TFocusPlace& place) = 0;
  // Moves the keyboard focus to the next or previous control of the form.
  virtual void LeaveControl(bool forward) = 0;
  // The keyboard focus goes to the focused field (its editor).
  virtual void FocusField() = 0;
  // After the field focus moved.
  virtual void FocusChanged() = 0;
  // The field to focus when the control gets the keyboard focus again.
  virtual void Remember(int32_t index, int32_t row) = 0;
  // Where the guided interview waits (the page view interface sets it).
  virtual TPageLocation TutorialStop() const = 0;

  // The focused field's check before the focus leaves it; false refuses.
  virtual bool ValidateEntry(TBasicFrame* frame, bool showError) = 0;
  // The focused field ends its edit (it may post and rebuild the page).
  virtual void EndEdit(TBasicFrame* frame) = 0;
};
