// The command handlers of picture, yes/no and character-choice fields.
// Picture fields always overwrite: a typed character goes into the
// editable position at the caret, and deleting puts placeholders back.
#include <algorithm>

#include "app/lib/entry/entrycontrol.h"
#include "base/strutil.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

// Codes PictureCommand has no case for but hands to the owner through RaiseMovement; other unknown
// codes are marked as not handled.
bool IsOwnerMovementCode(std::uint16_t command) {
  switch (command) {
    case 2:
    case 15:
    case 31:
    case 45:
    case 48:
    case 52:
    case 71:
    case 73:
    case 88:
    case 89:
    case 90: return true;
    default: return (command >= 78 && command <= 83) || (command >= 92 && command <= 105);
  }
}

}  // namespace

// Puts a one-character selection on the position the next typed character will overwrite, with
// selAnchor_ 1, where the selections made by extending or by the mouse set 0. On a literal or at
// the end of the text the selection is empty. A real selection touching the caret, at either end
// too, is left as it is.
void TKBCustomEdit::MarkPictureCaret() {
  const bool inRealSelection = HasRealSelection() && caret_ >= selStart_ && caret_ <= selEnd_;
  if (inRealSelection) return;
  const auto length = static_cast<std::int32_t>(text_.size());
  if (caret_ < length && !picture_.IsLiteral(caret_)) {
    SelectRange(caret_, caret_ + 1);
    selAnchor_ = 1;
  } else {
    SelectRange(caret_, caret_);
    selAnchor_ = 0;
  }
}

std::int32_t TKBCustomEdit::PictureWordLeft(std::int32_t pos) const {
  while (pos > 0 && picture_.ShowsPlaceholder(text_, pos - 1, padChar_)) --pos;
  while (pos > 0 && !picture_.ShowsPlaceholder(text_, pos - 1, padChar_)) --pos;
  // Literals count as typed text in the scan, so it can run into those at the start. In "12/mm"
  // from position 5 it passes the two placeholders, then "/", "2" and "1", and answers 0.
  return std::max(pos, FirstEditablePos());
}

// Finds where typing would go on: back from the end over placeholders and literals, then forward
// over literals. In "12/mm/yyyy" the first loop stops at 2 and the second steps over "/" to 3.
std::int32_t TKBCustomEdit::PictureTypedEnd() const {
  const std::int32_t first = FirstEditablePos(), end = EditableEnd();
  std::int32_t pos = end;
  while (pos > first && (picture_.IsLiteral(pos - 1) || picture_.ShowsPlaceholder(text_, pos - 1, padChar_))) --pos;
  while (pos < end && picture_.IsLiteral(pos)) ++pos;
  return pos;
}

// Passes typed characters and literals first, then the placeholders after them: from 0 in
// "12/mm/yyyy" it answers 5, the second "/".
std::int32_t TKBCustomEdit::PictureWordRight(std::int32_t pos) const {
  const std::int32_t end = EditableEnd();
  while (pos < end && !picture_.ShowsPlaceholder(text_, pos, padChar_)) ++pos;
  while (pos < end && picture_.ShowsPlaceholder(text_, pos, padChar_)) ++pos;
  return pos;
}

// Runs one command and reports what changed by comparing text and caret with their values on
// entry. A case that leaves a selection to keep sets extends; otherwise the selection collapses to
// the caret at the end. Cases that return early skip that step and leave the selection as it was.
int TKBCustomEdit::PictureCommand(std::uint16_t command, const TCommandMsg& msg) {
  const std::string before = text_;
  const std::int32_t caretBefore = caret_;
  // The end of the selection opposite the caret, taken before anything moves. With 2 to 5 selected
  // and the caret at 5 the anchor is 2, so extending left gives 2 to 4.
  const std::int32_t anchor = HasRealSelection() ? (caret_ == selStart_ ? selEnd_ : selStart_) : caret_;
  const std::int32_t first = FirstEditablePos();
  const std::int32_t end = EditableEnd();
  auto extendTo = [&](std::int32_t pos) {
    caret_ = std::clamp(pos, 0, static_cast<std::int32_t>(text_.size()));
    // The caret may cross the anchor, so the two are put in order for SelectRange.
    SelectRange(std::min(anchor, caret_), std::max(anchor, caret_));
    selAnchor_ = 0;
  };
  bool extends = false;
  switch (command) {
    case cmd::kToday:
    case cmd::kDecrease:
    case cmd::kIncrease:
      if (HasState(esDatePicture)) StepDate(command);
      // Set for other pictures as well, so that the command does not collapse their selection.
      extends = true;
      break;
    case cmd::kCopy:
    case cmd::kCut:
      // Copy and cut take the whole text, literals included, whatever is selected.
      SetClipboardText(text_);
      if (command == cmd::kCut) {
        ClearPicturePositions(0, static_cast<std::int32_t>(text_.size()));
        caret_ = 0;
        SelectRange(0, 0);
      }
      break;
    case cmd::kLiteralNext: SetState(esLiteralNext, true); break;
    case cmd::kDeleteBack:
    case cmd::kDelete:
    case cmd::kDeleteToStart:
    case cmd::kDeleteToEnd:
    case cmd::kDeleteLine:
    case cmd::kDeleteWord: PictureDelete(command); break;
    case cmd::kEnd: caret_ = end; break;
    case cmd::kHome: caret_ = first; break;
    case cmd::kExtendToEnd:
      // Reaches past literals at the end of the text, unlike kEnd, which stops at the last
      // editable position's far side.
      extendTo(static_cast<std::int32_t>(text_.size()));
      extends = true;
      break;
    case cmd::kExtendToHome:
      extendTo(first);
      extends = true;
      break;
    case cmd::kExtendLeft:
      if (caret_ > 0) extendTo(caret_ - 1);
      extends = true;
      break;
    case cmd::kExtendRight:
      // At the edge the caret stays, but extends is still set so the selection survives. extendTo
      // holds the new caret to the text's length.
      if (caret_ < maxLength_) extendTo(caret_ + 1);
      extends = true;
      break;
    case cmd::kExtendWordLeft:
      extendTo(PictureWordLeft(caret_));
      extends = true;
      break;
    case cmd::kExtendWordRight:
      extendTo(PictureWordRight(caret_));
      extends = true;
      break;
    case cmd::kToggleInsert:
      // Typed characters overwrite in either mode here; the state and the caret setting are all
      // that change.
      SetState(esInsertMode, !HasState(esInsertMode));
      carets_.SetInsertMode(HasState(esInsertMode));
      break;
    case cmd::kLeft: {
      if (caret_ == 0) {
        RaiseMovement(cmd::kLeft);
        break;
      }
      std::int32_t pos = caret_ - 1;
      while (pos > 0 && picture_.IsLiteral(pos)) --pos;
      // Nothing but literals lies to the left: in "(99)" with the caret at 1, pos is 0 and the
      // caret stays.
      if (pos < first) break;
      // Leaving a sub-field to the left completes the one being left: from position 3 in "12/3m"
      // the month becomes "03" before the caret goes to the day.
      if (!picture_.SameSubField(pos, caret_) || picture_.IsLiteral(caret_)) {
        // A caret at the end stands in no sub-field, so the last editable position stands in for
        // it.
        CompleteSubField(caret_ < end ? caret_ : end - 1, 0);
        if (HasState(esSelectSubField)) {
          caret_ = SubFieldStart(pos);
          SelectRange(caret_, SubFieldEnd(pos) + 1);
          selAnchor_ = 0;
          extends = true;
          break;
        }
      }
      caret_ = pos;
      break;
    }
    case cmd::kRight:
      // At the end with a real selection, the key drops the selection first; the owner gets the
      // movement when there is none.
      if (caret_ < end || HasRealSelection()) {
        std::int32_t pos = std::min(caret_ + 1, static_cast<std::int32_t>(text_.size()));
        while (pos < end && picture_.IsLiteral(pos)) ++pos;
        if (!picture_.SameSubField(caret_, pos) && HasState(esSelectSubField) && pos < end) {
          MoveToNextSubField(caret_);
          extends = true;
        } else {
          caret_ = pos;
        }
      } else {
        RaiseMovement(cmd::kRight);
      }
      break;
    case cmd::kWordLeft:
      if (caret_ <= first) RaiseMovement(cmd::kLeft);
      else caret_ = PictureWordLeft(caret_);
      break;
    case cmd::kWordRight:
      if (caret_ >= end) RaiseMovement(cmd::kRight);
      else caret_ = PictureWordRight(caret_);
      break;
    // SetText lays the pasted text out by the mask; any selection it makes is collapsed below,
    // since extends stays false.
    case cmd::kPaste: SetText(ClipboardText()); break;
    case cmd::kRestore: RestoreOriginal(); break;
    case cmd::kCopyValue: CopyValueToClipboard(); break;
    case cmd::kChar: extends = PictureTyped(msg.ch) != 0; break;
    // The key has no command but may still bring a character, so the next kChar is let through.
    // PictureTyped clears the permission again.
    case cmd::kNone:
      SetState(esKeyNotHandled, true);
      SetState(esCharacterAllowed, true);
      return 0;
    case cmd::kMousePress:
    case cmd::kMouseDrag: {
      caret_ = PositionFromPoint(msg.x, msg.y);
      // A drag or a press with shift keeps the old anchor; a plain press starts a new selection at
      // the clicked position.
      const std::int32_t from = command == cmd::kMouseDrag || msg.shift ? anchor : caret_;
      SelectRange(std::min(from, caret_), std::max(from, caret_));
      selAnchor_ = 0;
      extends = selEnd_ > selStart_;
      break;
    }
    case cmd::kDoubleClick:
      SelectAll();
      extends = true;
      break;
    // Taken without any effect, so it reaches neither the owner nor the not-handled state.
    case cmd::kNow: break;
    default:
      if (IsOwnerMovementCode(command)) {
        RaiseMovement(command);
      } else {
        SetState(esKeyNotHandled, true);
        return 0;
      }
  }
  // Must come before MarkPictureCaret, which keeps a real selection around the caret and would
  // otherwise leave the old one standing.
  if (!extends) SelectRange(caret_, caret_);
  MarkPictureCaret();
  int changes = caret_ != caretBefore ? kViewChanged : 0;
  // Compared by content, so retyping the same character does not report a text change.
  if (text_ != before) changes |= kTextChanged;
  return changes;
}

// The result is 0 in every case; PictureCommand finds the changes by comparison. Clearing does not
// pull later characters to the left, as each position belongs to its mask character.
int TKBCustomEdit::PictureDelete(std::uint16_t command) {
  const std::int32_t length = static_cast<std::int32_t>(text_.size());
  const bool real = HasRealSelection();
  // Tells whether a range holds anything to delete: literals and placeholders do not count, and
  // positions past the text are ignored.
  auto typedIn = [&](std::int32_t from, std::int32_t to) {
    for (std::int32_t p = from; p < to && p < length; ++p)
      if (!picture_.IsLiteral(p) && !picture_.ShowsPlaceholder(text_, p, padChar_)) return true;
    return false;
  };
  switch (command) {
    case cmd::kDeleteBack:
      // A selection of bare placeholders has nothing to delete, so backspace then works from the
      // caret as if nothing were selected.
      if (real && typedIn(selStart_, selEnd_)) {
        ClearPicturePositions(selStart_, selEnd_);
        caret_ = selStart_;
      } else if (caret_ > FirstEditablePos()) {
        // Steps over literals to the previous editable position: from 3 in "12/mm" it clears the
        // "2" and leaves the caret at 1.
        std::int32_t pos = caret_ - 1;
        while (pos > 0 && picture_.IsLiteral(pos)) --pos;
        if (pos < EditableEnd()) ClearPicturePositions(pos, pos + 1);
        caret_ = pos;
      }
      break;
    case cmd::kDelete:
      if (real) {
        ClearPicturePositions(selStart_, selEnd_);
        caret_ = selStart_;
      } else if (typedIn(caret_, caret_ + 1)) {
        ClearPicturePositions(caret_, caret_ + 1);
      }
      break;
    case cmd::kDeleteToStart: {
      // Clears no further left than the caret's own sub-field, so an earlier day or month stays.
      const std::int32_t start = SubFieldStart(caret_);
      ClearPicturePositions(start, caret_);
      caret_ = start;
      break;
    }
    // SubFieldEnd is inclusive, while the range to clear ends before its second argument.
    case cmd::kDeleteToEnd: ClearPicturePositions(caret_, SubFieldEnd(caret_) + 1); break;
    case cmd::kDeleteLine:
      caret_ = FirstEditablePos();
      ClearPicturePositions(0, length);
      break;
    default:  // delete word
      if (real) {
        ClearPicturePositions(selStart_, selEnd_);
        caret_ = selStart_;
      } else {
        ClearPicturePositions(caret_, std::min(PictureWordRight(caret_), EditableEnd()));
      }
      break;
  }
  return 0;
}

// A typed character; non-zero when the handler left a selection to keep.
int TKBCustomEdit::PictureTyped(char ch) {
  if (!HasState(esCharacterAllowed)) return 0;
  // Used up before any test, so a refused character spends the permission as well.
  SetState(esCharacterAllowed, false);
  SetState(esLiteralNext, false);
  if (HasRealSelection()) {
    // The test runs on a copy because IsValidChar may rewrite its argument, and before clearing,
    // so that a refused character does not wipe the selection.
    char probe = ch;
    if (IsValidChar(probe, selStart_)) {
      ClearPicturePositions(selStart_, selEnd_);
      caret_ = selStart_;
      SelectRange(caret_, caret_);
      selAnchor_ = 0;
    }
  }
  if (caret_ >= maxLength_) {
    Beep();
    return 0;
  }
  if (HasState(esDatePicture)) {
    // Store goes on to the writing below; the other answers finish here. Those returning 1 make
    // PictureCommand keep the selection as it stands.
    switch (DatePictureChar(ch)) {
      case TDateKey::Store: break;
      case TDateKey::Beep: Beep(); return 1;
      case TDateKey::Ignored: return 0;
      case TDateKey::Handled: return 1;
      case TDateKey::HandledEnd: RaiseMovement(cmd::kRight); return 1;
    }
  } else if (!IsValidChar(ch, caret_)) {
    Beep();
    return 0;
  }
  // Skips literals just as IsValidPictureChar does, so a character is stored at the position it
  // was checked for.
  std::int32_t pos = caret_;
  while (pos < picture_.Length() && picture_.IsLiteral(pos)) ++pos;
  // A text shorter than the picture grows up to the position, the gap filled with padChar.
  if (pos >= static_cast<std::int32_t>(text_.size())) text_.resize(static_cast<std::size_t>(pos) + 1, padChar_);
  text_[static_cast<std::size_t>(pos)] = ch;
  CompleteAmPm(pos);
  std::int32_t next = pos + 1;
  while (next < picture_.Length() && picture_.IsLiteral(next)) ++next;
  const bool leftSubField = next >= picture_.Length() || !picture_.SameSubField(pos, next);
  // Typing the last position of a sub-field completes it: "5" typed at position 1 of an empty day
  // gives "d5", which becomes "05". The final sub-field is not completed here, because next is
  // then no longer below EditableEnd.
  if (leftSubField && next < EditableEnd()) {
    CompleteSubField(pos, 0);
    if (HasState(esSelectSubField)) {
      MoveToNextSubField(pos);
      return 1;
    }
  }
  caret_ = std::min<std::int32_t>(next, static_cast<std::int32_t>(text_.size()));
  return 0;
}

// ---- Yes/no and character-choice fields ----

// The codes both choice handlers share: the whole text to and from the
// clipboard, the key that may bring a character; any other code goes to
// the owner.
int TKBCustomEdit::ChoiceClipboardCommand(std::uint16_t command) {
  const std::string before = text_;
  switch (command) {
    case cmd::kCopy:
    case cmd::kCut: SetClipboardText(text_); break;
    case cmd::kPaste: SetText(ClipboardText()); break;
    case cmd::kCopyValue: CopyValueToClipboard(); break;
    case cmd::kNone:
      SetState(esKeyNotHandled, true);
      SetState(esCharacterAllowed, true);
      return 0;
    default: RaiseMovement(command); return 0;
  }
  // Copying changes no text but still reports kViewChanged; the cases that return 0 report
  // nothing.
  return text_ != before ? kTextChanged : kViewChanged;
}

// The text is replaced by one of two whole words, so a half-typed word cannot arise from typing. A
// first letter picks its word, and a blank switches between them.
int TKBCustomEdit::YesNoCommand(std::uint16_t command, const TCommandMsg& msg) {
  const std::string before = text_;
  auto choose = [&](int word) {
    text_ = HasOption(eoForceUpper) ? cp::UpperCase(yesNoWords_[word]) : yesNoWords_[word];
    SelectAll();
  };
  // An empty text is read as a blank, which normally does not match word 1, so a blank key or
  // double click then chooses word 1.
  const bool isWord1 =
      !yesNoWords_[1].empty() && cp::ToUpper(text_.empty() ? ' ' : text_[0]) == cp::ToUpper(yesNoWords_[1][0]);
  switch (command) {
    case cmd::kChar: {
      if (!HasState(esCharacterAllowed)) break;
      SetState(esCharacterAllowed, false);
      const char up = cp::ToUpper(msg.ch);
      // Word 1 is tried first and wins when both words begin with the same letter.
      if (!yesNoWords_[1].empty() && up == cp::ToUpper(yesNoWords_[1][0])) choose(1);
      else if (!yesNoWords_[0].empty() && up == cp::ToUpper(yesNoWords_[0][0])) choose(0);
      else if (msg.ch == ' ') choose(isWord1 ? 0 : 1);
      else Beep();
      break;
    }
    case cmd::kDoubleClick:
      if (!readOnly_) choose(isWord1 ? 0 : 1);
      break;
    default: return ChoiceClipboardCommand(command);
  }
  return text_ != before ? kTextChanged : kViewChanged;
}

int TKBCustomEdit::CharChoiceCommand(std::uint16_t command, const TCommandMsg& msg) {
  const std::string before = text_;
  switch (command) {
    case cmd::kChar: {
      if (!HasState(esCharacterAllowed)) break;
      SetState(esCharacterAllowed, false);
      const char up = cp::ToUpper(msg.ch);
      std::int32_t found = -1;
      // The first item with the accelerator wins. The key is already in upper case, so a match
      // depends on GetAccelChar answering upper case too.
      for (std::int32_t i = 0; i < items_.Count() && found < 0; ++i)
        if (GetAccelChar(items_.Strings(i)) == up) found = i;
      if (found < 0) {
        Beep();
        break;
      }
      // Text and index are set together so that both name the same item.
      text_ = GetItemText(found);
      itemIndex_ = found;
      SelectAll();
      if (DroppedDown()) ListSelect(found);
      break;
    }
    case cmd::kDoubleClick: DropDown(); break;
    default: return ChoiceClipboardCommand(command);
  }
  return text_ != before ? kTextChanged : kViewChanged;
}
