// The entry controller, the form-wide partner of a form's entry controls:
// it owns the key-binding processor, gives the default two-digit-year
// epoch, carries the insert/overwrite mode from field to field, coordinates
// validation errors (one message, the invalid field gets the focus back)
// and names the buttons the focus may move to without a loud validation.
// TKBBase is the base of the entry controls; it finds its controller when
// its window is made.
//
// Work that must happen after the current event (the field's error report,
// then giving it the focus back) is queued on the controller and run, in
// the order posted, by RunPending; the widget layer calls the wake handler
// to schedule that on its event loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/lib/entry/component.h"
#include "app/lib/entry/keybindings.h"
#include "framework/eval/mask.h"

class TKBBase;

using TDataErrorEvent = std::function<void(TKBComponent* sender, std::uint16_t errorCode, const std::string& errorMsg)>;
using TPostEditEvent = std::function<void(TKBComponent* sender, TKBComponent* gainingControl)>;
using TPreEditEvent = std::function<void(TKBComponent* sender, TKBComponent* losingControl)>;
// Shows a modal error box with the text and a single OK button.
using TMessageBoxHandler = std::function<void(const std::string& text)>;

class TKBController : public TKBComponent {
 public:
  TKBController() = default;
  ~TKBController() override = default;

  // Buttons to which the focus may move from an invalid field without its
  // error being shown; each reference is cleared when its button is freed.
  TKBComponent* BtnCancel() const { return btnCancel_; }
  TKBComponent* BtnHelp() const { return btnHelp_; }
  TKBComponent* BtnRestore() const { return btnRestore_; }
  void SetBtnCancel(TKBComponent* button) { SetButton(btnCancel_, button); }
  void SetBtnHelp(TKBComponent* button) { SetButton(btnHelp_, button); }
  void SetBtnRestore(TKBComponent* button) { SetButton(btnRestore_, button); }

  TKBCommandProcessor& CommandProcessor() { return processor_; }

  std::int32_t Epoch() const { return epoch_; }
  void SetEpoch(std::int32_t epoch) { epoch_ = epoch; }
  bool ErrorPending() const { return errorPending_; }
  void SetErrorPending(bool pending) { errorPending_ = pending; }
  const std::string& LastErrorText() const { return lastErrorText_; }
  void SetLastErrorText(std::string text) { lastErrorText_ = std::move(text); }
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool insert) { insertMode_ = insert; }

  TDataErrorEvent OnError;
  TPostEditEvent OnPostEdit;
  TPreEditEvent OnPreEdit;

  // OnError when assigned, else the error box.
  void DoOnError(TKBComponent* sender, std::uint16_t errorCode, const std::string& errorMsg);
  void DoOnPreEdit(TKBComponent* sender, TKBComponent* losingControl);
  void DoOnPostEdit(TKBComponent* sender, TKBComponent* gainingControl);
  // True for an assigned BtnCancel, BtnHelp or BtnRestore.
  virtual bool IsSpecialControl(const TKBComponent* control) const;

  // The error box of this controller; by default the program-wide one.
  void SetMessageBox(TMessageBoxHandler handler) { messageBox_ = std::move(handler); }
  void ShowMessage(const std::string& text) const;

  // ---- Posted work ----
  // Runs Work on Control after the current event, unless Control is freed
  // by then.
  void PostToControl(TKBBase* control, std::function<void(TKBBase&)> work);
  // Makes Control visible and, when it can take the focus, focuses it.
  void PostRefocus(TKBBase* control);
  // Called once for each piece of work posted: the widget layer schedules
  // RunPending on its event loop.
  void SetWakeHandler(std::function<void()> wake) { wake_ = std::move(wake); }
  // Runs the work posted before the call, in order. An exception of one
  // piece is shown in the error box and the rest still run.
  void RunPending();
  bool HasPending() const { return !pending_.empty(); }

  void Notification(TKBComponent* component, TOperation operation) override;

 private:
  void SetButton(TKBComponent*& slot, TKBComponent* button);

  TKBComponent* btnCancel_ = nullptr;
  TKBComponent* btnHelp_ = nullptr;
  TKBComponent* btnRestore_ = nullptr;
  TKBCommandProcessor processor_;
  std::int32_t epoch_ = kTwoDigitYearEpoch;
  bool errorPending_ = false;
  std::string lastErrorText_;
  bool insertMode_ = true;
  TMessageBoxHandler messageBox_;
  std::deque<std::function<void()>> pending_;
  std::function<void()> wake_;
};

// The error box that controllers without their own use (the widget layer
// sets it; until then the text goes to the standard error stream).
void SetDefaultEntryMessageBox(TMessageBoxHandler handler);

// The base of the entry controls.
class TKBBase : public TKBComponent {
 public:
  TKBBase();
  ~TKBBase() override;

  TKBController* Controller() const { return controller_; }
  // Watches the controller, so the reference is cleared when it is freed.
  void SetController(TKBController* controller);
  bool ControllerAssigned() const { return controller_ != nullptr; }

  // The form of the control: the one set, else the nearest owner that is
  // a form.
  TKBForm* ParentForm() const;
  void SetParentForm(TKBForm* form);
  // The first controller among the form's components.
  static TKBController* FindController(const TKBForm& form);

  // Makes the control's window: without a controller (and outside the
  // loading of its form) the form's controller is taken; a form without one
  // raises Exception "No Controller Assigned." and no window is made.
  virtual void CreateWnd();
  virtual void DestroyWnd() { handleAllocated_ = false; }
  bool HandleAllocated() const { return handleAllocated_; }

  // What the widget does for a posted refocus; nothing in the model.
  virtual void MakeVisible() {}
  virtual bool CanFocus() const { return false; }
  virtual void SetFocus() {}

  // Expires when the control is freed (posted work checks it).
  std::weak_ptr<void> Liveness() const { return alive_; }

  void Notification(TKBComponent* component, TOperation operation) override;

 private:
  TKBController* controller_ = nullptr;
  TKBForm* parentForm_ = nullptr;
  bool handleAllocated_ = false;
  std::shared_ptr<int> alive_;
};

// Shows a text in the program-wide error box (SetDefaultEntryMessageBox).
void ShowDefaultEntryMessage(const std::string& text);
