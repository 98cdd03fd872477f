// The field the user works on, as the commands on a field (its memo, its
// addition tape, its form's additional information) reach it.
#pragma once

class IKBViewer;

class IFocusedField {
 public:
  virtual ~IFocusedField() = default;
  // The page viewer whose field has the focus: the interview pane's while
  // it has the focus, else the form tab's in front; null without one.
  virtual IKBViewer* FocusedViewer() = 0;
};
