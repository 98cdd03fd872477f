// Chooses and applies the main window's layout: which table entry is in
// use for the chosen mode and the interview page in front, and what the
// window shows in it. The window's widgets stay behind ILayoutHost, so the
// rules are tested without a window.
#pragma once

#include <cstdint>

#include "app/shell/layouts/layouts.h"

// What applying a layout asks of the main window.
class ILayoutHost {
 public:
  virtual ~ILayoutHost() = default;

  virtual bool FileOpen() = 0;
  // The interview control's page tabs; the interview pane's following of
  // the focused field (the dual layout).
  virtual void ShowInterviewTabs(bool visible) = 0;
  virtual void SetFollowFocusedField(bool follow) = 0;
  // Arranges the interview control, splitter and forms for the entry in
  // use: the interview fills the window (0), the forms alone (1), the
  // interview across the top at Height above the forms (2).
  virtual void ArrangePanels(std::int32_t index, std::int32_t height) = 0;
  // With a file: the pane takes its form set, and "Start" gives way to
  // "Prepare"; without: "Start" comes to the front and the pane takes the
  // current module. Then the pane is bound to the open file (or none).
  virtual void BindInterview() = 0;
  virtual void InterviewFollowForm() = 0;
  // While held, the interview pane lays out only the last page it is
  // shown, when the hold ends.
  virtual void HoldInterviewDisplay(bool hold) = 0;
  // The interview pane opens its focused field's form in the main window.
  virtual void ShowFocusedFieldForm() = 0;
  virtual void ShowAuditor(bool visible) = 0;
  virtual void ShowNavigator(bool visible, std::int32_t width) = 0;
  virtual void CheckLayoutCommand(std::int32_t mode) = 0;
  // The viewer in front takes the keyboard focus.
  virtual void FocusViewer() = 0;
  virtual void MinimizeGroups(bool navigatorTasks, bool interviewHelp) = 0;
  // The interview pane's section tree takes the width (0: its own).
  virtual void SizeGuideposts(std::int32_t width) = 0;
};

class TLayoutController {
 public:
  explicit TLayoutController(ILayoutHost& host) : host_(host) {}

  std::int32_t LayoutMode() const { return mode_; }
  std::int32_t LayoutIndex() const { return index_; }
  bool Busy() const { return busy_; }
  TLayoutTable& Table() { return table_; }
  const TLayoutTable& Table() const { return table_; }

  // Nothing while a layout is being applied or for a negative mode.
  void ApplyLayout(std::int32_t mode, TInterviewPage page);
  // The navigator was brought up by its own command: the forms layout is
  // recorded as the one in use, with its navigator shown, and its command
  // checked; one the interview fills (no form, no navigator on the screen)
  // is arranged for the forms layout with the page in front. The dual
  // layout, which shows the forms, stays in use with its navigator shown.
  void RecordFormsLayout(TInterviewPage page);
  // A file was opened or closed: the layout in use is arranged again.
  void Rearrange(TInterviewPage page);
  // The window's resize handlers: the entry in use keeps the interview
  // panel's height and its help group's state.
  void InterviewResized(std::int32_t height);
  void InterviewHelpResized(bool minimized);
  // The user dragged the divider beside the interview's section tree.
  void GuidepostsResized(std::int32_t width);
  void NavigatorResized(std::int32_t width);
  // The user showed or hid the auditor or the navigator, or folded the
  // navigator's Tasks group: the entry in use keeps it.
  void AuditorShown(bool visible);
  void NavigatorShown(bool visible);
  void NavigatorTasksFolded(bool minimized);
  // The interview follows the form in front (a tab change, a field focused
  // on a form, a form opened for it) in the interview and dual layouts.
  bool InterviewFollowsForms() const { return mode_ == kLayoutInterview || mode_ == kLayoutDual; }

 private:
  void Arrange(std::int32_t index, std::int32_t mode);
  void BindAndFollowForm();

  ILayoutHost& host_;
  TLayoutTable table_ = InitialLayoutTable();
  std::int32_t mode_ = kLayoutNone;
  std::int32_t index_ = kLayoutNone;
  bool busy_ = false;
};
