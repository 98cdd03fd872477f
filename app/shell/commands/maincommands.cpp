/*
 * Turns one snapshot of the viewer's command state into flags and texts for menus, tool bar and
 * task list, touching no widget. AddWindowElements completes the snapshot first, because
 * IdleCommands and PopupMenuState only read it. IdleCommands runs a table of element rules, then
 * the rules that need the window's context, then review marks, hints and tasks; each step fills
 * its own flags of one shared result, so a new rule must not assign over a flag another step set.
 * PopupMenuState works from the same elements separately, so a changed rule may have to change in
 * both.
 */
#include "app/shell/commands/maincommands.h"

#include <algorithm>

#include "framework/module/commandelements.h"

namespace ce = command_element;

namespace {

// Tells ApplyElementRules to skip a flag, which then keeps its TCommandUi default (disabled,
// unchecked, shown) unless a later step sets it. It is tested before the state is asked, so -1 is
// never looked up as an element.
constexpr std::int32_t kFromContext = -1;

// A command whose enabled, checked or shown state is one element of the state.
struct TElementRule {
  TMainCommand Command;
  std::int32_t Enabled;
  std::int32_t Checked = kFromContext;
  std::int32_t Shown = kFromContext;
};

// The columns are command, enabled, checked, shown; a row that needs only the last must name
// kFromContext for the third. InsertRow is thus shown by kTableRows but enabled by kRowsEditable:
// in a table whose rows can't be edited it stays visible and greyed. Keep one row per command, as
// a second would overwrite the first.
constexpr TElementRule kElementRules[] = {
    {TMainCommand::Save, ce::kSave},
    {TMainCommand::SaveAs, ce::kSaveAs},
    {TMainCommand::Import, ce::kImport},
    {TMainCommand::NextForm, ce::kNextCopy},
    {TMainCommand::PreviousForm, ce::kPreviousCopy},
    {TMainCommand::OpenLink, ce::kOpenLinks},
    {TMainCommand::OpenList, ce::kOpenLinks},
    {TMainCommand::Provincial, ce::kProvincial},
    {TMainCommand::Spouse, ce::kSpouse},
    {TMainCommand::RsiView, ce::kRsiPage, kFromContext, ce::kRsiShown},
    {TMainCommand::NewForm, ce::kNewForm},
    {TMainCommand::ClearForm, ce::kClearForm},
    {TMainCommand::DeleteForm, ce::kDeleteForm},
    {TMainCommand::Override, ce::kOverride, ce::kOverridden},
    {TMainCommand::FormatOverride, ce::kFormatOverride, ce::kFormatOverridden},
    {TMainCommand::Undo, ce::kUndo},
    {TMainCommand::Redo, kFromContext, kFromContext, ce::kRedo},
    {TMainCommand::Cut, ce::kCut},
    {TMainCommand::Copy, ce::kCopy},
    {TMainCommand::Paste, ce::kPaste},
    {TMainCommand::Memo, ce::kMemo, ce::kMemoAttached},
    {TMainCommand::Addition, ce::kAddition, ce::kAdditionAttached},
    {TMainCommand::InsertRow, ce::kRowsEditable, kFromContext, ce::kTableRows},
    {TMainCommand::DeleteRow, ce::kRowsEditable, kFromContext, ce::kTableRows},
    {TMainCommand::InsertColumn, ce::kRowsEditable, kFromContext, ce::kTableColumns},
    {TMainCommand::DeleteColumn, ce::kRowsEditable, kFromContext, ce::kTableColumns},
    {TMainCommand::DrillDown, ce::kDrillDown},
    {TMainCommand::BackTrack, ce::kBackTrack},
};

void ApplyElementRules(TIdleCommands& out, const TCommandState& state) {
  for (const TElementRule& rule : kElementRules) {
    TCommandUi& ui = out[rule.Command];
    if (rule.Enabled != kFromContext) ui.Enabled = state.Has(rule.Enabled);
    if (rule.Checked != kFromContext) ui.Checked = state.Has(rule.Checked);
    if (rule.Shown != kFromContext) ui.Shown = state.Has(rule.Shown);
  }
}

void ApplyContextRules(TIdleCommands& out, const TCommandContext& context) {
  const bool open = context.FileOpen;
  out[TMainCommand::Close].Enabled = open;
  // Assigning the whole struct also resets Checked, which is harmless here because no row of
  // kElementRules names this command.
  out[TMainCommand::FormMenu] = {.Enabled = true, .Shown = LayoutShowsForms(context.LayoutIndex)};
  out[TMainCommand::Navigator].Enabled = open;
  // Tests the mode for the forms layout alone, unlike the two Shown flags here, which go by the
  // layout index and accept the dual layout too.
  out[TMainCommand::NavigatorButton].Enabled = open && context.LayoutMode == kLayoutForms;
  out[TMainCommand::CloseForm].Enabled = open;
  // Sets this one flag only: Enabled already came from kSpouse in ApplyElementRules, and assigning
  // the whole struct would clear it.
  out[TMainCommand::Spouse].Checked = open && context.SpouseShown;
  out[TMainCommand::EditButtons] = {.Enabled = true, .Shown = LayoutShowsForms(context.LayoutIndex)};
  out[TMainCommand::InterviewPages].Enabled = open;
  out.HideAuditor = context.InterviewPagesVisible && context.AuditorVisible;
}

void ApplyReviewMarks(TIdleCommands& out, const TCommandState& state, std::int32_t mark) {
  const bool marks = state.Has(command_element::kReviewMarks);
  out[TMainCommand::ReviewMenu] = {.Enabled = true, .Shown = marks};
  const std::pair<TMainCommand, std::int32_t> commands[] = {
      {TMainCommand::NoFieldMarking, kReviewNoMarking},
      {TMainCommand::SignOff, kReviewSignOff},
      {TMainCommand::Provisional, kReviewProvisional},
      {TMainCommand::CorrectionRequired, kReviewCorrection},
  };
  // At most one command matches the mark. With kReviewNone (-1), or a value without a command such
  // as 2, none is checked though all may be enabled.
  for (const auto& [command, value] : commands) out[command] = {.Enabled = marks, .Checked = mark == value};
}

void ApplyHints(TIdleCommands& out, const TCommandState& state, const TCommandContext& context) {
  // Without the element the hint stays empty, so a caption left in the context is not shown for a
  // jump that can't be made.
  if (state.Has(command_element::kDrillDown)) out.DrillDownHint = context.DrillDownCaption + " (f6)";
  if (state.Has(command_element::kBackTrack)) out.BackHint = context.BackCaption + " (Alt+F7)";
}

void ApplyTasks(TIdleCommands& out, const TCommandState& state, const TCommandContext& context) {
  const auto has = [&](std::int32_t element) { return state.Has(element); };
  // A task has no enabled flag, only shown, so both elements are needed: where the menu greys the
  // command, the task list drops it.
  const bool rows = has(ce::kTableRows) && has(ce::kRowsEditable);
  const bool columns = has(ce::kTableColumns) && has(ce::kRowsEditable);
  const bool marks = has(ce::kReviewMarks);
  const std::string& newCaption = context.ViewerInFront ? context.NewFormCaption : context.FormWord;
  const std::string& deleteCaption = context.ViewerInFront ? context.DeleteFormCaption : context.FormWord;
  // Every task is listed, hidden ones included, and found by its Item, not its position. The two
  // marking tasks exclude each other: mark 0 offers MarkProvisional, marks 1, 3 and 4 offer
  // RemoveMarking, and -1 offers neither.
  out.Tasks = {
      {TNavigatorTask::AddRow, has(ce::kAddRow), {}},
      {TNavigatorTask::InsertRow, rows, {}},
      {TNavigatorTask::DeleteRow, rows, {}},
      {TNavigatorTask::InsertColumn, columns, {}},
      {TNavigatorTask::DeleteColumn, columns, {}},
      {TNavigatorTask::NewForm, has(ce::kNewForm), "New " + newCaption},
      {TNavigatorTask::DeleteForm, has(ce::kDeleteForm), "Delete " + deleteCaption},
      {TNavigatorTask::Override, has(ce::kOverride), {}},
      {TNavigatorTask::Memo, has(ce::kMemo), {}},
      {TNavigatorTask::Addition, has(ce::kAddition), {}},
      {TNavigatorTask::AdditionalInfo, has(ce::kAdditionalInfo), {}},
      {TNavigatorTask::MarkProvisional, marks && context.ReviewMark == kReviewNoMarking, {}},
      {TNavigatorTask::RemoveMarking, marks && context.ReviewMark > kReviewNoMarking, {}},
      {TNavigatorTask::CloseForm, context.ViewerInFront, {}},
  };
}

}  // namespace

bool LayoutShowsForms(std::int32_t layoutIndex) { return layoutIndex == kLayoutForms || layoutIndex == kLayoutDual; }

// Only ever sets elements and never clears one, so what the viewer set survives a false addition.
// The state must therefore be built afresh for each update, or an old kBackTrack would stay on.
void AddWindowElements(TCommandState& state, const TWindowAdditions& additions, bool auditorVisible) {
  if (additions.NextCopy) state.Set(ce::kNextCopy, true);
  if (additions.PreviousCopy) state.Set(ce::kPreviousCopy, true);
  if (additions.RsiPage) state.Set(ce::kRsiPage, true);
  if (additions.BackTrack) state.Set(ce::kBackTrack, true);
  if (auditorVisible) state.Set(ce::kAuditorVisible, true);
}

bool TIdleCommands::TaskShown(TNavigatorTask item) const {
  auto found = std::find_if(Tasks.begin(), Tasks.end(), [item](const TTaskUi& task) { return task.Item == item; });
  return found != Tasks.end() && found->Shown;
}

// Gives the caption even of a hidden task; an item not in the list gives an empty string.
std::string TIdleCommands::TaskCaption(TNavigatorTask item) const {
  auto found = std::find_if(Tasks.begin(), Tasks.end(), [item](const TTaskUi& task) { return task.Item == item; });
  return found != Tasks.end() ? found->Caption : std::string();
}

TIdleCommands IdleCommands(const TCommandState& state, const TCommandContext& context) {
  TIdleCommands out;
  ApplyElementRules(out, state);
  ApplyContextRules(out, context);
  ApplyReviewMarks(out, state, context.ReviewMark);
  ApplyHints(out, state, context);
  ApplyTasks(out, state, context);
  return out;
}

TPopupMenu PopupMenuState(const TCommandState& state, bool interviewViewerFocused) {
  const auto has = [&](std::int32_t element) { return state.Has(element); };
  TPopupMenu menu;
  // The three clipboard items appear or vanish together: if only pasting is possible, Cut and Copy
  // are still shown, greyed.
  const bool clipboard = has(ce::kCut) || has(ce::kCopy) || has(ce::kPaste);
  menu[TPopupItem::TypingList] = {.Enabled = true, .Shown = has(ce::kTypingList)};
  menu[TPopupItem::Cut] = {.Enabled = has(ce::kCut), .Shown = clipboard};
  menu[TPopupItem::Copy] = {.Enabled = has(ce::kCopy), .Shown = clipboard};
  menu[TPopupItem::Paste] = {.Enabled = has(ce::kPaste), .Shown = clipboard};
  menu[TPopupItem::ReviewSeparator] = {.Enabled = true, .Shown = has(ce::kReviewMarks)};
  menu[TPopupItem::ReviewMarks] = {.Enabled = true, .Shown = has(ce::kReviewMarks)};
  // Shown is left out here and in the next three items, so it keeps its default of true and they
  // are greyed rather than hidden.
  menu[TPopupItem::Memo] = {.Enabled = has(ce::kMemo), .Checked = has(ce::kMemoAttached)};
  menu[TPopupItem::Override] = {.Enabled = has(ce::kOverride), .Checked = has(ce::kOverridden)};
  menu[TPopupItem::FormatOverride] = {.Enabled = has(ce::kFormatOverride), .Checked = has(ce::kFormatOverridden)};
  menu[TPopupItem::Addition] = {.Enabled = has(ce::kAddition), .Checked = has(ce::kAdditionAttached)};
  const bool rows = has(ce::kTableRows);
  const bool columns = has(ce::kTableColumns);
  const bool editable = has(ce::kRowsEditable);
  menu[TPopupItem::InsertRow] = {.Enabled = editable, .Shown = rows};
  menu[TPopupItem::DeleteRow] = {.Enabled = editable, .Shown = rows};
  menu[TPopupItem::InsertColumn] = {.Enabled = editable, .Shown = columns};
  menu[TPopupItem::DeleteColumn] = {.Enabled = editable, .Shown = columns};
  menu[TPopupItem::RsiView] = {.Enabled = has(ce::kRsiPage), .Shown = has(ce::kRsiShown)};
  // This element works in reverse, refusing instead of allowing, so an empty state leaves Print
  // enabled.
  menu[TPopupItem::Print] = {.Enabled = !has(ce::kPrintFormRefused)};
  menu[TPopupItem::CloseForm] = {.Enabled = !interviewViewerFocused, .Shown = !interviewViewerFocused};
  return menu;
}
