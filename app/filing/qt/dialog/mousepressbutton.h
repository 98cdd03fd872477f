// A push button that acts on a mouse press with any button and never on
// the keyboard: the dialog's Submit, which must not be set off by an Enter
// or Space meant for another control.
#pragma once

#include <QPushButton>
#include <functional>

#include "base/shiftstate.h"

class TMousePressButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  // Raised on the press, with the modifier keys and the button held.
  std::function<void(TShiftState shift)> OnMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

// The modifier keys and mouse buttons of a Qt event as a shift state.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
