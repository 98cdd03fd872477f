/*
 * Ties entry controls to a shared controller and runs work after the current event. A control gets
 * its controller through SetController, called directly, from Notification or from CreateWnd.
 * Buttons, controllers and forms are held as plain pointers, so each is watched through free
 * notification and its pointer is cleared in Notification. PostToControl queues closures, which
 * RunPending later takes off in order.
 */
#include "app/lib/entry/entrycontroller.h"

#include <exception>
#include <iostream>

#include "platform/exception.h"

namespace {

// The function-local static is built on the first call, so the handler exists even for a caller in
// another static initializer.
TMessageBoxHandler& DefaultMessageBox() {
  static TMessageBoxHandler handler = [](const std::string& text) { std::cerr << text << '\n'; };
  return handler;
}

}  // namespace

void SetDefaultEntryMessageBox(TMessageBoxHandler handler) { DefaultMessageBox() = std::move(handler); }

// ---- TKBController ----

void TKBController::SetButton(TKBComponent*& slot, TKBComponent* button) {
  if (slot == button) return;
  TKBComponent* old = slot;
  slot = button;
  // One button may fill several slots. This runs after the slot has changed, so it sees only the
  // remaining uses: replacing Cancel while Help names the same button keeps the watch that Help
  // still needs.
  const bool stillUsed = old == btnCancel_ || old == btnHelp_ || old == btnRestore_;
  if (old && !stillUsed) RemoveFreeNotification(old);
  if (button) button->FreeNotification(this);
}

void TKBController::Notification(TKBComponent* component, TOperation operation) {
  TKBComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  if (component == btnCancel_) btnCancel_ = nullptr;
  if (component == btnHelp_) btnHelp_ = nullptr;
  if (component == btnRestore_) btnRestore_ = nullptr;
}

void TKBController::DoOnError(TKBComponent* sender, std::uint16_t errorCode, const std::string& errorMsg) {
  if (OnError) {
    OnError(sender, errorCode, errorMsg);
  } else {
    ShowMessage(errorMsg);
  }
}

void TKBController::DoOnPreEdit(TKBComponent* sender, TKBComponent* losingControl) {
  if (OnPreEdit) OnPreEdit(sender, losingControl);
}

void TKBController::DoOnPostEdit(TKBComponent* sender, TKBComponent* gainingControl) {
  if (OnPostEdit) OnPostEdit(sender, gainingControl);
}

bool TKBController::IsSpecialControl(const TKBComponent* control) const {
  if (!control) return false;
  return control == btnCancel_ || control == btnHelp_ || control == btnRestore_;
}

void TKBController::ShowMessage(const std::string& text) const {
  const TMessageBoxHandler& box = messageBox_ ? messageBox_ : DefaultMessageBox();
  if (box) box(text);
}

void TKBController::PostToControl(TKBBase* control, std::function<void(TKBBase&)> work) {
  if (!control) return;
  // The weak reference is tested when the work runs, because the raw pointer cannot tell that the
  // control was freed in between.
  std::weak_ptr<void> alive = control->Liveness();
  pending_.push_back([control, alive = std::move(alive), work = std::move(work)] {
    if (!alive.expired()) work(*control);
  });
  if (wake_) wake_();
}

void TKBController::PostRefocus(TKBBase* control) {
  PostToControl(control, [](TKBBase& target) {
    target.MakeVisible();
    if (target.CanFocus()) target.SetFocus();
  });
}

void TKBController::RunPending() {
  // The count is fixed at the start: with two entries queued, a third posted by the first waits
  // for the next call. The empty test covers work that itself calls RunPending and drains the
  // queue.
  for (std::size_t n = pending_.size(); n > 0 && !pending_.empty(); --n) {
    std::function<void()> work = std::move(pending_.front());
    // The entry leaves the queue before it runs, so a nested call cannot run it again.
    pending_.pop_front();
    try {
      work();
    } catch (const std::exception& e) {
      ShowMessage(e.what());
    }
  }
}

// ---- TKBBase ----

TKBBase::TKBBase() : alive_(std::make_shared<int>(0)) {}

TKBBase::~TKBBase() = default;

void TKBBase::SetController(TKBController* controller) {
  if (controller == controller_) return;
  if (controller_) RemoveFreeNotification(controller_);
  controller_ = controller;
  if (controller_) controller_->FreeNotification(this);
}

TKBForm* TKBBase::ParentForm() const {
  if (parentForm_) return parentForm_;
  for (TKBComponent* owner = Owner(); owner; owner = owner->Owner()) {
    if (auto* form = dynamic_cast<TKBForm*>(owner)) return form;
  }
  return nullptr;
}

TKBController* TKBBase::FindController(const TKBForm& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    if (auto* controller = dynamic_cast<TKBController*>(form.Component(i))) return controller;
  }
  return nullptr;
}

void TKBBase::CreateWnd() {
  TKBForm* form = ParentForm();
  // While the form is loading, a window may be made without a controller; Notification can adopt
  // one later. The throw comes before handleAllocated_ is set, so a failed call leaves the control
  // without a window.
  if (!controller_ && !(form && form->Loading())) {
    TKBController* found = form ? FindController(*form) : nullptr;
    if (!found) throw Exception("No Controller Assigned.");
    SetController(found);
  }
  handleAllocated_ = true;
}

void TKBBase::Notification(TKBComponent* component, TOperation operation) {
  TKBComponent::Notification(component, operation);
  if (operation == TOperation::Remove) {
    if (component == controller_) controller_ = nullptr;
    if (component == parentForm_) parentForm_ = nullptr;
  } else if (!controller_) {
    if (auto* controller = dynamic_cast<TKBController*>(component)) SetController(controller);
  }
}

void TKBBase::SetParentForm(TKBForm* form) {
  if (form == parentForm_) return;
  if (parentForm_) RemoveFreeNotification(parentForm_);
  parentForm_ = form;
  if (form) form->FreeNotification(this);
}

void ShowDefaultEntryMessage(const std::string& text) {
  if (DefaultMessageBox()) DefaultMessageBox()(text);
}
