// The entry control model: construction, window, properties and their
// writers, the type rules, state, selection and items.
#include "app/lib/entry/entrycontrol.h"

#include <algorithm>

#include "app/lib/entry/boundedtext.h"
#include "app/lib/entry/updown.h"
#include "base/strutil.h"
#include "platform/cp1252.h"

// Holds the field's values and keeps them consistent as they change: the property writers store a
// value, then re-run the type rules, height, margin or repaint that depend on it. Most of the
// writers act differently while the component is loading, when dependent work is put off, and
// CreateWnd then resets the view state and applies the rules in a fixed order. Caret and selection
// are offsets into the shared text buffer and are clamped to its length here. Item lookup reads
// the open list's items while it is dropped down, otherwise the stored ones.
TKBCustomEdit::TKBCustomEdit() : carets_(this), errorColors_(clBlack, clRed), negativeColors_(clRed, clWindow) {
  errorColors_.SetOnChange([this] { Invalidate(); });
  negativeColors_.SetOnChange([this] { Invalidate(); });
  // Virtual dispatch stops at this class during construction, so an override in a derived class is
  // not reached by this call.
  AdjustTopMargin();
}

TKBCustomEdit::~TKBCustomEdit() = default;

void TKBCustomEdit::UpDownFollowText() {
  if (upDown_) upDown_->FollowField();
}

void TKBCustomEdit::UpDownRangeChanged() {
  if (upDown_) upDown_->RangeChanged();
}

// ---- Window ----

void TKBCustomEdit::PrepareWindowParams() {
  // A length of 0 can only be stored while loading; it stands for "as long as the picture" and is
  // resolved here.
  if (maxLength_ == 0) maxLength_ = static_cast<std::uint16_t>(picture_.Length());
  // The whole word is replaced, so every other flag, such as modified, focused or date picture, is
  // dropped. The picture flags must therefore be worked out again afterwards.
  state_ = esInsertMode | esKeyNotHandled;
}

// The order matters: the state word is reset first, RecomputePictureInfo then sets the picture
// flags, and ApplyTypeRules may take the date flag away again. Text that was set before the window
// existed is kept; only an empty one is filled.
void TKBCustomEdit::CreateWnd() {
  PrepareWindowParams();
  TKBBase::CreateWnd();
  scrollOffset_ = 0;
  caret_ = 0;
  selStart_ = selEnd_ = 0;
  RecomputePictureInfo();
  ApplyTypeRules();
  AdjustHeight();
  AdjustTopMargin();
  rightAlignedNow_ = HasOption(eoRightAlign);
  if (text_.empty()) StoreText(InitText());
}

void TKBCustomEdit::RecomputePictureInfo() {
  const bool date = picture_.HasDateChars();
  SetState(esDatePicture, date);
  SetState(esSelectSubField, date);
}

// The rules only add options and never remove one, so an option forced by one input type stays set
// after a change to another. Nothing is applied while loading, since the properties may arrive in
// any order; CreateWnd calls this again.
void TKBCustomEdit::ApplyTypeRules() {
  if (Loading()) return;
  if (inputType_ == itNumber) options_ |= Opt(eoCaretToEnd);
  if (inputType_ == itYesNo) options_ |= Opt(eoClickSelectAll);
  if (inputType_ == itMeasure && maxLength_ > kMeasureMaxLength) SetMaxLength(kMeasureMaxLength);
  if (inputType_ != itPicture) SetState(esDatePicture, false);
}

// ---- Property writers ----

void TKBCustomEdit::SetAutoSize(bool value) {
  autoSize_ = value;
  if (!Loading()) AdjustHeight();
}

void TKBCustomEdit::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  RecreateWindow();
}

void TKBCustomEdit::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TKBCustomEdit::SetFixedDecimal(std::int8_t decimals) {
  fixedDecimal_ = decimals;
  NormalizeText(true);
  Invalidate();
}

void TKBCustomEdit::SetInputType(TInputType type) {
  inputType_ = type;
  ApplyTypeRules();
}

// The old index would point into the replaced list, so the choice and the text are both reset.
void TKBCustomEdit::SetItems(const TStringList& items) {
  items_ = items;
  itemIndex_ = -1;
  StoreText(InitText());
  Invalidate();
}

void TKBCustomEdit::SetLines(std::uint16_t lines) {
  // 0 becomes 1 and 200 becomes 90.
  lines_ = std::clamp<std::uint16_t>(lines, 1, kMaxEditLines);
  if (!Loading()) AdjustHeight();
}

void TKBCustomEdit::SetMaxLength(std::uint16_t length) {
  if (Loading()) {
    // Stored as read, but never beyond the largest buffer.
    maxLength_ = std::min(length, kMaxEditLength);
    // Text is discarded during loading, whatever its length.
    text_.clear();
    return;
  }
  // Unusable lengths are ignored without an error. With a picture of 10 characters, a request for
  // 8 leaves the old length in place.
  if (length == 0 || length > kMaxEditLength || length < picture_.Length() || length == maxLength_) return;
  maxLength_ = length;
  if (text_.size() > length) text_.resize(length);
}

// Running the type rules after the assignment puts back the options the input type forces, even if
// the caller left them out.
void TKBCustomEdit::SetOptions(TEditOptions options) {
  options_ = options;
  ApplyTypeRules();
  UpdateCaret(true);
  Invalidate();
}

void TKBCustomEdit::SetPadChar(char c) {
  padChar_ = c;
  Invalidate();
}

void TKBCustomEdit::SetPasswordChar(char c) {
  passwordChar_ = c;
  ApplyTypeRules();
  Invalidate();
}

void TKBCustomEdit::SetPictureMask(std::string_view mask) {
  picture_.SetMask(mask);
  RecomputePictureInfo();
  // A mask of 0 or 1 characters changes neither the maximum length nor the input type. A longer
  // one makes the field a picture field by itself.
  if (picture_.Length() > 1) {
    SetMaxLength(static_cast<std::uint16_t>(picture_.Length()));
    inputType_ = itPicture;
  }
  Invalidate();
}

void TKBCustomEdit::SetRangeLow(double value) {
  if (value == rangeLow_) return;
  rangeLow_ = value;
  UpDownRangeChanged();
}

void TKBCustomEdit::SetRangeHigh(double value) {
  if (value == rangeHigh_) return;
  rangeHigh_ = value;
  UpDownRangeChanged();
}

void TKBCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  ApplyTypeRules();
}

void TKBCustomEdit::SetStyle(TComboBoxStyle style) {
  style_ = style;
  Invalidate();
}

bool TKBCustomEdit::IsListStyle() const {
  return style_ == csDropDownList || style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
}

void TKBCustomEdit::SetTextMargin(std::int16_t margin) {
  textMargin_ = margin;
  Invalidate();
}

void TKBCustomEdit::SetTopMargin(std::int32_t margin) {
  topMargin_ = margin;
  // A margin set by the program ends automatic centring, so AdjustTopMargin leaves it alone from
  // then on. A margin read while loading does not.
  if (!Loading()) autoTopMargin_ = false;
  Invalidate();
}

void TKBCustomEdit::SetZeroDisplay(TZeroDisplay display) {
  zeroDisplay_ = display;
  Invalidate();
}

void TKBCustomEdit::SetYesNoWords(std::string word0, std::string word1) {
  yesNoWords_[0] = std::move(word0);
  yesNoWords_[1] = std::move(word1);
}

void TKBCustomEdit::SetBounds(std::int32_t width, std::int32_t height) {
  // Must compare before height_ is overwritten. An explicit new height turns AutoSize off, while a
  // change of width alone keeps it.
  if (height != height_ && !Loading()) autoSize_ = false;
  width_ = width;
  height_ = height;
  AdjustTopMargin();
  Invalidate();
  if (HasState(esFocused)) UpdateCaret(false);
}

// The mask goes after the maximum length because SetPictureMask sets the length itself: with a
// mask of 10 characters the target ends at 10. Input type, items, range and text are not copied,
// though a mask longer than one character turns the target into a picture field.
void TKBCustomEdit::Assign(const TKBCustomEdit& source) {
  SetAutoSelect(source.AutoSelect());
  SetAutoSize(source.AutoSize());
  SetBorderStyle(source.BorderStyle());
  SetColor(source.Color());
  errorColors_.Assign(source.errorColors_);
  SetFixedDecimal(source.FixedDecimal());
  SetMaxLength(source.MaxLength());
  negativeColors_.Assign(source.negativeColors_);
  SetOptions(source.Options());
  SetPadChar(source.PadChar());
  SetPasswordChar(source.PasswordChar());
  SetPictureMask(source.PictureMask());
  SetReadOnly(source.ReadOnly());
  SetTextMargin(source.TextMargin());
  SetZeroDisplay(source.ZeroDisplay());
}

std::int32_t TKBCustomEdit::EffectiveEpoch() const {
  if (epoch_ != 0) return epoch_;
  return Controller() ? Controller()->Epoch() : 0;
}

// ---- State ----

void TKBCustomEdit::SetState(TEditState flag, bool on) {
  if (on) {
    state_ |= flag;
  } else {
    state_ &= ~static_cast<std::uint32_t>(flag);
  }
}

// ---- Overridable operations ----

void TKBCustomEdit::AdjustTopMargin() {
  if (autoTopMargin_) topMargin_ = HandleAllocated() ? ComputeTopMargin() : 0;
}

// The up-down follows internal changes too; only the event is held back for them.
void TKBCustomEdit::Change() {
  UpDownFollowText();
  if (!HasState(esInternalTextSet) && OnChange) OnChange(this);
}

// Exactly one receiver gets the error: the field's own handler, else the controller, else the
// default message.
void TKBCustomEdit::DoOnError(std::uint16_t errorCode, const std::string& errorMsg) {
  if (OnError) {
    OnError(this, errorCode, errorMsg);
  } else if (Controller()) {
    Controller()->DoOnError(this, errorCode, errorMsg);
  } else {
    ShowDefaultEntryMessage(errorMsg);
  }
}

void TKBCustomEdit::DoOnMovementCommand(std::uint16_t command) {
  if (OnMovementCommand) OnMovementCommand(this, command);
}

void TKBCustomEdit::DoOnUserCommand(std::uint16_t command) {
  if (OnUserCommand) OnUserCommand(this, command);
}

void TKBCustomEdit::DoOnUserValidation(std::uint16_t& errorCode) {
  if (OnUserValidation) OnUserValidation(this, errorCode);
}

// ---- Caret and selection ----

std::int32_t TKBCustomEdit::HomePosition() const {
  if (!HasOption(eoCaretToEnd)) return FirstEditablePos();
  // A picture's text always runs to its last placeholder: its end is where
  // the typed part stops, so typing goes on there instead of being refused.
  if (inputType_ == itPicture) return PictureTypedEnd();
  return static_cast<std::int32_t>(text_.size());
}

void TKBCustomEdit::PlaceCaret(std::int32_t pos) {
  // The position equal to the text's length is allowed: it is the caret after the last character.
  caret_ = std::clamp(pos, 0, static_cast<std::int32_t>(text_.size()));
}

void TKBCustomEdit::SetSelection(std::int32_t start, std::int32_t end) {
  // A reversed range is ignored before any clamping, so the old selection stays; SetSelLength with
  // a negative length ends here as well.
  if (end < start) return;
  const auto length = static_cast<std::int32_t>(text_.size());
  selStart_ = std::clamp(start, 0, length);
  selEnd_ = std::clamp(end, 0, length);
  // Kind 0 makes this an ordinary selection, not the mark on a picture character that
  // HasRealSelection leaves out.
  selAnchor_ = 0;
  Invalidate();
}

void TKBCustomEdit::SelectRange(std::int32_t start, std::int32_t end) {
  const auto length = static_cast<std::int32_t>(text_.size());
  selStart_ = std::clamp(start, 0, length);
  // The lower bound is the new start, so a reversed range collapses instead of being ignored: (3,
  // 1) in a text of 4 characters gives 3 to 3. The anchor kind is left to the caller.
  selEnd_ = std::clamp(end, selStart_, length);
}

void TKBCustomEdit::SetSelStart(std::int32_t pos) {
  pos = std::clamp(pos, 0, static_cast<std::int32_t>(text_.size()));
  selStart_ = selEnd_ = pos;
  selAnchor_ = 0;
  Invalidate();
}

void TKBCustomEdit::SetSelLength(std::int32_t length) { SetSelection(selStart_, selStart_ + length); }

void TKBCustomEdit::SelectAll() {
  selStart_ = 0;
  selEnd_ = static_cast<std::int32_t>(text_.size());
  selAnchor_ = 0;
  // The caret goes to the home position, which need not be the end of the selection.
  PlaceCaret(HomePosition());
  autoComplete_ = true;
  Invalidate();
}

void TKBCustomEdit::SetCaretPosition(std::int32_t pos) {
  if (!HasState(esFocused)) return;
  PlaceCaret(pos);
  UpdateCaret(true);
}

// ---- Items ----

std::string TKBCustomEdit::GetItemText(std::int32_t index) const {
  // While the list is open the index counts in its own items, whose order can differ from the
  // stored ones.
  const TStringList& source = ItemSource();
  if (index < 0 || index >= source.Count()) return {};
  std::string value = source.Strings(index);
  if (dropDownCodeChar_ != '\0') {
    const std::size_t code = value.find(dropDownCodeChar_);
    // With "=" as the code character, "12=Paid" gives "12"; an item without the character is used
    // whole.
    if (code != std::string::npos) value.resize(code);
  }
  if (HasOption(eoForceUpper)) value = platform::cp1252::UpperCase(value);
  return value;
}

namespace {

// Equal over the first Length characters, a text's end counting as a
// character that only another end matches.
bool SameOver(std::string_view a, std::string_view b, std::int32_t length) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(length); ++i) {
    const char ca = i < a.size() ? a[i] : '\0';
    const char cb = i < b.size() ? b[i] : '\0';
    if (ca != cb) return false;
    // Both texts ended together, so they match even when length reaches further.
    if (ca == '\0') return true;
  }
  return true;
}

}  // namespace

// True does not by itself mean an item was found: a permitted blank text or a length of 0 or less
// returns true with index -1. Callers must look at the index as well.
bool TKBCustomEdit::FindItem(std::string_view text, std::int32_t length, std::int32_t& index) const {
  const std::string folded = platform::cp1252::FoldAccentsUpper(text);
  std::string trimmed = folded;
  StrTrimBlanks(trimmed);
  index = -1;
  if ((HasOption(eoAllowBlank) && trimmed.empty()) || length <= 0) return true;
  // An item that is the whole text comes before one the text only begins:
  // else a caption that begins another listed before it ("No" after "Not
  // answered") could never be typed or picked.
  const auto whole = [&](const std::string& item) {
    return item == std::string_view(folded).substr(0, static_cast<std::size_t>(length)) ||
           item == std::string_view(trimmed).substr(0, static_cast<std::size_t>(length));
  };
  // With the items "Not answered" and "No", the text "No" of length 2 matches nothing at index 0
  // in the first pass and takes index 1. The text "N" of length 1 fails the whole pass and takes
  // index 0 in the second.
  for (const bool wholeOnly : {true, false}) {
    for (std::int32_t i = 0; i < ItemSource().Count(); ++i) {
      const std::string item = platform::cp1252::FoldAccentsUpper(GetItemText(i));
      // The conditional covers both SameOver calls: in the second pass either the folded or the
      // trimmed text may match.
      if (wholeOnly ? whole(item) : SameOver(item, folded, length) || SameOver(item, trimmed, length)) {
        index = i;
        return true;
      }
    }
  }
  return false;
}
