// Command dispatch of the entry control and the handler of text, number
// and measurement fields. Every key, character, mouse action and clipboard
// request arrives here as a command code.
#include <algorithm>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/entry/measurer.h"
#include "base/localefmt.h"
#include "framework/eval/mask.h"
#include "framework/module/windowmessages.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

bool IsBlank(char c) { return c == ' '; }

// Commands a read-only field refuses unless AllowReadOnlyEdit grants them.
bool IsEditingCommand(std::uint16_t command) {
  // Copying (6 and 77) and caret moves are not listed, so they work in a read-only field.
  // Restoring (54) is listed because it changes the text.
  switch (command) {
    case 1:
    case 4:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 43:
    case 44:
    case 47:
    case 51:
    case 54:
    case cmd::kChar: return true;
    default: return false;
  }
}

// Codes every handler passes to the owner.
bool IsOwnerMovement(std::uint16_t command) {
  // The plain arrows are not here: TextMove tries them inside the text first and raises them only
  // when the caret can go no further.
  switch (command) {
    case 2:
    case 31:
    case 45:
    case 48:
    case 52:
    case 71:
    case 88:
    case 89:
    case 90: return true;
    default: return (command >= 78 && command <= 83) || (command >= 92 && command <= 105);
  }
}

// Commands after which the text handler keeps the selection.
bool KeepsSelection(std::uint16_t command, bool shift) {
  // These commands set the selection themselves, and collapsing it onto the caret would undo that:
  // cutting a number, for example, leaves the new "0" selected. A mouse press keeps it only with
  // shift, when it has extended it.
  switch (command) {
    case 8:
    case 18:
    case 19:
    case 20:
    case 23:
    case 29:
    case 30:
    case 51:
    case 54:
    case cmd::kMouseDrag:
    case cmd::kDoubleClick: return true;
    case cmd::kMousePress: return shift;
    default: return false;
  }
}

}  // namespace

// ---- Dispatch ----

void TKBCustomEdit::KeyCommand(std::uint16_t command) {
  // Undo must become kRestore before DoCommand, whose checks for a read-only field and for nothing
  // changed know only that code.
  if (command == cmd::kUndo) command = cmd::kRestore;
  if (command == 0 || command == cmd::kToggleInsert) return;
  DoCommand(command);
}

void TKBCustomEdit::TypeChar(char ch) {
  // The character is dropped unless the flag is set, which TextCommand does for ordinary input and
  // for codes it does not know. A key that already ran as a command should not type as well.
  if (!HasState(esKeyNotHandled)) return;
  std::uint16_t command = cmd::kChar;
  // In a date field these three characters become commands. The message still carries the
  // character, but the checks made for kChar no longer apply to it.
  if (HasState(esDatePicture)) {
    if (ch == '+') command = cmd::kIncrease;
    if (ch == '-') command = cmd::kDecrease;
    if (ch == '=') command = cmd::kToday;
  }
  TCommandMsg msg;
  msg.ch = ch;
  DoCommand(command, msg);
}

// Each check can drop the command before it reaches ProcessCommand. The paste check stands before
// the read-only one, so a clipboard that does not fit is reported without asking
// AllowReadOnlyEdit.
void TKBCustomEdit::DoCommand(std::uint16_t command, const TCommandMsg& msg) {
  if (!HandleAllocated()) return;
  if (command == cmd::kChar && msg.ch == '\0') return;
  if (command == cmd::kPaste && !PasteAccepted()) return;
  // A cut with nothing to cut and an undo with nothing changed do nothing:
  // a read-only figure is never overridden for them.
  if ((command == cmd::kCut && !CanCopy()) || (command == cmd::kRestore && !GetModified())) return;
  if (readOnly_ && IsEditingCommand(command) && !ReadOnlyAllows(command, msg.ch)) {
    NotifyCaret();
    Beep();
    return;
  }
  ProcessCommand(command, msg);
  // User codes pass through ProcessCommand first, where the text handler treats them as unknown,
  // and only then reach the user handler.
  if (command >= cmd::kFirstUser) DoOnUserCommand(command);
}

// The error is queued rather than reported here: HandlePosted reports it when DeliverPosted
// empties the queue.
bool TKBCustomEdit::PasteAccepted() {
  const std::uint16_t code = PasteRefusal(ClipboardText());
  if (code == 0) return true;
  NotifyCaret();
  Beep();
  PostToSelf(kMsgReportError, code);
  return false;
}

// Returns 0 when the paste may go ahead, otherwise the error code to report. It changes nothing,
// so TextPaste reads the clipboard again for the paste itself.
std::uint16_t TKBCustomEdit::PasteRefusal(const std::string& text) const {
  if (inputType_ == itNumber) {
    const std::optional<std::string> number = PastedNumberText(text, NumberLayout());
    const bool negative = number && !number->empty() && number->front() == '-';
    // A figure the field cannot hold whole is refused as typing refuses it,
    // never laid out as another number.
    const bool held = number && (!negative || HasOption(eoAllowNegative)) && HoldsAsTyped(*number, NumberLayout());
    return held ? 0 : kErrorValidNumber;
  }
  // A measurement that is too long is not refused here: TextPaste cuts it to the room left.
  if (inputType_ != itString || IsListStyle()) return 0;
  const std::size_t selected = static_cast<std::size_t>(std::max(selEnd_ - selStart_, 0));
  // With a limit of 10 and a text of 8 with 3 selected, 5 characters stay and 5 more fit. The min
  // keeps the unsigned subtraction from wrapping when the text is already longer than the limit.
  const std::size_t room = maxLength_ - std::min<std::size_t>(text_.size() - selected, maxLength_);
  return text.size() > room ? kErrorTextTooLong : 0;
}

// Paste starts as allowed and the other commands as refused; AllowReadOnlyEdit then gets the last
// word. For a character it is asked only if the character is valid where it would go.
bool TKBCustomEdit::ReadOnlyAllows(std::uint16_t command, char ch) {
  bool allow = command == cmd::kPaste;
  if (command != cmd::kChar) {
    AllowReadOnlyEdit(allow);
    return allow;
  }
  // A typed character replaces the selection, so it is judged at the selection's start and not at
  // the caret.
  const std::int32_t at = selEnd_ > selStart_ ? selStart_ : caret_;
  if (IsValidChar(ch, at)) AllowReadOnlyEdit(allow);
  return allow;
}

// List commands are handled here and the rest by the handler of the input type. The steps after
// that are common to all and their order matters: completion may change text and selection, so it
// runs before the caret is updated, and Change comes once both are settled. Any bit in changes
// causes a repaint, but only kTextChanged marks the field modified.
void TKBCustomEdit::ProcessCommand(std::uint16_t command, const TCommandMsg& msg) {
  movementRaised_ = false;
  int changes = 0;
  if (command == cmd::kDropDown) {
    if (style_ == csSimple) {
      Beep();
    } else if (DroppedDown()) {
      CloseUp(false, false);
    } else {
      DropDown();
    }
  } else if (command == cmd::kEscape && DroppedDown() && style_ != csSimple) {
    CloseUp(false, false);
  } else if (command == cmd::kDeleteListItem) {
    DeleteListItem();
  } else {
    switch (inputType_) {
      case itYesNo: changes = YesNoCommand(command, msg); break;
      case itChar: changes = CharChoiceCommand(command, msg); break;
      case itPicture: changes = PictureCommand(command, msg); break;
      default: changes = TextCommand(command, msg); break;
    }
  }
  // Switched off before AutoComplete runs, so that a deletion is not filled in again at once.
  // Ordinary input leaves it alone, because the character is still to come, and an emptied text
  // switches it back on below.
  if (command != cmd::kChar && command != cmd::kNone) autoComplete_ = false;
  // Only up and down leave this value standing, so a run of line moves can go on using it.
  if (command != cmd::kUp && command != cmd::kDown) keptX_ = -1;
  // Leaves out 250 to 252, which are mouse press, mouse drag and ordinary input. A typed character
  // (249) and a double click (253) pass. For commands that switched completion off, AutoComplete
  // only brings the open list into line with the text.
  const bool completes = command != cmd::kDeleteListItem && (command < cmd::kMousePress || command > cmd::kNone);
  if (completes && style_ != csSimple && items_.Count() > 0) changes |= AutoComplete();
  if (text_.empty() && command != cmd::kEscape) autoComplete_ = true;
  const std::int32_t offset = scrollOffset_;
  if (command != cmd::kMousePress) UpdateCaret(true);
  // Moving the caret can scroll the text, and then a repaint is due though the text is the same.
  if (scrollOffset_ != offset) changes |= kViewChanged;
  if (!movementRaised_) NotifyCaret();
  if ((changes & kTextChanged) != 0) {
    SetState(esModified, true);
    Change();
  }
  if (changes != 0) Invalidate();
}

// The command goes out through the queue, so the owner's handler does not run inside this call,
// while ProcessCommand still has work to do on the fields. Setting movementRaised_ makes
// ProcessCommand skip its caret notice.
void TKBCustomEdit::RaiseMovement(std::uint16_t command) {
  if (DroppedDown()) CloseUp(true, false);
  PostToSelf(msg::kMovementCommand, command);
  movementRaised_ = true;
}

void TKBCustomEdit::PostToSelf(std::uint32_t message, std::uintptr_t value) { posted_.emplace_back(message, value); }

void TKBCustomEdit::DeliverPosted() {
  while (!posted_.empty()) {
    const auto [message, value] = posted_.front();
    // Taken off before it is handled, so a handler may post more messages; the loop goes on until
    // those are delivered too.
    posted_.pop_front();
    HandlePosted(message, value);
  }
}

void TKBCustomEdit::HandlePosted(std::uint32_t message, std::uintptr_t value) {
  if (message == msg::kMovementCommand) DoOnMovementCommand(static_cast<std::uint16_t>(value));
  if (message == kMsgReportError && value != 0) {
    const auto code = static_cast<std::uint16_t>(value);
    const std::string text = ErrorMessage(code);
    // An unchanged text is not set again at the controller, while DoOnError is called for each
    // report.
    if (Controller() && Controller()->LastErrorText() != text) Controller()->SetLastErrorText(text);
    DoOnError(code, text);
  }
}

// ---- Selection messages ----

std::uint32_t TKBCustomEdit::GetSel() const {
  // The start goes in the low 16 bits and the end in the high 16: a selection from 2 to 5 gives
  // 0x00050002.
  return static_cast<std::uint32_t>(selStart_ & 0xFFFF) | (static_cast<std::uint32_t>(selEnd_ & 0xFFFF) << 16);
}

// A start of 0xFFFF clears the selection and puts the caret first, and 0 with -1 selects
// everything. That pair must be tested before the general case, which ignores a range whose end
// lies before its start.
void TKBCustomEdit::SetSel(std::int32_t start, std::int32_t end) {
  if (start == 0xFFFF) {
    SelectRange(0, 0);
    caret_ = 0;
  } else if (start == 0 && end == -1) {
    SelectRange(0, maxLength_);
  } else if (end >= start) {
    SelectRange(start, end);
  }
  Invalidate();
}

// ---- Auto-completion and the list items ----

int TKBCustomEdit::AutoComplete() {
  // Completes the text before the caret from a matching item and selects the added part, so that
  // the next character typed replaces it. With "Be" typed and the item "Berlin" found, the text
  // becomes "Berlin" with 2 to 6 selected and the caret still at 2.
  std::int32_t index = -1;
  if (autoComplete_ && caret_ > 0 && FindItem(text_, caret_, index) && index >= 0) {
    std::string item = GetItemText(index);
    if (HasOption(eoForceUpper)) item = cp::UpperCase(item);
    // The typed part stays as typed and only the item's tail is added: "be" with the item "Berlin"
    // gives "berlin".
    std::string completed = text_.substr(0, static_cast<std::size_t>(caret_));
    if (item.size() > completed.size()) completed += item.substr(completed.size());
    if (inputType_ == itPicture)
      completed = ApplyPictureMask(completed, picture_.Mask(), nullptr, HasOption(eoForceUpper), padChar_);
    if (completed.size() > maxLength_) completed.resize(maxLength_);
    text_ = std::move(completed);
    SelectRange(caret_, std::min<std::int32_t>(static_cast<std::int32_t>(item.size()), maxLength_));
    // The value 2 marks a selection made by completion. TextDelete looks for it on a backspace,
    // and TextCommand keeps it only across a typed character.
    selAnchor_ = 2;
    itemIndex_ = index;
    if (DroppedDown()) ListSelect(index);
    return kTextChanged;
  }
  // Without a completion the open list still follows the text; -1 is passed when the text is empty
  // or no item matches.
  if (DroppedDown()) {
    const bool found = !text_.empty() && FindItem(text_, static_cast<std::int32_t>(text_.size()), index);
    ListSelect(found ? index : -1);
  }
  return 0;
}

void TKBCustomEdit::DeleteListItem() {
  const std::int32_t selected = DroppedDown() ? ListSelection() : -1;
  if (selected < 0) {
    Beep();
    return;
  }
  // Read before the delete, after which the index no longer stands for this line.
  const std::string line = ListItems().Strings(selected);
  ListDeleteSelected();
  // Searches from the end and stops at the first match, so of several equal lines only the last is
  // removed.
  for (std::int32_t i = items_.Count() - 1; i >= 0; --i) {
    if (items_.Strings(i) == line) {
      items_.Delete(i);
      break;
    }
  }
  if (ListItems().Count() == 0) CloseUp(false, true);
}

// ---- Text editing ----

void TKBCustomEdit::CopyValueToClipboard() {
  std::string value;
  GetCopyText(value);
  if (!value.empty()) SetClipboardText(value);
}

// Replaces the characters from one position up to another, then leaves the caret behind the insert
// with nothing selected. The range must lie in order within the text. Plain text is cut to the
// limit; a number is edited without its separators and then laid out again.
void TKBCustomEdit::ReplaceText(std::int32_t from, std::int32_t to, std::string_view insert, bool stripZeros) {
  if (inputType_ != itNumber) {
    text_.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), insert);
    if (text_.size() > maxLength_) text_.resize(maxLength_);
    caret_ = std::min(from + static_cast<std::int32_t>(insert.size()), static_cast<std::int32_t>(text_.size()));
    SelectRange(caret_, caret_);
    return;
  }
  const TNumberLayout layout = NumberLayout();
  // Each call turns one position in the shown text into a position in the bare number, hence two
  // calls. In "1,234" with a comma as separator, the range 3 to 4 (the digit 3) becomes 2 to 3 in
  // "1234".
  std::int32_t bareFrom = from;
  std::int32_t bareTo = to;
  ::StripNumberText(text_, bareFrom, false, layout);
  std::string bare = ::StripNumberText(text_, bareTo, false, layout);
  bareFrom = std::clamp(bareFrom, 0, static_cast<std::int32_t>(bare.size()));
  bareTo = std::clamp(bareTo, bareFrom, static_cast<std::int32_t>(bare.size()));
  bare.replace(static_cast<std::size_t>(bareFrom), static_cast<std::size_t>(bareTo - bareFrom), insert);
  std::int32_t caret = bareFrom + static_cast<std::int32_t>(insert.size());
  // Must be noted before the number is laid out, because FormatNumberText writes its result into
  // the same string.
  const bool emptied = bare.empty();
  numberDeleted_ = emptied;
  ::FormatNumberText(bare, caret, stripZeros, false, layout);
  // The empty number shows as "0": the caret stands after it, so that the
  // next digit replaces it rather than going in front.
  if (emptied) caret = static_cast<std::int32_t>(bare.size());
  text_ = std::move(bare);
  caret_ = std::clamp(caret, 0, static_cast<std::int32_t>(text_.size()));
  SelectRange(caret_, caret_);
}

void TKBCustomEdit::DeleteSelection() {
  ReplaceText(selStart_, selEnd_, {}, false);
  if (text_.empty()) autoComplete_ = true;
}

// Skips blanks first and then the word, so it stops at a word's first letter: in "ab cd " it goes
// from 6 to 3. Only the space counts as a blank.
std::int32_t TKBCustomEdit::WordLeft(std::int32_t pos) const {
  while (pos > 0 && IsBlank(text_[static_cast<std::size_t>(pos) - 1])) --pos;
  while (pos > 0 && !IsBlank(text_[static_cast<std::size_t>(pos) - 1])) --pos;
  return pos;
}

// Skips the word first and then the blanks, so it stops where the next word starts: in "ab cd" it
// goes from 0 to 3.
std::int32_t TKBCustomEdit::WordRight(std::int32_t pos) const {
  const auto length = static_cast<std::int32_t>(text_.size());
  while (pos < length && !IsBlank(text_[static_cast<std::size_t>(pos)])) ++pos;
  while (pos < length && IsBlank(text_[static_cast<std::size_t>(pos)])) ++pos;
  return pos;
}

// TextCommand copies a number whole, so some text is enough for it, while strings and measurements
// need a selection. DoCommand drops a cut when this is false.
bool TKBCustomEdit::CanCopy() const {
  switch (inputType_) {
    case itNumber:
    case itPicture:
    case itYesNo:
    case itChar: return !text_.empty();
    default: return selEnd_ > selStart_;
  }
}

bool TKBCustomEdit::CanCut() const { return !readOnly_ && CanCopy(); }

int TKBCustomEdit::TextCommand(std::uint16_t command, const TCommandMsg& msg) {
  // The anchor is the end of the selection away from the caret, or the caret itself when nothing
  // is selected. With 2 to 5 selected and the caret at 2, a drag extends from 5.
  const std::int32_t anchor = selEnd_ > selStart_ ? (caret_ == selStart_ ? selEnd_ : selStart_) : caret_;
  // The end of the method compares with these copies to find what changed, so the branches need
  // not report a new text or caret position themselves.
  const std::string before = text_;
  const std::int32_t caretBefore = caret_;
  int changes = 0;
  bool keepSelection = false;
  switch (command) {
    case cmd::kCopy:
    case cmd::kCut: {
      const std::string copied = inputType_ == itNumber ? text_
                                                        : text_.substr(static_cast<std::size_t>(selStart_),
                                                                       static_cast<std::size_t>(selEnd_ - selStart_));
      if (!copied.empty()) SetClipboardText(copied);
      if (command == cmd::kCut && inputType_ == itNumber) {
        // A cut number turns into a selected "0", not into an empty text, so that the next digit
        // replaces it.
        text_ = "0";
        SelectAll();
        caret_ = 0;
      } else if (command == cmd::kCut) {
        DeleteSelection();
      }
      break;
    }
    // The flag lasts for one character: TextTyped clears it whether the character is accepted or
    // refused.
    case cmd::kLiteralNext: SetState(esLiteralNext, true); break;
    case cmd::kCopyValue: CopyValueToClipboard(); break;
    case cmd::kToggleInsert:
      SetState(esInsertMode, !HasState(esInsertMode));
      carets_.SetInsertMode(HasState(esInsertMode));
      changes |= kViewChanged;
      break;
    case cmd::kNewLine:
      // A line break is stored as a single "\r", which counts as one character towards the limit,
      // and it replaces the selection if there is one.
      if (inputType_ == itString && lines_ >= 2 && text_.size() < maxLength_) {
        ReplaceText(selStart_ < selEnd_ ? selStart_ : caret_, selStart_ < selEnd_ ? selEnd_ : caret_, "\r", false);
      } else {
        Beep();
      }
      break;
    case cmd::kPaste: changes |= TextPaste(); break;
    case cmd::kRestore: RestoreOriginal(); break;
    case cmd::kChar: changes |= TextTyped(msg.ch); break;
    case cmd::kNone:
      // Prepares for the character that follows: TypeChar needs the first flag and TextTyped the
      // second. Returning here skips the collapse of the selection below, so the character still
      // finds it and can replace it.
      SetState(esKeyNotHandled, true);
      SetState(esCharacterAllowed, true);
      return 0;
    case cmd::kMousePress:
    case cmd::kMouseDrag:
      // An amount that reads 0 shows its empty text: a click selects it all,
      // so the figure typed replaces the zero instead of joining it.
      if (command == cmd::kMousePress && !msg.shift && inputType_ == itNumber && GetAsCurrency() == 0) {
        SelectAll();
        keepSelection = true;
        changes |= kViewChanged;
        break;
      }
      if (!text_.empty()) {
        caret_ = PositionFromPoint(msg.x, msg.y);
        // A drag or a press with shift extends from the anchor. A plain press starts at the new
        // caret, which gives an empty selection.
        const std::int32_t from = command == cmd::kMouseDrag || msg.shift ? anchor : caret_;
        SelectRange(std::min(from, caret_), std::max(from, caret_));
        if (command == cmd::kMousePress) UpdateCaret(false);
        changes |= kViewChanged;
      }
      break;
    case cmd::kDoubleClick:
      if (!text_.empty()) {
        // The extra 1 lets a caret in front of a word find that word: in "ab cd" with the caret at
        // 3, WordLeft(4) gives 3, while WordLeft(3) would give 0. WordRight also takes in the
        // blanks after the word.
        const std::int32_t start =
            WordLeft(std::min<std::int32_t>(caret_ + 1, static_cast<std::int32_t>(text_.size())));
        const std::int32_t end = WordRight(caret_);
        SelectRange(start, end);
        caret_ = end;
        changes |= kViewChanged;
      }
      break;
    default:
      // Codes for the owner are sorted out first, then moves and deletions are tried. What is left
      // is marked as not handled, and the early return leaves the selection alone.
      if (IsOwnerMovement(command)) {
        RaiseMovement(command);
      } else if (!TextMove(command) && !TextDelete(command)) {
        SetState(esKeyNotHandled, true);
        return 0;
      }
      break;
  }
  if (!keepSelection && !KeepsSelection(command, msg.shift) && !(command == cmd::kNone)) {
    SelectRange(caret_, caret_);
    if (selAnchor_ != 2 || command != cmd::kChar) selAnchor_ = 0;
  }
  if (text_ != before) changes |= kTextChanged;
  if (caret_ != caretBefore) changes |= kViewChanged;
  return changes;
}

// Caret moves; false when the command is none of them.
int TKBCustomEdit::TextMove(std::uint16_t command) {
  // Here 1 means that the command was taken, even if the caret stayed put; it is no change bit.
  // TextCommand works out the change by comparing carets.
  const auto length = static_cast<std::int32_t>(text_.size());
  const std::int32_t anchor = selEnd_ > selStart_ ? (caret_ == selStart_ ? selEnd_ : selStart_) : caret_;
  // The anchor was taken before the move, so the selection can turn over: with the anchor at 3 and
  // the caret at 5, extending to 1 selects 1 to 3.
  auto extendTo = [&](std::int32_t pos) {
    caret_ = pos;
    SelectRange(std::min(anchor, pos), std::max(anchor, pos));
  };
  // Lets the caret cross a thousand separator together with the digit beside it. In "1,234" with a
  // comma as separator, a step right from 1 lands on 3 and a step left from 2 lands on 0.
  auto skipSeparator = [&](std::int32_t pos, int step) {
    const char sep = UserLocaleFormats().thousandSeparator;
    if (inputType_ == itNumber && pos > 0 && pos < length &&
        text_[static_cast<std::size_t>(step < 0 ? pos : pos - 1)] == sep)
      pos += step;
    return pos;
  };
  switch (command) {
    case cmd::kUp:
    case cmd::kDown:
      // When MoveLine finds no line to go to, the key goes to the owner instead.
      if (!MoveLine(command == cmd::kUp ? -1 : 1)) RaiseMovement(command);
      return 1;
    case cmd::kEnd: caret_ = length; return 1;
    case cmd::kHome: caret_ = 0; return 1;
    case cmd::kExtendToEnd: extendTo(length); return 1;
    case cmd::kExtendToHome: extendTo(0); return 1;
    case cmd::kExtendLeft:
      if (caret_ > 0) extendTo(skipSeparator(caret_ - 1, -1));
      return 1;
    case cmd::kExtendRight:
      if (caret_ < length) extendTo(skipSeparator(caret_ + 1, 1));
      return 1;
    case cmd::kExtendWordLeft:
      if (caret_ > 0) extendTo(WordLeft(caret_));
      return 1;
    case cmd::kExtendWordRight:
      if (caret_ < length) extendTo(WordRight(caret_));
      return 1;
    case cmd::kLeft:
      if (caret_ == 0) RaiseMovement(cmd::kLeft);
      else caret_ = skipSeparator(caret_ - 1, -1);
      return 1;
    case cmd::kRight:
      // With a selection and the caret at the end, this only drops the selection. Without one, the
      // move is raised to the owner.
      if (caret_ < length || selEnd_ > selStart_) caret_ = std::min(length, skipSeparator(caret_ + 1, 1));
      else RaiseMovement(cmd::kRight);
      return 1;
    case cmd::kWordLeft:
      // At the edge of the text a word move is raised as a plain left or right, so the owner needs
      // no separate code for it.
      if (caret_ == 0) RaiseMovement(cmd::kLeft);
      else caret_ = WordLeft(caret_);
      return 1;
    case cmd::kWordRight:
      if (caret_ >= length) RaiseMovement(cmd::kRight);
      else caret_ = WordRight(caret_);
      return 1;
    default: return 0;
  }
}

// Deletions; false when the command is none of them.
int TKBCustomEdit::TextDelete(std::uint16_t command) {
  // As in TextMove, 1 means the command was taken, even when there was nothing to delete.
  const auto length = static_cast<std::int32_t>(text_.size());
  const bool selection = selEnd_ > selStart_;
  switch (command) {
    case cmd::kDeleteBack:
      if (selection && selAnchor_ != 2) {
        DeleteSelection();
      } else {
        // After a completion, one backspace removes both the added part and the last typed
        // character: "Berlin" completed from "Be" becomes "B". Removing only the added part would
        // leave the typed text as it was.
        if (selection) DeleteSelection();
        if (caret_ > 0) ReplaceText(caret_ - 1, caret_, {}, false);
        if (text_.empty()) autoComplete_ = true;
      }
      return 1;
    // A text field has nothing to step, so these keys are taken without effect rather than marked
    // as not handled.
    case cmd::kDecrease:
    case cmd::kIncrease: return 1;
    case cmd::kDelete:
      if (selection) DeleteSelection();
      else if (caret_ < length) ReplaceText(caret_, caret_ + 1, {}, false);
      return 1;
    case cmd::kDeleteToStart:
      ReplaceText(0, caret_, {}, false);
      caret_ = 0;
      return 1;
    case cmd::kDeleteToEnd: ReplaceText(caret_, length, {}, false); return 1;
    case cmd::kDeleteLine:
      ReplaceText(0, length, {}, false);
      caret_ = 0;
      return 1;
    case cmd::kDeleteWord:
      if (selection) DeleteSelection();
      else ReplaceText(caret_, WordRight(caret_), {}, false);
      return 1;
    default: return 0;
  }
}

// Strings and measurements take the paste at the caret and leave it selected. Other types and list
// styles get their whole text replaced through SetText.
int TKBCustomEdit::TextPaste() {
  std::string pasted = ClipboardText();
  if (inputType_ == itNumber) pasted = PastedNumberText(pasted, NumberLayout()).value_or(std::string());
  const std::string before = text_;
  // The selection goes before the room is measured, so the characters it held count as free.
  if ((inputType_ == itString || inputType_ == itMeasure) && selEnd_ > selStart_) DeleteSelection();
  if ((inputType_ == itString || inputType_ == itMeasure) && !IsListStyle()) {
    const std::size_t room = maxLength_ > text_.size() ? maxLength_ - text_.size() : 0;
    const std::string insert = pasted.substr(0, room);
    // Kept because ReplaceText moves the caret behind the insert, and the selection must start in
    // front of it.
    const std::int32_t at = caret_;
    ReplaceText(at, at, insert, false);
    SelectRange(at, at + static_cast<std::int32_t>(insert.size()));
  } else {
    SetText(pasted);
    SelectAll();
    caret_ = 0;
  }
  return text_ != before ? kTextChanged : 0;
}

// Returns 0 on every path, as TextCommand finds the change by comparing texts. Each character
// needs esCharacterAllowed set anew by a kNone before it: without the flag it is dropped silently,
// and with the flag an invalid one beeps.
int TKBCustomEdit::TextTyped(char ch) {
  const bool allowed = HasState(esCharacterAllowed);
  if (!allowed || !IsValidChar(ch, caret_)) {
    SetState(esLiteralNext, false);
    if (allowed) Beep();
    SetState(esCharacterAllowed, false);
    return 0;
  }
  SetState(esCharacterAllowed, false);
  SetState(esLiteralNext, false);
  if (selEnd_ > selStart_) {
    DeleteSelection();
    // Deleting the selection changed the text and may have moved the caret, so the first answer
    // may no longer hold.
    if (!IsValidChar(ch, caret_)) {
      Beep();
      return 0;
    }
  }
  if (inputType_ == itNumber) {
    const char decimal = UserLocaleFormats().decimalSeparator;
    if (ch == decimal) autoDecimal_ = false;
    // Signs are not inserted as characters. Minus toggles the sign, while plus does so only when
    // the number already shows as negative, with "-" or "(" in front.
    if (ch == '+' || ch == '-') {
      if (ch == '-' || (!text_.empty() && text_[0] == '-') || (!text_.empty() && text_[0] == '(')) ToggleSign();
      return 0;
    }
  }
  const bool insert = HasState(esInsertMode);
  const auto length = static_cast<std::int32_t>(text_.size());
  // With insert mode off a character is still added at the end of the text, so the limit applies
  // there too. Overwriting keeps the length of a plain text and therefore works in a full field.
  if (insert || caret_ >= length) {
    if (text_.size() >= maxLength_) {
      Beep();
      // A text field says where it stopped, as a paste too long does.
      if (inputType_ == itString && !IsListStyle()) PostToSelf(kMsgReportError, kErrorTextTooLong);
      return 0;
    }
    ReplaceText(caret_, caret_, std::string(1, ch), true);
  } else {
    ReplaceText(caret_, caret_ + 1, std::string(1, ch), true);
  }
  return 0;
}
