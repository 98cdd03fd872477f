/*
 * Runs the editing of the tape: one floating editor serves the current cell while the sheet holds
 * the rows. Keys and characters go first to ControlKey and ControlChar, which turn them into cell
 * moves, signs, brackets or operators; what these refuse goes on to the editor. Typed text returns
 * to the sheet through EndEdit, which writes to the edited cell, not the current one, so code that
 * removes rows sets editedRow_ to -1 before EndEdit can run again. A changed amount leads to
 * Recalculate, which ends by notifying the listeners through Changed.
 */
#include "app/lib/controls/spreadcalc.h"

#include <algorithm>

#include "app/lib/controls/tapesum.h"

#include "app/lib/entry/commands.h"
#include "app/lib/entry/keybindings.h"
#include "app/lib/entry/numbertext.h"
#include "app/lib/entry/virtualkeys.h"
#include "base/numfmt.h"

namespace {

constexpr std::uint16_t kValueMaxLength = 15;
constexpr std::uint16_t kDescriptionMaxLength = 200;

// True for an empty text as well as one of spaces alone; a tab counts as content.
bool HasBlankText(const std::string& text) { return text.find_last_not_of(' ') == std::string::npos; }

}  // namespace

TKBSpreadCalc::TKBSpreadCalc(const TEditorMaker& makeEditor) : data_(std::make_unique<TKBSpreadCalcData>()) {
  controller_ = NewComponent<TKBController>(form_);
  editor_ = makeEditor ? makeEditor(form_) : NewComponent<TKBEdit>(form_);
  editor_->SetBorderStyle(bsNone);
  editor_->SetAutoTopMargin(false);
  editor_->OnChange = [this](TKBComponent*) {
    if (OnFiguresChanged) OnFiguresChanged();
  };
  // The description width is still 0 here, so this gives the value column; WindowCreated chooses
  // again after the layout.
  currentColumn_ = EntryColumn();
}

TKBSpreadCalc::~TKBSpreadCalc() = default;

void TKBSpreadCalc::SetData(std::unique_ptr<TKBSpreadCalcData> data) {
  if (!data || data.get() == data_.get()) return;
  const bool reload = editorShown_;
  EndEdit();
  data_ = std::move(data);
  currentRow_ = 0;
  currentColumn_ = kValueColumn;
  Recalculate();
  // EntryColumn reads the description flag of the sheet in data_, so it is asked only after the
  // new sheet is in place.
  currentColumn_ = EntryColumn();
  if (reload) ShowEditor(true);
  Changed();
}

void TKBSpreadCalc::SetDecimals(int decimals) {
  // Values out of range are pulled in, so -1 becomes 0. ShowEditor then stores what was typed and
  // reloads the cell with the new number of places.
  data_->Decimals = static_cast<std::uint8_t>(std::clamp(decimals, 0, int{TKBSpreadCalcData::kMaxDecimals}));
  if (editorShown_) ShowEditor(false);
}

void TKBSpreadCalc::SetOptions(TKBSpreadCalcOptions options) {
  options_ = options;
  if (editorShown_) ShowEditor(false);
}

void TKBSpreadCalc::SetShowDescription(bool show) {
  if (show == ShowDescription()) return;
  if (show) {
    data_->Settings |= TKBSpreadCalcData::kShowDescriptions;
  } else {
    data_->Settings &= static_cast<std::uint8_t>(~TKBSpreadCalcData::kShowDescriptions);
  }
  // Hiding the column takes away the cell being edited, so its text is stored and the same row's
  // value cell takes over.
  if (!DescriptionHasWidth() && currentColumn_ == kDescriptionColumn) {
    EndEdit();
    currentColumn_ = kValueColumn;
    if (editorShown_) ShowEditor(false);
  }
  if (OnShowDescriptionChanged) OnShowDescriptionChanged();
}

void TKBSpreadCalc::WindowCreated() {
  EndEdit();
  currentColumn_ = EntryColumn();
  if (editorShown_) ShowEditor(true);
}

bool TKBSpreadCalc::IsSelectable(std::int32_t row) const {
  if (row < 0 || row >= data_->Count()) return false;
  return !data_->IsError(row) || ShowDescription();
}

// ---- Cell editor ----

void TKBSpreadCalc::ConfigureEditor() {
  TKBEdit& edit = *editor_;
  // Read-only is cleared first and set again only after a value's text is loaded. The editor is
  // shared by all cells, so a result row would otherwise leave the next cell locked. The
  // description of a result row stays editable.
  edit.SetReadOnly(false);
  if (currentColumn_ == kValueColumn) {
    edit.SetInputType(itNumber);
    edit.SetMaxLength(kValueMaxLength);
    // A tape shown in whole pounds still adds the pence typed: its editor
    // takes them, and the figures are rounded only where they are shown.
    edit.SetFixedDecimal(Decimals() > 0 ? Decimals() : kFreeDecimals);
    TEditOptions options = kDefaultEditOptions | Opt(eoRightAlign) | Opt(eoAllowNegative) | Opt(eoInsertSeparators);
    if (HasScOpt(options_, scoBracketNegative)) options |= Opt(eoBracketAlign) | Opt(eoBracketNegative);
    if (HasScOpt(options_, scoAutoDecimal)) options |= Opt(eoAutoDecimal);
    edit.SetOptions(options);
    const std::string text = data_->FormatExactValue(currentRow_, HasScOpt(options_, scoBracketNegative));
    if (edit.GetText() != text) edit.SetText(text);
    edit.SetReadOnly(IsResultRow(currentRow_));
  } else {
    edit.SetInputType(itString);
    edit.SetMaxLength(kDescriptionMaxLength);
    edit.SetOptions(kDefaultEditOptions);
    const std::string text = data_->GetDescription(currentRow_);
    if (edit.GetText() != text) edit.SetText(text);
  }
}

void TKBSpreadCalc::ShowEditor(bool selectAll) {
  // Stores the cell being left while editedRow_ and editedColumn_ still name it; only then do they
  // take the current cell.
  EndEdit();
  editedRow_ = currentRow_;
  editedColumn_ = currentColumn_;
  ConfigureEditor();
  // Read back from the editor rather than from the sheet, so that EndEdit compares two texts which
  // the editor itself returned.
  loadedText_ = editor_->GetText();
  if (!editorShown_) {
    editor_->CreateWnd();
    editorShown_ = true;
  }
  editor_->SetState(esFocused, true);
  if (selectAll) editor_->SelectAll();
}

void TKBSpreadCalc::EndEdit() {
  // An editedRow_ of -1 means there is nothing to store; that is how the text of a deleted or
  // cleared row is dropped.
  if (!editorShown_ || editedRow_ < 0 || editedRow_ >= data_->Count()) return;
  if (editedColumn_ == kDescriptionColumn) {
    const std::string text = editor_->GetText();
    if (data_->GetDescription(editedRow_) != text) data_->SetDescription(editedRow_, text);
    return;
  }
  // These rows show calculated figures, so the editor's text is not written over them.
  if (data_->IsError(editedRow_) || IsResultRow(editedRow_)) return;
  // A figure only looked at keeps what was typed, however it was shown.
  if (editor_->GetText() == loadedText_) return;
  // Text may differ while the amount does not: "5.00" retyped as "5" writes nothing and starts no
  // recalculation. This also makes a second call for the same cell harmless.
  const Amount amount = editor_->GetAsCurrency();
  if (data_->GetValue(editedRow_) != amount) {
    data_->SetValue(editedRow_, amount);
    Recalculate();
  }
}

void TKBSpreadCalc::HideEditor() {
  // Has to run before editorShown_ is cleared, because EndEdit returns at once when no editor is
  // shown.
  EndEdit();
  editorShown_ = false;
  editedRow_ = -1;
  editor_->SetState(esFocused, false);
}

// ---- Recalculation ----

void TKBSpreadCalc::Recalculate() {
  // EndEdit and Recalculate call each other. When the EndEdit below stores a new amount, its own
  // call to Recalculate returns here, and the outer call does the work once with that amount
  // included.
  if (recalculating_) return;
  recalculating_ = true;
  EndEdit();
  RecalculateTape(*data_, evaluator_);
  recalculating_ = false;
  Changed();
}

std::unique_ptr<TKBSpreadCalcData> TKBSpreadCalc::ClosedCopy() {
  std::unique_ptr<TKBSpreadCalcData> sheet = data_->Clone(false);
  // The same conditions under which EndEdit stores an amount, but here the amount goes into the
  // copy, so asking for a total never ends the edit.
  const bool typingValue = editorShown_ && editedColumn_ == kValueColumn && editedRow_ >= 0 &&
                           editedRow_ < sheet->Count() && !sheet->IsError(editedRow_) && !IsResultRow(editedRow_);
  if (typingValue) sheet->SetValue(editedRow_, editor_->GetAsCurrency());
  RecalculateTape(*sheet, evaluator_);
  // Follows the recalculation, so the open sum is closed on rows that already include the amount
  // being typed.
  CloseOpenSum(*sheet, evaluator_);
  return sheet;
}

std::optional<Amount> TKBSpreadCalc::RunningTotal() {
  const std::unique_ptr<TKBSpreadCalcData> sheet = ClosedCopy();
  if (!sheet->HasTotal()) return std::nullopt;
  return sheet->GetTotal();
}

std::string TKBSpreadCalc::RunningTotalText() {
  const std::unique_ptr<TKBSpreadCalcData> sheet = ClosedCopy();
  // The closed copy has its total in the last row, so that row's text is the running total.
  return sheet->FormatValue(sheet->Count() - 1, HasScOpt(options_, scoBracketNegative));
}

// ---- Rows ----

void TKBSpreadCalc::MoveToRow(std::int32_t row, int column) {
  // Callers rely on this: the row searches return -1 when they find nothing, and passing that on
  // leaves the current cell as it is.
  if (row < 0 || row >= data_->Count()) return;
  const bool focused = editorShown_;
  EndEdit();
  const std::int32_t leaving = currentRow_;
  // The row left is dropped only if it carries nothing: blank description, value 0, no operator,
  // not a result, and not the sheet's only row.
  if (leaving != row && data_->Count() > 1 && !IsResultRow(leaving) && HasBlankText(data_->GetDescription(leaving)) &&
      data_->GetValue(leaving) == 0 && data_->GetOperatorChar(leaving) == ' ') {
    data_->Delete(leaving);
    // The editor still holds the deleted row's text, and its index now belongs to the row that
    // moved up. Without this, the EndEdit inside Recalculate could write to that row.
    editedRow_ = -1;
    // Leaving blank row 3 for row 5 makes the target row 4; a target above, such as row 2, keeps
    // its number.
    if (row > leaving) --row;
    Recalculate();
  }
  currentRow_ = row;
  currentColumn_ = column == kDescriptionColumn && !DescriptionHasWidth() ? kValueColumn : column;
  if (focused) ShowEditor(true);
  Changed();
}

void TKBSpreadCalc::InsertRow(std::int32_t index) {
  EndEdit();
  data_->Insert(index, TKBSpreadCalcRowData{});
  if (editorShown_) ShowEditor(true);
  Changed();
}

void TKBSpreadCalc::DeleteRow(std::int32_t index) {
  if (index < 0 || index >= data_->Count()) return;
  EndEdit();
  // Same reason as in MoveToRow: the index will name another row once this one is gone.
  editedRow_ = -1;
  // The only row is not deleted; the sheet is cleared instead, so currentRow_ needs no adjustment.
  if (data_->Count() == 1) {
    data_->Clear();
  } else {
    data_->Delete(index);
    // Deleting row 4 of rows 0 to 4 while it is current makes row 3 current.
    if (currentRow_ >= data_->Count()) currentRow_ = data_->Count() - 1;
  }
  Recalculate();
  if (editorShown_) ShowEditor(true);
}

void TKBSpreadCalc::Clear() {
  editor_->SetText("");
  // What was being typed is discarded, not stored: the EndEdit inside ShowEditor finds no edited
  // row.
  editedRow_ = -1;
  data_->Clear();
  currentRow_ = 0;
  currentColumn_ = EntryColumn();
  if (editorShown_) ShowEditor(true);
  Changed();
}

void TKBSpreadCalc::ToggleRowSign(std::int32_t row) {
  // While the value is in the editor, the sign is changed there and reaches the sheet with the
  // next EndEdit. Otherwise the sheet is changed directly.
  if (editorShown_ && editedRow_ == row && editedColumn_ == kValueColumn) {
    editor_->ToggleSign();
    return;
  }
  data_->SetNegative(row, !data_->IsNegative(row));
  Recalculate();
}

// ---- Keys ----

void TKBSpreadCalc::PressKey(std::uint8_t key, std::uint8_t shift, bool keypad) {
  if (ControlKey(key, shift, keypad)) return;
  editor_->KeyCommand(static_cast<std::uint16_t>(controller_->CommandProcessor().TranslateShiftByte(key, shift)));
}

void TKBSpreadCalc::TypeChar(char ch) {
  if (ControlChar(ch)) return;
  editor_->DoCommand(cmd::kNone);
  editor_->TypeChar(ch);
}

bool TKBSpreadCalc::ControlKey(std::uint8_t key, std::uint8_t shift, bool keypad) {
  // Reported as consumed, so that the key does not reach the editor either.
  if (resizing_) return true;
  const bool allowTabs = HasScOpt(options_, scoAllowTabs);
  if (key == vk::kTab && shift == kShiftKeyShift && allowTabs) {
    PreviousCell();
    return true;
  }
  // In the value column, keypad Enter always totals, while the main Enter adds only if the row has
  // no operator yet and otherwise just moves on. Typing 12, Enter, 5, keypad Enter on an empty
  // tape gives row 0 '+', row 1 '=' and the total in row 2.
  if (key == vk::kReturn && (shift & (kShiftKeyCtrl | kShiftKeyAlt)) == 0) {
    if (currentColumn_ == kValueColumn && keypad) {
      EnterOperator('=');
    } else if (currentColumn_ == kValueColumn && data_->GetOperatorChar(currentRow_) == ' ') {
      EnterOperator('+');
    } else {
      NextCell();
    }
    return true;
  }
  const std::int16_t command = controller_->CommandProcessor().TranslateShiftByte(key, shift);
  if (command == cmd::kTab && !allowTabs) return false;
  return ControlCommand(command);
}

bool TKBSpreadCalc::ControlCommand(std::int16_t command) {
  const bool shifted = false;  // the extending commands are other codes
  const std::int32_t caret = editor_->CaretPos();
  const auto textEnd = static_cast<std::int32_t>(editor_->GetRawText().size());
  const bool noSelection = editor_->GetSelLength() == 0;
  switch (command) {
    case cmd::kDown: MoveDown(); return true;
    case cmd::kUp: MoveUp(); return true;
    case cmd::kLeft:
      // Left and Right leave the cell only from the end of the text and with nothing selected.
      // MoveToRow selects the whole text, so in a filled cell the first press belongs to the
      // editor.
      if (caret != 0 || !noSelection || shifted) return false;
      PreviousCell();
      return true;
    case cmd::kWordLeft: PreviousCell(); return true;
    case cmd::kRight:
      if (caret != textEnd || !noSelection) return false;
      NextCell();
      return true;
    case cmd::kWordRight: NextCell(); return true;
    case cmd::kHome:
      if (currentColumn_ != kValueColumn || caret != 0 || !DescriptionHasWidth()) return false;
      MoveToRow(currentRow_, kDescriptionColumn);
      return true;
    case cmd::kEnd:
      if (currentColumn_ != kDescriptionColumn || caret != textEnd) return false;
      MoveToRow(currentRow_, kValueColumn);
      return true;
    case cmd::kPageUp: MoveToRow(std::max(0, currentRow_ - visibleRows_), currentColumn_); return true;
    case cmd::kPageDown:
      // Stops at the last row: from row 7 of 10 rows with 5 visible, 12 becomes 9.
      MoveToRow(std::min(data_->Count() - 1, currentRow_ + visibleRows_), currentColumn_);
      return true;
    case cmd::kTop: MoveToRow(0, EntryColumn()); return true;
    // The search begins one past the end, so the last row itself is tried first.
    case cmd::kBottom: MoveToRow(NextSelectable(data_->Count(), -1), kValueColumn); return true;
    case cmd::kTab: {
      const char op = data_->GetOperatorChar(currentRow_);
      // Unlike Enter, Tab enters '+' again on a row that already has it, which adds a new row when
      // that row is the last.
      if (currentColumn_ == kValueColumn && (op == ' ' || op == '+')) {
        EnterOperator('+');
      } else {
        NextCell();
      }
      return true;
    }
    default: return false;
  }
}

bool TKBSpreadCalc::ControlChar(char ch) {
  // Tab and Enter are acted on as keys in ControlKey; their characters are swallowed so that they
  // never become text.
  if (ch == '\t') return true;
  // In a description, brackets and operators are ordinary text and go to the editor.
  if (currentColumn_ != kValueColumn) return false;
  switch (ch) {
    case '(':
    case ')':
      if (ch == '(') {
        data_->SetOpenBracket(currentRow_, !data_->HasOpenBracket(currentRow_));
      } else {
        data_->SetCloseBracket(currentRow_, !data_->HasCloseBracket(currentRow_));
      }
      if (!(editorShown_ && editedRow_ == currentRow_)) Recalculate();
      Changed();
      return true;
    case '\\':
    case '_': editor_->ToggleSign(); return true;
    case '\r':
    case '\n': return true;
    case '+':
    case '-':
    case '*':
    case '/':
    case '=': EnterOperator(ch); return true;
    default: return false;
  }
}

void TKBSpreadCalc::EnterOperator(char op) {
  // The amount must be in the sheet before rows are added and the tape is recalculated.
  EndEdit();
  const std::int32_t row = currentRow_;
  const std::int32_t last = data_->Count() - 1;
  if (row == last) {
    data_->Add(TKBSpreadCalcRowData{});
  } else if (op == '=' && data_->GetOperatorChar(row) != '=') {
    data_->Insert(row + 1, TKBSpreadCalcRowData{});
  }
  if (op == '=' && data_->GetDescription(row + 1).empty()) data_->SetDescription(row + 1, kTapeTotalDescription);
  // Set before the move below: a row with an operator is kept by MoveToRow even when its value is
  // 0 and its description blank.
  data_->SetOperator(row, op);
  Recalculate();
  const std::int32_t next = NextSelectable(row, 1);
  if (DescriptionHasWidth()) {
    MoveToRow(next, kDescriptionColumn);
  } else if (next >= 0) {
    MoveToRow(next, kValueColumn);
  } else {
    NextCell();
  }
  // Raised last, when the total is calculated and the current cell has moved on.
  if (op == '=' && OnTotal) OnTotal();
}

// ---- Cell moves ----

std::int32_t TKBSpreadCalc::NextSelectable(std::int32_t from, int step) const {
  // Starts beside the given row, never on it; step is 1 or -1. Error rows count only while
  // descriptions are shown, unlike in NextNonError, which always skips them.
  for (std::int32_t row = from + step; row >= 0 && row < data_->Count(); row += step) {
    if (IsSelectable(row)) return row;
  }
  return -1;
}

std::int32_t TKBSpreadCalc::NextNonError(std::int32_t from, int step) const {
  for (std::int32_t row = from + step; row >= 0 && row < data_->Count(); row += step) {
    if (!data_->IsError(row)) return row;
  }
  return -1;
}

void TKBSpreadCalc::NextCell() {
  // An error row has no value to enter, so from its description the move goes straight to the next
  // row.
  if (currentColumn_ == kDescriptionColumn && !data_->IsError(currentRow_)) {
    MoveToRow(currentRow_, kValueColumn);
    return;
  }
  const std::int32_t next = NextSelectable(currentRow_, 1);
  if (next >= 0) MoveToRow(next, DescriptionHasWidth() ? kDescriptionColumn : kValueColumn);
}

void TKBSpreadCalc::PreviousCell() {
  if (currentColumn_ == kValueColumn && DescriptionHasWidth()) {
    MoveToRow(currentRow_, kDescriptionColumn);
    return;
  }
  const std::int32_t previous =
      currentColumn_ == kDescriptionColumn ? NextSelectable(currentRow_, -1) : currentRow_ - 1;
  if (previous < 0) return;
  // Going back normally lands on the value, but an error row is entered at its description.
  const bool toDescription = data_->IsError(previous) && DescriptionHasWidth();
  MoveToRow(previous, toDescription ? kDescriptionColumn : kValueColumn);
}

void TKBSpreadCalc::MoveDown() {
  const std::int32_t last = data_->Count() - 1;
  // Down on a total at the end of the tape opens a new row for further entries; MoveToRow does not
  // delete the total, since it is a result row.
  if (currentRow_ == last && IsResultRow(last)) {
    EndEdit();
    data_->Add(TKBSpreadCalcRowData{});
    MoveToRow(last + 1, currentColumn_);
    return;
  }
  if (currentColumn_ == kDescriptionColumn) {
    MoveToRow(NextSelectable(currentRow_, 1), kDescriptionColumn);
    return;
  }
  const std::int32_t next = NextNonError(currentRow_, 1);
  if (next >= 0) {
    MoveToRow(next, kValueColumn);
  } else {
    // Only error rows are left below, or none: NextCell enters the next one's description if that
    // column has width, and otherwise stays put.
    NextCell();
  }
}

void TKBSpreadCalc::MoveUp() {
  if (currentColumn_ == kDescriptionColumn) {
    MoveToRow(NextSelectable(currentRow_, -1), kDescriptionColumn);
    return;
  }
  const std::int32_t previous = NextNonError(currentRow_, -1);
  if (previous >= 0) {
    MoveToRow(previous, kValueColumn);
  } else if (currentRow_ > 0 && DescriptionHasWidth()) {
    MoveToRow(currentRow_ - 1, kDescriptionColumn);
  }
}

void TKBSpreadCalc::Changed() {
  if (OnChanged) OnChanged();
  if (OnFiguresChanged) OnFiguresChanged();
}

bool TKBSpreadCalc::CanPaste(std::string_view clipboard) const {
  if (clipboard.empty()) return false;
  std::int64_t amount = 0;
  // Only whether the text parses matters here; the amount itself is thrown away.
  return currentColumn_ != kValueColumn || TryTextToCurrency(clipboard, amount);
}
