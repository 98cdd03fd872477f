/*
 * Exercises the controller that the entry controls of a form share: how controls find it, how
 * references to freed components are cleared, and how errors and focus changes are put off. A
 * control is bound when the controller is created or, if made later, when its own window is.
 * Posted work waits in a queue, a wake handler is told of it, and RunPending carries it out in the
 * order posted. Components made with NewComponent belong to their form, which frees them, so the
 * tests delete one by hand just to see what its absence does.
 */
#include "app/lib/entry/entrycontroller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace {

// An entry control whose refocus is recorded (or fails, when asked to).
class FakeControl : public TKBBase {
 public:
  // The log is borrowed and must outlive the control; without one, nothing is recorded.
  explicit FakeControl(std::vector<std::string>* log = nullptr) : log_(log) {}
  void MakeVisible() override { Log("show " + Name()); }
  bool CanFocus() const override { return canFocus; }
  void SetFocus() override {
    // Throwing before the log line means a failed focus leaves just its "show" entry.
    if (failFocus) throw std::runtime_error("focus failed");
    Log("focus " + Name());
  }
  bool canFocus = true;
  bool failFocus = false;

 private:
  void Log(const std::string& line) {
    if (log_) log_->push_back(line);
  }
  std::vector<std::string>* log_;
};

TEST(ControllerTest, StartsWithItsDefaults) {
  TKBController controller;
  EXPECT_EQ(controller.Epoch(), 1900);
  EXPECT_TRUE(controller.InsertMode());
  EXPECT_FALSE(controller.ErrorPending());
  EXPECT_EQ(controller.CommandProcessor().TableCount(), 2);
}

// A control made before the controller is bound as soon as the controller exists, one made after
// it when its window is created. A second controller does not take over, but one assigned by hand
// survives window creation.
TEST(ControllerTest, ControlsBindToTheFirstControllerOfTheirForm) {
  TKBForm form;
  auto* early = NewComponent<FakeControl>(form);  // made before any controller
  auto* first = NewComponent<TKBController>(form);
  auto* second = NewComponent<TKBController>(form);
  auto* late = NewComponent<FakeControl>(form);
  EXPECT_EQ(early->Controller(), first);
  late->CreateWnd();
  EXPECT_EQ(late->Controller(), first);
  EXPECT_TRUE(late->HandleAllocated());

  auto* explicitOne = NewComponent<FakeControl>(form);
  explicitOne->SetController(second);
  explicitOne->CreateWnd();
  EXPECT_EQ(explicitOne->Controller(), second);
}

TEST(ControllerTest, FreeingAControllerClearsEveryReference) {
  TKBForm form;
  TKBForm otherForm;
  auto* controller = NewComponent<TKBController>(form);
  auto* sameForm = NewComponent<FakeControl>(form);
  // This control is not among the components of the controller's form, so it has to be told of the
  // deletion by watching the controller itself.
  auto* elsewhere = NewComponent<FakeControl>(otherForm);
  sameForm->CreateWnd();
  elsewhere->SetController(controller);  // watched across forms
  // Makes sure the control was bound, so that the null found below comes from the deletion.
  ASSERT_EQ(sameForm->Controller(), controller);
  delete controller;
  EXPECT_EQ(sameForm->Controller(), nullptr);
  EXPECT_EQ(elsewhere->Controller(), nullptr);
}

TEST(ControllerTest, FreeingAButtonClearsOnlyItsReference) {
  TKBForm form;
  auto* controller = NewComponent<TKBController>(form);
  auto* cancel = NewComponent<TKBComponent>(form);
  auto* help = NewComponent<TKBComponent>(form);
  // A button without an owner shows that clearing the reference does not depend on a form.
  auto* restore = new TKBComponent();  // owned by no form
  controller->SetBtnCancel(cancel);
  controller->SetBtnHelp(help);
  controller->SetBtnRestore(restore);
  EXPECT_TRUE(controller->IsSpecialControl(help));
  delete help;
  EXPECT_EQ(controller->BtnHelp(), nullptr);
  EXPECT_EQ(controller->BtnCancel(), cancel);
  EXPECT_TRUE(controller->IsSpecialControl(cancel));
  delete restore;
  EXPECT_EQ(controller->BtnRestore(), nullptr);
  // Two button references are null by now; null must not match them and pass for a special
  // control.
  EXPECT_FALSE(controller->IsSpecialControl(nullptr));
}

TEST(ControllerTest, AFormWithoutControllerRefusesTheWindow) {
  TKBForm form;
  auto* control = NewComponent<FakeControl>(form);
  // The message is checked as well as the type, which EXPECT_THROW alone would not do.
  try {
    control->CreateWnd();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "No Controller Assigned.");
  }
  // The refusal leaves no half-made window, so the same control can try again below.
  EXPECT_FALSE(control->HandleAllocated());
  FakeControl orphan;
  EXPECT_THROW(orphan.CreateWnd(), Exception);

  form.SetLoading(true);  // while the form loads, no controller is needed yet
  control->CreateWnd();
  EXPECT_TRUE(control->HandleAllocated());
}

TEST(ControllerTest, PostedErrorComesBeforeTheRefocus) {
  // Declared before the form, the log is destroyed after it and so outlives the controls that
  // write to it.
  std::vector<std::string> log;
  TKBForm form;
  auto* controller = NewComponent<TKBController>(form);
  auto* field = NewComponent<FakeControl>(form, &log);
  field->SetName("field");
  int wakes = 0;
  controller->SetWakeHandler([&] { ++wakes; });
  controller->OnError = [&](TKBComponent* sender, std::uint16_t code, const std::string& text) {
    log.push_back(sender->Name() + " error " + std::to_string(code) + " " + text);
  };
  controller->SetErrorPending(true);
  controller->PostToControl(field, [&](TKBBase& target) {
    // The text is set and read when the queue runs, not when the step is posted. The captured
    // locals are still alive then because RunPending is called in this same test.
    controller->SetLastErrorText("Bad value");
    controller->DoOnError(&target, 261, controller->LastErrorText());
  });
  controller->PostRefocus(field);
  // One wake for each of the two posts.
  EXPECT_EQ(wakes, 2);
  EXPECT_TRUE(log.empty());  // nothing runs before the event loop gets there
  controller->RunPending();
  EXPECT_EQ(log, (std::vector<std::string>{"field error 261 Bad value", "show field", "focus field"}));
  EXPECT_FALSE(controller->HasPending());
}

// The freed control's refocus is dropped, the failing one's exception text goes to the message
// box, and the hidden one is shown but not focused. Posting the failing control before the hidden
// one proves that an exception does not stop the rest of the queue.
TEST(ControllerTest, RefocusSkipsFreedAndUnfocusableControlsAndShowsExceptions) {
  std::vector<std::string> log;
  std::vector<std::string> boxes;
  TKBForm form;
  auto* controller = NewComponent<TKBController>(form);
  controller->SetMessageBox([&](const std::string& text) { boxes.push_back(text); });
  auto* gone = NewComponent<FakeControl>(form, &log);
  auto* hidden = NewComponent<FakeControl>(form, &log);
  auto* failing = NewComponent<FakeControl>(form, &log);
  hidden->SetName("hidden");
  hidden->canFocus = false;
  failing->SetName("failing");
  failing->failFocus = true;
  controller->PostRefocus(gone);
  controller->PostRefocus(failing);
  controller->PostRefocus(hidden);
  delete gone;
  EXPECT_NO_THROW(controller->RunPending());
  EXPECT_EQ(log, (std::vector<std::string>{"show failing", "show hidden"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"focus failed"}));
}

// With no OnError handler the text goes to the message box, and a null sender is accepted.
TEST(ControllerTest, ErrorsWithoutHandlerGoToTheMessageBox) {
  std::vector<std::string> boxes;
  TKBController controller;
  controller.SetMessageBox([&](const std::string& text) { boxes.push_back(text); });
  controller.DoOnError(nullptr, 1, "Invalid date");
  EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid date"}));
  int pre = 0;
  int post = 0;
  controller.DoOnPreEdit(nullptr, nullptr);  // unassigned: nothing
  controller.OnPreEdit = [&](TKBComponent*, TKBComponent*) { ++pre; };
  controller.OnPostEdit = [&](TKBComponent*, TKBComponent*) { ++post; };
  controller.DoOnPreEdit(nullptr, nullptr);
  controller.DoOnPostEdit(nullptr, nullptr);
  EXPECT_EQ(pre, 1);
  EXPECT_EQ(post, 1);
}

// At the end of the inner block the form frees its controller, which clears the watcher's
// reference. The moved component must have left the form's list by then, or both forms would free
// it; it survives and makes the count of the other form 2, together with the watcher.
TEST(ComponentTest, OwnerFreesItsComponentsAndWatchersAreTold) {
  TKBForm other;
  auto* watcher = NewComponent<FakeControl>(other);
  {
    TKBForm form;
    auto* controller = NewComponent<TKBController>(form);
    watcher->SetController(controller);
    auto* moved = NewComponent<TKBComponent>(form);
    other.InsertComponent(moved);  // changes owner
    EXPECT_EQ(moved->Owner(), &other);
    EXPECT_EQ(form.ComponentCount(), 1);
  }
  EXPECT_EQ(watcher->Controller(), nullptr);
  EXPECT_EQ(other.ComponentCount(), 2);
}

}  // namespace
