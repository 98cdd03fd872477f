// The entry control model: its text in each input type's form, the saved
// text, values, the number layout and the typed-character rules.
#include <algorithm>

#include "app/lib/entry/entrycontrol.h"
#include "base/asciichar.h"
#include "base/localefmt.h"
#include "base/measure.h"
#include "base/numfmt.h"
#include "framework/eval/mask.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

// One whole digit at least and up to ten decimals, without trailing zeros; the field's own
// decimals come later from the number layout.
constexpr char kNumberFormat[] = "0.##########";

// The text up to its first zero byte: the buffer ends there.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

// ---- The buffer ----

void TKBCustomEdit::StoreText(std::string text) {
  // Cuts the text to maxLength_ and keeps the caret and both selection ends inside it, so they
  // stay valid indexes whatever is stored.
  if (text.size() > maxLength_) text.resize(maxLength_);
  // Laying the deleted figure's "0" out again keeps it deleted.
  if (text != text_) numberDeleted_ = false;
  text_ = std::move(text);
  // Positions are pulled back but not moved forward: a caret at 8 goes to 5 for a text of five
  // characters and stays at 8 for one of ten.
  caret_ = std::min(caret_, static_cast<std::int32_t>(text_.size()));
  selStart_ = std::min(selStart_, static_cast<std::int32_t>(text_.size()));
  selEnd_ = std::min(selEnd_, static_cast<std::int32_t>(text_.size()));
}

// Skips the layout of the input type and the upper-casing that SetText does.
void TKBCustomEdit::SetRawText(std::string_view text) { StoreText(std::string(UpToZero(text))); }

std::string TKBCustomEdit::InitText() {
  switch (inputType_) {
    case itNumber: {
      std::int32_t caret = 0;
      // The zero goes through the number layout so that it shows the field's fixed decimals; the
      // caret is needed just as an argument.
      std::string text = "0";
      ::FormatNumberText(text, caret, true, true, NumberLayout());
      return text;
    }
    case itYesNo: return yesNoWords_[0];
    case itPicture: return ApplyPictureMask("", picture_.Mask(), nullptr, HasOption(eoForceUpper), padChar_);
    case itMeasure: {
      std::string text = FormatMeasure(0);
      UpDownFollowText();
      return text;
    }
    default: return {};
  }
}

std::string TKBCustomEdit::NumberTextOf(std::string_view value) const {
  double number = TextToExtended(value);
  // A negative value becomes 0 where negatives are not allowed, except in a read-only field, which
  // shows the figure as it is.
  if (number < 0 && !HasOption(eoAllowNegative) && !readOnly_) number = 0;
  const LocaleFormats formats = UserLocaleFormats();
  return FormatFloatSep(kNumberFormat, formats.decimalSeparator, formats.thousandSeparator, number);
}

std::string TKBCustomEdit::PictureTextOf(std::string_view value) const {
  const std::string mask = picture_.Mask();
  // Literals are stripped before the mask is applied, so a value already in picture form does not
  // get them twice.
  return ApplyPictureMask(StripPictureMask(value, mask, padChar_), mask, nullptr, HasOption(eoForceUpper), padChar_);
}

// Also moves itemIndex_: to the item found, or to -1. A text that names no item is not kept; the
// field gets its initial text instead.
std::string TKBCustomEdit::ListTextOf(std::string_view value) {
  std::int32_t index = -1;
  if (!value.empty() && FindItem(value, static_cast<std::int32_t>(value.size()), index) && index >= 0) {
    itemIndex_ = index;
    return GetItemText(index);
  }
  itemIndex_ = -1;
  return InitText();
}

// Converts the value to the form of the input type, then resets scroll, caret and selection, but
// only if the text really differs from before. Setting the same text again leaves the user's place
// in the field alone.
void TKBCustomEdit::SetText(std::string_view value) {
  value = UpToZero(value);
  const std::string before = text_;
  switch (inputType_) {
    case itNumber:
      StoreText(NumberTextOf(value));
      // Reads text_, so the number has to be stored first. It adds the layout with separators and
      // decimals.
      NormalizeText(true);
      break;
    case itYesNo: {
      // The first three characters decide, in either case: with "True" as word 1, "tru" and
      // "trunk" choose it, while "t" and an empty value give word 0.
      const std::string prefix = yesNoWords_[1].substr(0, 3);
      const bool yes = value.size() >= prefix.size() && cp::SameText(value.substr(0, prefix.size()), prefix);
      StoreText(yesNoWords_[yes ? 1 : 0]);
      break;
    }
    case itPicture: StoreText(PictureTextOf(value)); break;
    default: StoreText(IsListStyle() ? ListTextOf(value) : std::string(value)); break;
  }
  // Done after the layout, so that words and list items are covered as well, and before the
  // comparison, so that a mere difference in case is no change.
  if (HasOption(eoForceUpper)) text_ = cp::UpperCase(text_);
  if (text_ != before) {
    scrollOffset_ = 0;
    // Here the caret goes to the home position with nothing selected; CloseUp sets
    // esClickPositioned to get this for a chosen item.
    if (HasState(esClickPositioned) || HasOption(eoNoSelectOnSetText)) {
      PlaceCaret(HomePosition());
      SelectRange(caret_, caret_);
      if (HasState(esFocused)) UpdateCaret(true);
    } else {
      SelectAll();
    }
  }
  Invalidate();
}

std::string TKBCustomEdit::GetText() const { return HasOption(eoStripLiterals) ? GetStrippedText() : text_; }

std::string TKBCustomEdit::GetStrippedText() const {
  switch (inputType_) {
    case itNumber: {
      std::int32_t caret = 0;
      return StripNumberText(caret, true);
    }
    case itPicture: return StripPictureMask(text_, picture_.Mask(), padChar_);
    case itYesNo:
    case itChar: return {};
    default: return text_;
  }
}

std::string TKBCustomEdit::GetDisplayText() const {
  // The zero forms apply while the field is not focused, so that the user edits the real figure.
  if (inputType_ == itNumber && !HasState(esFocused) && TextToExtended(GetStrippedText()) == 0) {
    if (zeroDisplay_ == zdBlank) return {};
    if (zeroDisplay_ == zdNil) return kNilText;
  }
  std::string shown = text_;
  // Covered before padding, so a padChar other than blank stays visible behind the password
  // characters.
  if (passwordChar_ != '\0') std::fill(shown.begin(), shown.end(), passwordChar_);
  if (padChar_ != ' ' && shown.size() < maxLength_) shown.append(maxLength_ - shown.size(), padChar_);
  return shown;
}

bool TKBCustomEdit::GetModified() const {
  if (!saved_) return false;
  // Compares no more than maxLength_ characters, as StoreText cuts there: with a maximum of 3, a
  // saved "abcd" and the text "abc" count as equal. Without a saved text nothing is modified.
  return std::string_view(text_).substr(0, maxLength_) != std::string_view(*saved_).substr(0, maxLength_);
}

void TKBCustomEdit::SaveOriginal() {
  saved_ = text_;
  numberDeleted_ = false;
}

void TKBCustomEdit::RestoreOriginal() {
  if (saved_) StoreText(*saved_);
  PlaceCaret(HomePosition());
  SetSelection(0, kMaxEditLength);
  // Cleared before Change, so that whatever Change sets off already sees the field as unmodified.
  SetState(esModified, false);
  Invalidate();
  Change();
  UpdateCaret(false);
}

// ---- Values ----

std::int64_t TKBCustomEdit::GetAsCurrency() const { return TextToCurrency(GetStrippedText()); }

void TKBCustomEdit::SetAsCurrency(std::int64_t amount) {
  const char decimal = UserLocaleFormats().decimalSeparator;
  // Written with the user's decimal separator because the number layout that follows works with
  // that one.
  StoreText(amount == 0 ? "0" : FormatCurrencyText(1, -4, zdZero, amount, 0, decimal, '\0'));
  std::int32_t caret = caret_;
  FormatNumberText(caret, true, true);
  caret_ = caret;
  Invalidate();
}

TKBCustomEdit::TDateReading TKBCustomEdit::GetAsDate() const {
  TDateReading reading;
  // The date and error position are filled through references and passed on with the code, which
  // callers have to look at before using the date.
  reading.code = ParseDatePicture(text_, picture_.Mask(), EffectiveEpoch(), reading.date, reading.errorPos);
  return reading;
}

void TKBCustomEdit::SetAsDate(double date) {
  // A date of 0 stands for no date and shows the empty template.
  StoreText(date != 0 ? FormatDatePicture(picture_.Mask(), nullptr, HasOption(eoForceUpper), date) : InitText());
  Invalidate();
}

std::int32_t TKBCustomEdit::GetMeasure() const {
  bool ok = false;
  return ParseMeasure(text_, ok);
}

void TKBCustomEdit::SetMeasure(std::int32_t tenthsOfMillimetre) {
  StoreText(FormatMeasure(tenthsOfMillimetre));
  UpDownFollowText();
  Invalidate();
}

// ---- Number text ----

TNumberLayout TKBCustomEdit::NumberLayout() const {
  // Built anew for each call, so a change of locale, options or field width takes effect at the
  // next layout.
  const LocaleFormats formats = UserLocaleFormats();
  TNumberLayout layout;
  layout.decimalSeparator = formats.decimalSeparator;
  layout.thousandSeparator = formats.thousandSeparator;
  layout.fixedDecimal = fixedDecimal_;
  layout.autoDecimalActive = autoDecimal_;
  layout.bracketNegative = HasOption(eoBracketNegative);
  layout.bracketAlign = HasOption(eoBracketAlign);
  layout.insertSeparators = HasOption(eoInsertSeparators);
  layout.maxLength = maxLength_;
  layout.measurer = measurer_;
  layout.roomWidth = AvailableWidth() - textMargin_;
  return layout;
}

// The caret is adjusted along with the text, so callers that want the bare text alone pass a
// throwaway variable.
std::string TKBCustomEdit::StripNumberText(std::int32_t& caret, bool keepDecimalPoint) const {
  if (inputType_ != itNumber) return text_;
  return ::StripNumberText(text_, caret, keepDecimalPoint, NumberLayout());
}

// Rewrites text_ directly, without the cut and clamping of StoreText; NormalizeText and ToggleSign
// therefore store text_ again afterwards.
void TKBCustomEdit::FormatNumberText(std::int32_t& caret, bool stripZeros, bool padDecimals) {
  if (inputType_ != itNumber) return;
  ::FormatNumberText(text_, caret, stripZeros, padDecimals, NumberLayout());
}

// Brings the current text into its finished form. Measures and list texts are finished only with
// padDecimals, so a call without it leaves them as typed.
void TKBCustomEdit::NormalizeText(bool padDecimals) {
  if (inputType_ == itNumber) {
    std::int32_t caret = caret_;
    text_ = StripNumberText(caret, false);
    FormatNumberText(caret, true, padDecimals);
    caret_ = caret;
  } else if (inputType_ == itPicture) {
    for (std::int32_t pos = FirstEditablePos(); pos < EditableEnd();) {
      const std::int32_t next = CompleteSubField(pos, 0);
      // CompleteSubField limits its answer to the maximum length, so it may not lie past pos;
      // without this test the loop could run forever.
      if (next <= pos) break;
      pos = next;
    }
  } else if (inputType_ == itMeasure && padDecimals) {
    bool ok = false;
    const std::int32_t measure = ParseMeasure(text_, ok);
    // A text that cannot be read as a measure stays as typed.
    if (ok) StoreText(FormatMeasure(measure));
  }
  std::int32_t index = -1;
  if (padDecimals && IsListStyle() && !text_.empty() &&
      FindItem(text_, static_cast<std::int32_t>(text_.size()), index) && index >= 0) {
    StoreText(GetItemText(index));
    itemIndex_ = index;
  }
  // Storing the text onto itself brings the caret and selection back inside it after the direct
  // writes above.
  StoreText(text_);
}

void TKBCustomEdit::ToggleSign() {
  if (inputType_ != itNumber || !HasOption(eoAllowNegative)) return;
  // Noted before the text changes length, so that a selection reaching the end can reach the new
  // end below.
  const bool selectionToEnd = selEnd_ == static_cast<std::int32_t>(text_.size());
  std::int32_t caret = caret_;
  std::string bare = StripNumberText(caret, false);
  if (!bare.empty() && bare[0] == '-') {
    // The sign is swapped, not removed, so the bare text keeps its length and the caret its place.
    bare[0] = '+';
  } else if (!bare.empty() && bare[0] == '+') {
    bare[0] = '-';
  } else {
    // A new sign moves everything right by one: "25" with the caret at 2 becomes "-25" with the
    // caret at 3.
    bare.insert(0, 1, '-');
    ++caret;
    ++selStart_;
    ++selEnd_;
  }
  text_ = std::move(bare);
  FormatNumberText(caret, false, false);
  StoreText(text_);
  // The layout may add characters: if "25" selected to its end becomes "(25)", the selection end
  // goes from 3 to 4.
  if (selectionToEnd) selEnd_ = static_cast<std::int32_t>(text_.size());
  selStart_ = std::min(selStart_, selEnd_);
  PlaceCaret(caret);
}

// ---- Typed characters ----

bool TKBCustomEdit::IsValidChar(char& ch, std::int32_t pos) const {
  if (ch == '\0') return false;
  // The cast matters where char is signed: accented letters would be negative there and be refused
  // as control codes.
  if (static_cast<unsigned char>(ch) < 32 && !HasState(esLiteralNext)) return false;
  switch (inputType_) {
    case itNumber: return IsValidNumberChar(ch);
    case itYesNo: return IsValidYesNoChar(ch);
    case itPicture: return IsValidPictureChar(ch, pos);
    default: {
      // The character before pos is passed to the mask test, with a blank standing in at the start
      // of the text.
      const bool inside = pos > 0 && static_cast<std::size_t>(pos) <= text_.size();
      const char prev = inside ? text_[static_cast<std::size_t>(pos) - 1] : ' ';
      // Outside pictures, the mask character at position 0 rules the whole text.
      return IsMaskCharValid(picture_.MaskChar(0), ch, prev, HasOption(eoForceUpper));
    }
  }
}

bool TKBCustomEdit::IsValidNumberChar(char& ch) const {
  if (IsAsciiDigit(ch)) return true;
  const char decimal = UserLocaleFormats().decimalSeparator;
  if (ch == '.' || ch == decimal) {
    // A typed "." becomes the user's separator, so the point key works in a locale with a decimal
    // comma.
    ch = decimal;
    // Also in a field without decimals: the separator ends the whole number,
    // and what follows it is cut when the text is laid out on leaving.
    // Refusing it would join the pence to the pounds (3890.40 as 389040).
    if (autoDecimal_) return true;
    // A second separator is refused unless the present one lies in the selection: in "12.50"
    // another point is accepted only while the old one is selected.
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const auto at = static_cast<std::int32_t>(i);
      if (text_[i] == decimal && (at < selStart_ || at >= selEnd_)) return false;
    }
    return true;
  }
  if (ch == '+' || ch == '-') return HasOption(eoAllowNegative);
  if (ch == '(' || ch == ')') {
    if (!HasOption(eoAllowNegative) || !HasOption(eoBracketNegative)) return false;
    // Either bracket is taken as a minus sign; the number layout draws the brackets itself.
    ch = '-';
    return true;
  }
  return false;
}

bool TKBCustomEdit::IsValidYesNoChar(char ch) const {
  // YesNoCommand uses the blank to switch between the two words.
  if (ch == ' ') return true;
  for (const std::string& word : yesNoWords_) {
    if (!word.empty() && cp::ToUpper(word[0]) == cp::ToUpper(ch)) return true;
  }
  return false;
}

bool TKBCustomEdit::IsValidPictureChar(char& ch, std::int32_t pos) const {
  // Moves on to the position where PictureTyped will store the character, so the right mask
  // character is tested.
  std::int32_t p = std::max(pos, 0);
  while (p < picture_.Length() && picture_.IsLiteral(p)) ++p;
  // No editable position is left, so there is nowhere to put a character.
  if (p >= picture_.Length()) return false;
  const bool inside = p > 0 && static_cast<std::size_t>(p) <= text_.size();
  // The previous character may be a literal: for position 3 of "12/mm" it is the "/".
  const char prev = inside ? text_[static_cast<std::size_t>(p) - 1] : ' ';
  return IsMaskCharValid(picture_.MaskChar(p), ch, prev, HasOption(eoForceUpper));
}
