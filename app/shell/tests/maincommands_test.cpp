/*
 * Feeds hand-built command states and window contexts to IdleCommands and PopupMenuState and
 * checks which commands, tasks, captions and hints come out, without opening a window. The state
 * says what the form in front allows, the context what the window is showing, and a result often
 * needs both. StateWith and OpenFileIn build the two inputs, and a test then changes one of them
 * to show which side decides. AddWindowElements is checked in the other direction, as it writes
 * the window's own facts into a state.
 */
#include "app/shell/commands/maincommands.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "framework/module/commandelements.h"

namespace {

namespace ce = command_element;
using C = TMainCommand;

// Elements not listed stay unset, so a test names just what it needs and an empty state stands for
// a form that offers nothing.
TCommandState StateWith(std::initializer_list<std::int32_t> elements) {
  TCommandState state;
  for (const std::int32_t element : elements) state.Set(element, true);
  return state;
}

// Index and mode get the same layout here. A case where they differ has to overwrite LayoutMode
// afterwards, as the dual layout in the interview mode does below. Captions, review mark and
// visibility flags keep their defaults.
TCommandContext OpenFileIn(std::int32_t layout) {
  TCommandContext context;
  context.FileOpen = true;
  context.LayoutIndex = layout;
  context.LayoutMode = layout;
  context.ViewerInFront = true;
  context.FormWord = "form";
  return context;
}

TEST(MainCommandsTest, WithoutAFileTheFileCommandsAndInterviewPagesAreDisabled) {
  TCommandContext context;
  context.LayoutIndex = kLayoutForms;
  const TIdleCommands out = IdleCommands(TCommandState{}, context);
  // The cast puts the command's number into the failure message, as the loop would not otherwise
  // tell which command failed.
  for (const C command :
       {C::Save, C::SaveAs, C::Close, C::InterviewPages, C::Navigator, C::NavigatorButton, C::CloseForm})
    EXPECT_FALSE(out[command].Enabled) << static_cast<int>(command);
  EXPECT_TRUE(out[C::FormMenu].Shown);  // the Form menu still follows the layout
  EXPECT_FALSE(out.TaskShown(TNavigatorTask::CloseForm));
}

// Each row runs twice in the same context, once with an empty state and once with its single
// element, so the element is the only difference. The run without it catches a command that is on
// regardless.
TEST(MainCommandsTest, EachCommandFollowsItsElement) {
  struct Case {
    C command;
    std::int32_t element;
    bool checked;  // the element checks the command rather than enabling it
  };
  // Memo stands here twice because its two flags are independent: kMemo enables the command, while
  // kMemoAttached checks it. InsertRow needs only kRowsEditable to be enabled; whether it is shown
  // is a separate flag with its own element.
  const Case cases[] = {
      {C::Save, ce::kSave, false},
      {C::SaveAs, ce::kSaveAs, false},
      {C::Import, ce::kImport, false},
      {C::NextForm, ce::kNextCopy, false},
      {C::PreviousForm, ce::kPreviousCopy, false},
      {C::OpenList, ce::kOpenLinks, false},
      {C::RsiView, ce::kRsiPage, false},
      {C::Cut, ce::kCut, false},
      {C::Copy, ce::kCopy, false},
      {C::Paste, ce::kPaste, false},
      {C::Undo, ce::kUndo, false},
      {C::Memo, ce::kMemo, false},
      {C::Memo, ce::kMemoAttached, true},
      {C::Override, ce::kOverridden, true},
      {C::Addition, ce::kAdditionAttached, true},
      {C::InsertRow, ce::kRowsEditable, false},
      {C::DrillDown, ce::kDrillDown, false},
      {C::BackTrack, ce::kBackTrack, false},
  };
  const TCommandContext context = OpenFileIn(kLayoutForms);
  for (const Case& c : cases) {
    const TIdleCommands without = IdleCommands(TCommandState{}, context);
    const TIdleCommands with = IdleCommands(StateWith({c.element}), context);
    const auto flag = [&](const TIdleCommands& out) {
      return c.checked ? out[c.command].Checked : out[c.command].Enabled;
    };
    EXPECT_FALSE(flag(without)) << c.element;
    EXPECT_TRUE(flag(with)) << c.element;
  }
}

// The auditor is visible and its element set in both contexts, so neither can explain the
// different HideAuditor: true in the interview layout, false in the dual one.
TEST(MainCommandsTest, InterviewLayoutHidesTheEditingButtonsAndTheAuditor) {
  TCommandContext context = OpenFileIn(kLayoutInterview);
  context.InterviewPagesVisible = true;
  context.AuditorVisible = true;
  const TIdleCommands out = IdleCommands(StateWith({ce::kAuditor}), context);
  EXPECT_FALSE(out[C::EditButtons].Shown);
  EXPECT_FALSE(out[C::FormMenu].Shown);
  EXPECT_FALSE(out[C::NavigatorButton].Enabled);
  EXPECT_TRUE(out.HideAuditor);
  TCommandContext dual = OpenFileIn(kLayoutDual);
  dual.AuditorVisible = true;
  const TIdleCommands forms = IdleCommands(StateWith({ce::kAuditor}), dual);
  EXPECT_TRUE(forms[C::EditButtons].Shown);
  EXPECT_FALSE(forms.HideAuditor);
}

// Index and mode decide different things. In the last row the index is dual and the mode
// interview: the Form menu and editing buttons still show, so they follow the index, while the
// navigator button stays disabled.
TEST(MainCommandsTest, FormMenuAndEditingButtonsShowOnlyWhereTheFormsShow) {
  struct Case {
    std::int32_t index;
    std::int32_t mode;
    bool forms;
    bool navigatorButton;  // enabled in the forms mode only
  };
  const Case cases[] = {
      {kLayoutNone, kLayoutNone, false, false},  // before any layout: the interview control alone
      {kLayoutInterview, kLayoutInterview, false, false},
      {kLayoutForms, kLayoutForms, true, true},
      {kLayoutDual, kLayoutDual, true, false},
      {kLayoutDual, kLayoutInterview, true, false},  // the Check page in the interview mode
  };
  for (const Case& c : cases) {
    TCommandContext context = OpenFileIn(c.index);
    context.LayoutMode = c.mode;
    const TIdleCommands out = IdleCommands(TCommandState{}, context);
    EXPECT_EQ(out[C::FormMenu].Shown, c.forms) << c.index;
    EXPECT_EQ(out[C::EditButtons].Shown, c.forms) << c.index;
    EXPECT_EQ(out[C::NavigatorButton].Enabled, c.navigatorButton) << c.index;
    // The helper has to agree with the commands for the same index, or callers of the two would
    // disagree on whether forms are in view.
    EXPECT_EQ(LayoutShowsForms(c.index), c.forms) << c.index;
  }
}

// Shown and Enabled come from different elements: kTableRows alone gives a visible but disabled
// InsertRow. The navigator task has no disabled form to fall back on, so it appears only once
// kRowsEditable is set too. The column command stays hidden throughout, since no column element is
// given.
TEST(MainCommandsTest, RowAndColumnCommandsNeedBothTheirTableElementAndEditableRows) {
  const TCommandContext context = OpenFileIn(kLayoutForms);
  const TIdleCommands rowsOnly = IdleCommands(StateWith({ce::kTableRows}), context);
  EXPECT_TRUE(rowsOnly[C::InsertRow].Shown);
  EXPECT_FALSE(rowsOnly[C::InsertRow].Enabled);
  EXPECT_FALSE(rowsOnly[C::InsertColumn].Shown);
  EXPECT_FALSE(rowsOnly.TaskShown(TNavigatorTask::InsertRow));
  const TIdleCommands both = IdleCommands(StateWith({ce::kTableRows, ce::kRowsEditable}), context);
  EXPECT_TRUE(both.TaskShown(TNavigatorTask::InsertRow));
  EXPECT_FALSE(both.TaskShown(TNavigatorTask::InsertColumn));
}

TEST(MainCommandsTest, NewAndDeleteTasksTakeTheFrontFormsCaptions) {
  TCommandContext context = OpenFileIn(kLayoutForms);
  context.NewFormCaption = "Employment";
  context.DeleteFormCaption = "SA101 Employment";
  const TIdleCommands out = IdleCommands(StateWith({ce::kNewForm, ce::kDeleteForm}), context);
  EXPECT_EQ(out.TaskCaption(TNavigatorTask::NewForm), "New Employment");
  EXPECT_EQ(out.TaskCaption(TNavigatorTask::DeleteForm), "Delete SA101 Employment");
  // The captions remain set, but with the viewer no longer in front they must not be used: "New
  // Employment" becomes "New form", with the general word. The task itself stays, as its element
  // is still there.
  context.ViewerInFront = false;
  const TIdleCommands none = IdleCommands(StateWith({ce::kNewForm}), context);
  EXPECT_EQ(none.TaskCaption(TNavigatorTask::NewForm), "New form");
  EXPECT_TRUE(none.TaskShown(TNavigatorTask::NewForm));
  EXPECT_FALSE(none.TaskShown(TNavigatorTask::DeleteForm));
}

// The four marks behave like radio buttons: all are enabled, and exactly the one matching
// ReviewMark is checked. With kReviewSignOff, SignOff is checked and RemoveMarking offered; only
// kReviewNoMarking offers MarkProvisional instead, so the two tasks never appear together here.
TEST(MainCommandsTest, ReviewMarksCheckTheMarkAndOfferTheMatchingTask) {
  struct Case {
    std::int32_t mark;
    C checked;
    bool provisionalTask;
    bool removeTask;
  };
  const Case cases[] = {
      {kReviewNoMarking, C::NoFieldMarking, true, false},
      {kReviewSignOff, C::SignOff, false, true},
      {kReviewProvisional, C::Provisional, false, true},
      {kReviewCorrection, C::CorrectionRequired, false, true},
  };
  for (const Case& c : cases) {
    TCommandContext context = OpenFileIn(kLayoutForms);
    context.ReviewMark = c.mark;
    const TIdleCommands out = IdleCommands(StateWith({ce::kReviewMarks}), context);
    for (const C command : {C::NoFieldMarking, C::SignOff, C::Provisional, C::CorrectionRequired}) {
      EXPECT_TRUE(out[command].Enabled);
      EXPECT_EQ(out[command].Checked, command == c.checked) << c.mark;
    }
    EXPECT_EQ(out.TaskShown(TNavigatorTask::MarkProvisional), c.provisionalTask) << c.mark;
    EXPECT_EQ(out.TaskShown(TNavigatorTask::RemoveMarking), c.removeTask) << c.mark;
  }
  // Without kReviewMarks the menu and the provisional task both go, though a file is open and the
  // forms are showing.
  const TIdleCommands without = IdleCommands(TCommandState{}, OpenFileIn(kLayoutForms));
  EXPECT_FALSE(without[C::ReviewMenu].Shown);
  EXPECT_FALSE(without.TaskShown(TNavigatorTask::MarkProvisional));
}

// Both runs have the same captions, so the empty hints come from the missing elements. A hint is
// the caption followed by its key in brackets, "Employment" giving "Employment (f6)"; the
// comparison is exact, including the small f.
TEST(MainCommandsTest, HintsOnlyWithTheirElements) {
  TCommandContext context = OpenFileIn(kLayoutForms);
  context.DrillDownCaption = "Employment";
  context.BackCaption = "Main return";
  const TIdleCommands out = IdleCommands(StateWith({ce::kDrillDown, ce::kBackTrack}), context);
  EXPECT_EQ(out.DrillDownHint, "Employment (f6)");
  EXPECT_EQ(out.BackHint, "Main return (Alt+F7)");
  const TIdleCommands none = IdleCommands(TCommandState{}, context);
  EXPECT_TRUE(none.DrillDownHint.empty());
  EXPECT_TRUE(none.BackHint.empty());
}

TEST(MainCommandsTest, WindowAddsItsOwnElements) {
  TCommandState state;
  // The designated initialisers have to keep the order in which the members are declared. The last
  // argument is the auditor's visibility and ends up as kAuditorVisible; a false member such as
  // PreviousCopy leaves its element unset.
  AddWindowElements(state, {.NextCopy = true, .PreviousCopy = false, .RsiPage = true, .BackTrack = true}, true);
  EXPECT_TRUE(state.Has(ce::kNextCopy));
  EXPECT_FALSE(state.Has(ce::kPreviousCopy));
  EXPECT_TRUE(state.Has(ce::kRsiPage));
  EXPECT_TRUE(state.Has(ce::kBackTrack));
  EXPECT_TRUE(state.Has(ce::kAuditorVisible));
}

// The second argument says whether the popup belongs to the interview viewer. One clipboard
// element shows the whole clipboard group: with kCopy alone Cut is visible but disabled, and with
// no such element Paste is hidden.
TEST(MainCommandsTest, PopupHidesCloseFormForTheInterviewViewerAndShowsClipboardTogether) {
  const TCommandState state = StateWith({ce::kCopy, ce::kMemo, ce::kMemoAttached});
  const TPopupMenu interview = PopupMenuState(state, true);
  EXPECT_FALSE(interview[TPopupItem::CloseForm].Shown);
  EXPECT_FALSE(interview[TPopupItem::CloseForm].Enabled);
  EXPECT_TRUE(interview[TPopupItem::Cut].Shown);
  EXPECT_FALSE(interview[TPopupItem::Cut].Enabled);
  EXPECT_TRUE(interview[TPopupItem::Copy].Enabled);
  EXPECT_TRUE(interview[TPopupItem::Memo].Checked);
  EXPECT_FALSE(interview[TPopupItem::TypingList].Shown);
  const TPopupMenu forms = PopupMenuState(TCommandState{}, false);
  EXPECT_TRUE(forms[TPopupItem::CloseForm].Shown);
  EXPECT_FALSE(forms[TPopupItem::Paste].Shown);
  EXPECT_TRUE(forms[TPopupItem::Print].Enabled);
  // This element works in reverse: Print is enabled with an empty state, and setting
  // kPrintFormRefused takes it away.
  EXPECT_FALSE(PopupMenuState(StateWith({ce::kPrintFormRefused}), false)[TPopupItem::Print].Enabled)
      << "an interview page is not printed";
}

}  // namespace
