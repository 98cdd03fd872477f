// The entry control gaining and losing the focus: the text saved on entry,
// the caret home, select-all, and validation on leaving with the error
// reported once per form.
#include "app/lib/entry/entrycontrol.h"

void TKBCustomEdit::FocusEntered(TKBComponent* losing) {
  SetState(esFocused, true);
  SetState(esSelectionShown, true);
  if (HasOption(eoAutoDecimal)) autoDecimal_ = true;
  TKBController* controller = Controller();
  const bool validateOnFocus = HasState(esValidateOnFocus);
  if (validateOnFocus) {
    CancelModeOf(losing);
    MakeVisible();
    // A failed check sets the flag that skips the block below, so the saved original and the caret
    // survive and no pre-edit event is raised.
    if (ValidateField() != 0) SetState(esFocusLeftForm, true);
    SetFocus();
  }
  if (controller) SetState(esInsertMode, controller->InsertMode());
  bool selectAll = false;
  bool home = false;
  // Read before the flag is cleared on the controller further down. It keeps the original text
  // from being saved again and the field from being selected, and is remembered for FocusLeft.
  const bool errorPending = controller && controller->ErrorPending();
  if (!HasState(esFocusLeftForm)) {
    if (!errorPending) {
      if (!validateOnFocus) SetState(esModified, false);
      if (controller) controller->DoOnPreEdit(this, losing);
      SaveOriginal();
    }
    if (!HasState(esClickPositioned)) {
      PlaceCaret(HomePosition());
      SelectRange(caret_, caret_);
      home = true;
      selectAll = !errorPending;
    }
  }
  SetState(esErrorAtEntry, errorPending);
  if (HasState(esErrorPosted) && IsListStyle()) DropDown();
  SetState(esErrorPosted, false);
  SetState(esFocusLeftForm, false);
  SetState(esClickPositioned, false);
  SetState(esValidateOnFocus, false);
  if (controller) controller->SetErrorPending(false);
  carets_.SetInsertMode(HasState(esInsertMode));
  carets_.SetLinked(true);
  carets_.SetVisible(true);
  UpdateCaret(home);
  if (selectAll && autoSelect_) SelectAll();
  Invalidate();
}

void TKBCustomEdit::FocusLeft(TKBComponent* gaining, bool toOwnList) {
  if (DroppedDown() && !toOwnList) CloseUp(true, false);
  // Focus going to the control itself counts as leaving the form, so validation waits for the next
  // FocusEntered.
  if (gaining == this) gaining = nullptr;
  SetState(esFocusLeftForm, gaining == nullptr);
  carets_.SetVisible(false);
  carets_.SetLinked(false);
  SetState(esFocused, false);
  if (hideSelection_) SetState(esSelectionShown, false);
  TKBController* controller = Controller();
  // Hands the typing mode on; the next field picks it up from the controller in FocusEntered.
  if (controller) controller->SetInsertMode(HasState(esInsertMode));
  if (gaining == nullptr) {
    SetState(esValidateOnFocus, true);
  } else if (!HasState(esErrorPosted) && !HasState(esErrorAtEntry)) {
    SetState(esValidateOnFocus, true);
    if (controller && controller->IsSpecialControl(gaining)) {
      // The result is dropped and esValidateOnFocus stays set, so coming back from such a button
      // validates again.
      ValidateField();
    } else {
      ValidateOnExit(true);
      SetState(esValidateOnFocus, HasState(esErrorPosted));
    }
  } else {
    // An error already posted or pending at entry is not validated a second time; only a posted
    // one asks for a check on return.
    SetState(esValidateOnFocus, HasState(esErrorPosted));
  }
  if (gaining && !HasState(esFocusLeftForm) && !HasState(esErrorAtEntry) && controller)
    controller->DoOnPostEdit(this, gaining);
  SetState(esErrorAtEntry, false);
  // Caret and scroll position are reset only when the focus stays in the form, so returning from
  // outside finds them unchanged.
  if (!HasState(esFocusLeftForm)) {
    PlaceCaret(FirstEditablePos());
    scrollOffset_ = 0;
  }
  Invalidate();
}
