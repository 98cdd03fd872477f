/*
 * Moves the field focus over a page in answer to keys and commands. A key becomes a command; the
 * command first ends the edit of the focused field, then fills a move with a target frame, a
 * scroll position and a scroll mode, and at the end scrolls and focuses the target. The viewer's
 * focused frame is the state all of this shares. Ending an edit can rebuild the page, so a field
 * is remembered by index and row and looked up again, not kept as a pointer.
 */
#include "app/viewer/browser/navigator.h"

#include <algorithm>

#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/virtualkeys.h"
#include "app/viewer/browser/navhost.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/tableframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "app/viewer/view/writegate.h"
#include "framework/module/ikbclient.h"
#include "framework/module/isinglegroup.h"
#include "framework/pageformat/pagedata.h"
#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pageframes.h"

namespace {

// Bits of a field's navigation flags, read when Tab or Return looks for the next field: search by
// position on the page, or follow the explicit link into the row below or above.
constexpr uint16_t kNavByPosition = 1u << 2;
constexpr uint16_t kNavNextRow = 1u << 3;
constexpr uint16_t kNavPreviousRow = 1u << 4;
constexpr int32_t kContextAbove = 200, kContextBelow = 100;  // page units of context kept in view

bool In(uint16_t command, std::initializer_list<uint16_t> set) {
  return std::find(set.begin(), set.end(), command) != set.end();
}

TBasicFieldFrame* AsField(TBasicFrame* frame) { return dynamic_cast<TBasicFieldFrame*>(frame); }

}  // namespace

const TCursorMatrix& TFieldNavigator::Matrix() const { return viewer_.CursorMatrix; }

// The cursor matrix is searched first, then the viewer's frames by exact index. A negative row
// accepts the first frame with the index in the matrix, whatever its row; a negative index finds
// nothing.
TBasicFrame* TFieldNavigator::Find(int32_t index, int32_t row) const {
  if (index < 0) return nullptr;
  for (TBasicFrame* frame : Matrix())
    if (frame->Index == index && (row < 0 || frame->GetRow() == row)) return frame;
  return viewer_.FindFrame(index, row, kExactFrameIndex);
}

int32_t TFieldNavigator::PageBottom() const { return viewer_.Bounds.Bottom; }

TFrameRect TFieldNavigator::ViewRect(TFramePoint scroll) const {
  return {scroll.X, scroll.Y, scroll.X + host_.ViewWidth(), scroll.Y + host_.ViewHeight()};
}

// ---- moving the focus ----

bool TFieldNavigator::SetFocusFrame(TBasicFrame* frame, TScrollMode mode, bool showError) {
  // False means one thing here: the old field refused to be left. Cases with nothing to do return
  // true, so a caller can go on with its command.
  if (viewer_.Settings.CodeOption != fcoNone || viewer_.Settings.Printing || !host_.HasController()) return true;
  if (frame && frame == viewer_.FocusedFrame) {
    host_.FocusField();
    return true;
  }
  // A frame that cannot take the focus leaves the present focus where it is.
  if (frame && !frame->CanFocus()) return true;
  TBasicFrame* old = viewer_.FocusedFrame;
  if (!frame && !old) return true;
  changing_ = true;
  // Checked before anything changes, so a refusal leaves the old field focused and its edit open.
  if (old && !host_.ValidateEntry(old, showError)) {
    changing_ = false;
    return false;
  }
  const int32_t index = frame ? frame->Index : -1, row = frame ? frame->GetRow() : -1;
  if (old) {
    host_.EndEdit(old);  // may rebuild the page: frames are found again below
    if (viewer_.FocusedFrame) viewer_.FocusedFrame->InvalidateFrame();
  }
  viewer_.FocusedFrame = nullptr;
  frame = index >= 0 ? Find(index, row) : nullptr;
  viewer_.FocusedFrame = frame;
  if (frame) {
    TFrameRect r = frame->GetPageRect();
    // Context is limited to a quarter of the free height on each side, so field and context
    // together still fit the view. With a view of 600 and a field of 20 the limit is 145: at a
    // scale of one, 145 is kept above and 100 below. A field taller than the view gets none.
    if (mode == smWithContext) {
      const int32_t d = std::max((host_.ViewHeight() - r.Height()) / 4, 0);
      r.Top -= std::min(viewer_.ScaleX(kContextAbove), d);
      r.Bottom += std::min(viewer_.ScaleX(kContextBelow), d);
    }
    if (mode != smNone) host_.ScrollRectIntoView(r);
    frame->InvalidateFrame();
    host_.FocusField();
  }
  // The host's answer may lay the page out again (a pane resizing the
  // control), building the frames anew: the frame is not read after it.
  const bool fieldFocused = AsField(frame) != nullptr;
  host_.FocusChanged();
  if (fieldFocused) {
    // The place is a local passed by address, so it can be read only while the call runs.
    TPageLocation place{viewer_.FormNumber + index * kFormMultiplier, 0, 0, true};
    host_.SendToMainForm({viewer_.Client(), &place});
  }
  changing_ = false;
  return true;
}

// ---- keys ----

bool TFieldNavigator::KeyDown(uint8_t key, uint8_t shift, TKBCommandProcessor* processor) {
  // Tab and Return are handled before the processor is asked, so its bindings cannot change them.
  // True comes back only when the processor knows no command for the key; without a processor the
  // answer is false.
  const bool shifted = shift & kShiftKeyShift, ctrl = shift & kShiftKeyCtrl;
  if (key == vk::kTab && ctrl) {
    ExecuteCommand(shifted ? navcmd::kPreviousTab : navcmd::kNextTab);
    return false;
  }
  if (key == vk::kTab || key == vk::kReturn) {
    ExecuteCommand(shifted ? navcmd::kPreviousField : navcmd::kNextField);
    return false;
  }
  if (!processor) return false;
  const int16_t command = processor->TranslateShiftByte(key, shift);
  const bool none = command <= 0 || command >= navcmd::kNoCommand;
  if (!none) ExecuteCommand(static_cast<uint16_t>(command));
  return none;
}

// ---- commands ----

void TFieldNavigator::PostToOwner(uint16_t command) { host_.PostToOwner({command}); }

// Runs one command from start to end. The repeat command writes its value first, while the field
// is still focused, and then passes through the rest like a command without a target, which puts
// the focus back on the same field.
void TFieldNavigator::ExecuteCommand(uint16_t command, int32_t param) {
  if (command == navcmd::kRepeatAbove) RepeatValueAbove();
  TBasicFrame* t = viewer_.FocusedFrame;
  const int32_t index = t ? t->Index : -1, row = t ? t->GetRow() : -1;
  // The edit ends before a target is chosen, so the search sees the page as it is after posting.
  // If the field refuses to be left, the whole command is dropped.
  if (!SetFocusFrame(nullptr, smNone, true)) return;
  t = Find(index, row);  // ending the edit may have rebuilt the page
  TRowKey key;
  // The row key is set only when the field belongs to the group its scrolling frame scrolls;
  // otherwise the vertical search gets an empty key.
  if (TBorderFrame* s = ScrollFrameOf(t); s && FieldGroupOf(t) == s->ScrollGroup) key = {t->GetRow(), s->ScrollGroup};
  TMove move;
  move.Scroll = host_.ScrollPosition();
  const int32_t line = viewer_.GetFont(0).GetLineHeight() + 1;
  if (In(command, {15, 76, 81, 73, 80})) {
    const bool down = In(command, {15, 76, 81});
    if (t && !t->GetPageRect().IsEmpty()) {
      MoveVertical(t, down, key, move);
    } else {
      // With no field to start from, the view itself moves by one text line, held between the top
      // and the page's bottom.
      move.Scroll.Y = down ? std::min(move.Scroll.Y + line, PageBottom()) : std::max(move.Scroll.Y - line, 0);
      move.Mode = smNone;
    }
  } else if (In(command, {16, 45, 83})) {
    // The right and bottom bounds lie beyond any scroll position; the host limits them to the end
    // of its range.
    move = {Matrix().empty() ? nullptr : Matrix().back(), smNone, {viewer_.Bounds.Right, PageBottom()}};
  } else if (In(command, {31, 42, 82})) {
    move = {Matrix().empty() ? nullptr : Matrix().front(), smNone, {0, 0}};
  } else if (In(command, {46, 74, 78, 55, 75, 79})) {
    if (t) MoveHorizontal(t, In(command, {55, 75, 79}), move);
  } else if (command == 48 || command == 52) {
    MovePage(t, command == 48, command, move);
  } else if (command == 71) {
    move.Target = NearestBelow(Matrix(), move.Scroll.Y, ViewRect(move.Scroll), host_.ViewHeight());
    move.Mode = smNone;
  } else if (command == navcmd::kNextField || command == navcmd::kPreviousField) {
    // False means that the main form or a neighbouring control has taken over, so the focus must
    // not be put back here.
    if (t && !NextField(t, command == navcmd::kNextField, move)) return;
  } else if (command == navcmd::kGoToSection) {
    GoToSection(param, move);
  } else if (command == navcmd::kGoToPrintedPage) {
    const auto& breaks = viewer_.PageBreaks;
    // Page 0 starts at the top and page n at break n - 1: with breaks at 1000 and 2000, page 2
    // scrolls to 2000. A number outside the range does nothing.
    if (param >= 0 && param <= static_cast<int32_t>(breaks.size())) GoToY(param == 0 ? 0 : breaks[param - 1], move);
  } else if (In(command, {89, 90, 97, 98})) {
    PostToOwner(command);
    move.Mode = smNone;
  } else if (command == navcmd::kNextRow || command == navcmd::kPreviousRow) {
    if (t) MoveTableRow(t, command == navcmd::kNextRow, move);
  } else if (command == 93 || command == 94) {
    if (t) StepSection(t, command == 93, move);
  } else if (command == 95 || command == 96) {
    if (t) StepPrintedPage(t, command == 95, move);
  } else if (command >= navcmd::kReviewMark0 && command <= navcmd::kReviewMark4) {
    if (t) ToggleReviewMark(t, command - navcmd::kReviewMark0);
    t = Find(index, row);
    move.Mode = smNone;
  }
  // Scrolling comes before focusing, because focusing may scroll further to show the target and
  // must have the last word. Without a target the focus returns to the field it came from.
  host_.ScrollTo(move.Scroll.X, move.Scroll.Y);
  SetFocusFrame(move.Target ? move.Target : t, move.Mode, false);
}

void TFieldNavigator::MoveVertical(TBasicFrame* t, bool down, TRowKey key, TMove& move) {
  move.Target = NearestVertical(Matrix(), t, down, true, key);
}

void TFieldNavigator::MoveHorizontal(TBasicFrame* t, bool right, TMove& move) {
  move.Target = NearestHorizontal(Matrix(), t, right);
  TBorderFrame* s = ScrollFrameOf(t);
  if (!s || FieldGroupOf(t) != s->ScrollGroup) return;
  // Leaving the group or its scrolling frame counts as outside. Rows may still be hidden there, so
  // the frame is scrolled before the focus is allowed to go out.
  const bool targetOutside =
      !move.Target || FieldGroupOf(move.Target) != s->ScrollGroup || ScrollFrameOf(move.Target) != s;
  // Going left from the first visible row shows the row above: at row offset 4, a field in row 4
  // scrolls the frame by -1 and the same field in row 3 becomes the target. Index and row are
  // taken before the scroll, which changes what the frames show.
  if (!right && targetOutside && t->GetRow() == s->RowOffset && s->RowOffset > 0) {
    const int32_t index = t->Index, row = t->GetRow() - 1;
    viewer_.ScrollFrameRows(*s, -1);
    move.Target = Find(index, row);
  } else if (right && (!move.Target || InSameRadioGroup(move.Target, t)) && CanShowAnotherRow(s)) {
    const int32_t index = t->Index, row = t->GetRow() + 1;
    viewer_.ScrollFrameRows(*s, 1);
    move.Target = Find(index, row);
  }
}

// Scrolls by one view height and looks for a field in the same horizontal span as the focused one.
// If nothing lies below the old view, the search turns upwards from the new one. The owner is sent
// the command when the target is the starting field, or when paging down finds none.
void TFieldNavigator::MovePage(TBasicFrame* t, bool down, uint16_t command, TMove& move) {
  const int32_t h = host_.ViewHeight();
  const TFrameRect old = ViewRect(move.Scroll);
  const TFrameRect width = t ? t->GetPageRect() : old;
  move.Mode = smNone;
  if (down) {
    move.Scroll.Y = std::min(move.Scroll.Y + h, std::max(PageBottom() - h, 0));
    move.Target = NearestBelow(Matrix(), old.Bottom, width, h);
    if (!move.Target) move.Target = NearestAbove(Matrix(), ViewRect(move.Scroll));
  } else {
    move.Scroll.Y = std::max(move.Scroll.Y - h, 0);
    move.Target = NearestBelow(Matrix(), move.Scroll.Y, width, h);
  }
  if (move.Target == t || (down && !move.Target)) PostToOwner(command);
}

// The stop's page number holds the field index in its upper 16 bits, so 0x00050000 names field 5.
// A radio button also counts as the stop when the stop names another button of its group.
bool TFieldNavigator::AtTutorialStop(TBasicFrame* t) const {
  const TPageLocation stop = host_.TutorialStop();
  if (!stop.Assigned) return false;
  const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(stop.Page) >> 16);
  if ((stop.Page & 0xFF) == 0 && index == t->Index && stop.Column == t->GetRow()) return true;
  if (index == 0 || !IsRadioMember(t)) return false;
  TBasicFrame* named = Find(index, stop.Column);
  return named && InSameRadioGroup(named, t);
}

bool TFieldNavigator::NextField(TBasicFrame* t, bool forward, TMove& move) {
  // The main form may take over at the stop; an answer of 1 means it did, and no target is looked
  // for.
  if (forward && AtTutorialStop(t)) {
    TPageLocation stop = host_.TutorialStop();
    if (host_.SendToMainForm({viewer_.Client(), &stop}) == 1) return false;
  }
  auto* field = AsField(t);
  const THTMLField* object = field ? &field->Field() : nullptr;
  const uint16_t nav = object ? object->NavFlags : 0;
  TBorderFrame* s = ScrollFrameOf(t);
  const int32_t n = object ? (forward ? object->NextField : object->PrevField) : 0;
  // A link stored in the field comes before any search. Inside a scrolling frame it matches any
  // row; elsewhere the flags may move it one row on or back.
  if (n >= 1) {
    int32_t row = t->GetRow();
    if (s) row = -1;
    else if (forward && (nav & kNavNextRow)) ++row;
    else if (!forward && (nav & kNavPreviousRow)) --row;
    move.Target = Find(n, row);
  }
  if (!move.Target && (nav & kNavByPosition)) {
    move.Target = NearestVertical(Matrix(), t, forward, false);
    auto* table = dynamic_cast<TTableFrame*>(s);
    // When the search finds nothing, or only another button of the same group, the neighbouring
    // table column is tried. Forward enters it at its first field, backward at its last.
    if (table && (!move.Target || InSameRadioGroup(move.Target, t))) {
      const int32_t column = ColumnOf(s, t);
      move.Target = ColumnField(s, column + (forward ? 1 : -1), !forward);
      if (!move.Target && (forward ? CanShowAnotherRow(s) : s->RowOffset > 0)) {
        viewer_.ScrollFrameRows(*s, forward ? 1 : -1);
        // After scrolling, the same column is used again, since its cells now show other rows.
        move.Target = ColumnField(s, column, !forward);
      }
    }
  } else if (!move.Target) {
    move.Target = NextInOrder(Matrix(), t, forward ? sdForward : sdBackward, !viewer_.Settings.DialogMode);
  }
  // Only a dialog gives the focus away when its fields run out.
  if (!move.Target && viewer_.Settings.DialogMode) {
    host_.LeaveControl(forward);
    return false;
  }
  if (!move.Target && !forward) move.Target = NextInOrder(Matrix(), t, sdBackward, true);
  return true;
}

// ---- tables ----

int32_t TFieldNavigator::ColumnOf(TBorderFrame* s, TBasicFrame* t) const {
  auto* table = dynamic_cast<TTableFrame*>(s);
  if (!table) return -1;
  // A field may sit deep inside its cell, so the parents of the frame are climbed for each cell
  // until one matches. A frame that is in no cell, or not in a table, gives -1.
  for (int32_t row = 0; row < table->Grid.RowCount(); ++row)
    for (int32_t col = 0; col < table->Grid.ColCount(); ++col)
      for (TBasicFrame* f = t; f; f = f->Parent)
        if (f == table->Cell(col, row)) return col;
  return -1;
}

TBasicFrame* TFieldNavigator::ColumnField(TBorderFrame* s, int32_t column, bool last) const {
  auto* table = dynamic_cast<TTableFrame*>(s);
  if (!table || column < 0 || column >= table->Grid.ColCount()) return nullptr;
  TBasicFrame* found = nullptr;
  for (int32_t row = 0; row < table->Grid.RowCount(); ++row) {
    TBasicFrame* cell = table->Cell(column, row);
    // Positions that are not a cell's origin are skipped, so a cell spanning several is considered
    // once.
    if (!cell || !table->IsCellOrigin(column, row)) continue;
    TBasicFrame* field = cell->FirstField();
    if (!field || !field->CanFocus()) continue;
    found = field;
    if (!last) break;
  }
  return found;
}

bool TFieldNavigator::CanShowAnotherRow(TBorderFrame* s) const {
  // With offset 3 and 5 rows shown, a ninth used row can still be scrolled in (8 < 9); with 8 used
  // rows nothing is left to show.
  return s->RowOffset + s->RowCount < viewer_.GetUsedRowCount(s->ScrollGroup);
}

void TFieldNavigator::MoveTableRow(TBasicFrame* t, bool next, TMove& move) {
  TBorderFrame* s = ScrollFrameOf(t);
  if (!s) return;
  const auto* table = dynamic_cast<const THTMLTable*>(s->PageObject);
  // In this row mode a step scrolls the frame by one row and starts again at its first field.
  // Other tables step from column to column instead.
  if (table && table->RowMode == 1) {
    viewer_.ScrollFrameRows(*s, next ? 1 : -1);
    move.Target = s->FirstField();
    return;
  }
  const int32_t column = ColumnOf(s, t);
  move.Target = ColumnField(s, next ? column + 1 : std::max(column - 1, 0), false);
  if ((!move.Target || InSameRadioGroup(move.Target, t)) && CanShowAnotherRow(s)) {
    viewer_.ScrollFrameRows(*s, 1);
    move.Target = ColumnField(s, column, false);
  }
}

// ---- sections and printed pages ----

void TFieldNavigator::GoToY(int32_t y, TMove& move) {
  // Limited so the view does not run past the page's end: for y 900 on a page of 1000 with a view
  // of 400, the scroll stops at 600. The field is still searched from 900, so one higher up in the
  // view is not taken by mistake.
  move.Scroll = {0, std::max(std::min(y, PageBottom() - host_.ViewHeight()), 0)};
  move.Target = NearestBelow(Matrix(), y, ViewRect(move.Scroll), host_.ViewHeight());
  move.Mode = smNone;
  if (move.Target) host_.Remember(move.Target->Index, move.Target->GetRow());
}

void TFieldNavigator::GoToSection(int32_t n, TMove& move) {
  const auto& sections = viewer_.Sections();
  if (n < 0 || n >= static_cast<int32_t>(sections.size())) return;
  GoToY(sections[n].second, move);
  const auto* section =
      viewer_.Page() ? dynamic_cast<const THTMLSection*>(viewer_.Page()->Object(sections[n].first)) : nullptr;
  // A section can name the field to focus, its index in the upper 16 bits. That field replaces the
  // one found by position, both as target and as the remembered place; if it is not on the page,
  // the found one stays.
  if (section && section->FocusTarget > 0) {
    if (TBasicFrame* target = Find(section->FocusTarget >> 16, -1)) {
      move.Target = target;
      host_.Remember(target->Index, target->GetRow());
    }
  }
}

void TFieldNavigator::StepSection(TBasicFrame* t, bool next, TMove& move) {
  const auto& sections = viewer_.Sections();
  const int32_t current = viewer_.SectionAt(t->GetPageRect().Top);
  if (next) {
    if (current + 1 < static_cast<int32_t>(sections.size())) GoToSection(current + 1, move);
  } else if (current > 0) {
    GoToSection(current - 1, move);
  } else {
    // From the first section, or from above it, stepping back goes to the top of the page.
    move = {Matrix().empty() ? nullptr : Matrix().front(), smNone, {0, 0}};
  }
}

void TFieldNavigator::StepPrintedPage(TBasicFrame* t, bool next, TMove& move) {
  const auto& breaks = viewer_.PageBreaks;
  const int32_t top = t->GetPageRect().Top;
  // Counts the breaks above the field, which is its page counted from 0. With breaks at 1000 and
  // 2000, a field at 1500 is on page 1: next goes to 2000, previous to the top. From 2500, on page
  // 2, previous goes to 1000.
  const int32_t current =
      static_cast<int32_t>(std::count_if(breaks.begin(), breaks.end(), [&](int32_t y) { return y < top; }));
  if (next) {
    if (current < static_cast<int32_t>(breaks.size())) GoToY(breaks[current], move);
    else PostToOwner(95);
    return;
  }
  if (current > 1) return GoToY(breaks[current - 2], move);
  move = {Matrix().empty() ? nullptr : Matrix().front(), smNone, {0, 0}};
  // Already on the first field, so the owner gets the command instead.
  if (move.Target == t) PostToOwner(96);
}

// ---- writes ----

void TFieldNavigator::ToggleReviewMark(TBasicFrame* t, int32_t mark) {
  auto* field = AsField(t);
  IKBClient* client = viewer_.Client();
  if (!field || !client || CheckWrite(viewer_, {TWriteKind::ReviewMark, field, 0}) != TWriteRefusal::None) return;
  const TQReference ref = field->FieldRef;
  // Setting the mark a field already has clears it: mark 2 on a field marked 2 gives 0, on a field
  // marked 3 it gives 2.
  const uint8_t next = client->GetReviewMark(ref) == mark ? 0 : static_cast<uint8_t>(mark);
  field->InvalidateFrame();
  client->SetReviewMark(ref, next);
  if (TBasicFrame* again = Find(t->Index, ref.Row)) again->LoadData();
}

void TFieldNavigator::RepeatValueAbove() {
  auto* field = AsField(viewer_.FocusedFrame);
  // The first row has nothing above it to repeat.
  if (!field || field->FieldRef.Row <= 0) return;
  TQReference ref = field->FieldRef, above = ref;
  above.Row = static_cast<int16_t>(above.Row - 1);
  ISingleGroup* from = OpenForRead(viewer_.Client(), above);
  // Opened for writing only once the row above could be read, and through the write check, so a
  // refusal leaves the value as it was.
  ISingleGroup* to = from ? OpenForWrite(viewer_, {TWriteKind::Value, field, field->FlagWord}, ref) : nullptr;
  if (!to) return;
  const int32_t i = ref.Field;
  switch (QRefValueKind(ref)) {
    case kQRefNumber: to->SetNumber(i, from->GetNumber(i)); break;
    case kQRefText: to->SetText(i, from->GetText(i)); break;
    default: to->SetChoice(i, from->GetChoice(i)); break;
  }
  if (TBasicFrame* again = Find(field->Index, ref.Row)) {
    again->LoadData();
    // The field's editor shows the repeated value, which leaving it posts.
    if (again == viewer_.FocusedFrame) host_.FocusField();
  }
}
