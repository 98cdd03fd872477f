/*
 * Reports a mouse press to OnMouseDown as a shift state made of the modifier keys and mouse
 * buttons, and withholds the activation keys from QPushButton, on both press and release.
 */
#include "app/filing/qt/dialog/mousepressbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The keys a push button would be clicked by.
bool IsActivationKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
         event.key() == Qt::Key_Select;
}

}  // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

// QPushButton's own handler is not called, so the button does not go down and the release raises
// no clicked signal.
void TMousePressButton::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Joins in the button that caused the event, so the state names it in any case: a right press
  // with Ctrl held gives ssCtrl | ssRight.
  if (OnMouseDown) OnMouseDown(ShiftStateOf(event->modifiers(), event->buttons() | event->button()));
}

// The activation keys are swallowed here, so the dialog does not act on
// them either.
void TMousePressButton::keyPressEvent(QKeyEvent* event) {
  if (IsActivationKey(*event)) {
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TMousePressButton::keyReleaseEvent(QKeyEvent* event) {
  if (IsActivationKey(*event)) {
    event->accept();
    return;
  }
  QPushButton::keyReleaseEvent(event);
}
