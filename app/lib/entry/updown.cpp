/*
 * Keeps a whole-number position and an entry field's text in step, in both directions. SetEdit
 * binds the field, takes its range and reads its text; after that FollowField carries text to
 * position, while Step moves the position and ends in Click, which writes it back as text. For
 * measurements the position is in hundredths of the user's unit, so RangeChanged, FollowField and
 * Click must all convert with the same unit.
 */
#include "app/lib/entry/updown.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/localefmt.h"
#include "base/measure.h"
#include "base/numfmt.h"

namespace {

const MeasureUnit& UserUnit() { return kMeasureUnits[MeasureIsMetric() ? 1 : 0]; }

}  // namespace

TKBUpDown::~TKBUpDown() {
  // A field since bound to another up-down keeps that one.
  if (edit_ && edit_->UpDown() == this) edit_->SetUpDown(nullptr);
}

void TKBUpDown::Notification(TKBComponent* component, TOperation operation) {
  TKBComponent::Notification(component, operation);
  // Forgets a field that is going away, so the destructor does not call into it.
  if (operation == TOperation::Remove && component == edit_) edit_ = nullptr;
}

void TKBUpDown::SetEdit(TKBCustomEdit* edit) {
  if (edit_ && edit_->UpDown() == this) edit_->SetUpDown(nullptr);
  edit_ = edit;
  if (!edit_) return;
  edit_->FreeNotification(this);
  edit_->SetOptions(edit_->Options() | Opt(eoNoSelectOnSetText));
  edit_->SetUpDown(this);
  RangeChanged();
  FollowField();
}

void TKBUpDown::RangeChanged() {
  if (!edit_) return;
  const double low = edit_->RangeLow();
  const double high = edit_->RangeHigh();
  // Equal limits mean that the field has no range; a number field then keeps the Min and Max it
  // had.
  if (edit_->InputType() == itNumber && low != high) {
    min_ = static_cast<std::int32_t>(std::trunc(low));
    max_ = static_cast<std::int32_t>(std::trunc(high));
  } else if (edit_->InputType() == itMeasure) {
    const int factor = UserUnit().tenthsPerUnit;
    if (low != high) {
      min_ = static_cast<std::int32_t>(std::trunc(low * 100)) / factor;
      max_ = static_cast<std::int32_t>(std::trunc(high * 100)) / factor;
    } else {
      // Without a range the limits are -10.00 to 10.00 units. The step of 10 below is 0.10 unit
      // and replaces any increment set before.
      min_ = -1000;
      max_ = 1000;
    }
    increment_ = 10;
  }
}

void TKBUpDown::FollowField() {
  if (!edit_) return;
  if (edit_->InputType() == itNumber) {
    // Only a plain whole number, its thousands grouped when the up-down
    // writes them so, moves the position.
    std::string text = edit_->GetRawText();
    if (thousands_) std::erase(text, UserLocaleFormats().thousandSeparator);
    const bool plain = !text.empty() && std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
    // A lone "-" passes the digit test because nothing follows it. At most nine characters fit an
    // std::int32_t, so std::stoi cannot throw.
    if (plain && text != "-" && text.size() < 10) position_ = std::stoi(text);
  } else if (edit_->InputType() == itMeasure) {
    bool ok = false;
    const std::int64_t value = ParseMeasure(edit_->GetRawText(), ok);
    if (ok)
      position_ =
          static_cast<std::int32_t>(std::clamp<std::int64_t>(value * 100 / UserUnit().tenthsPerUnit, -32768, 32767));
  }
}

void TKBUpDown::Step(int delta) {
  // Computed in 64 bits so that the sum cannot overflow. With 0 to 100 and an increment of 10, a
  // step up from 95 gives 105, which becomes 0 when wrapping and 100 otherwise.
  std::int64_t next = static_cast<std::int64_t>(position_) + static_cast<std::int64_t>(delta) * increment_;
  if (next > max_) next = wrap_ ? min_ : max_;
  if (next < min_) next = wrap_ ? max_ : min_;
  position_ = static_cast<std::int32_t>(next);
  Click();
}

void TKBUpDown::Click() {
  if (edit_) {
    std::string text;
    if (edit_->InputType() == itMeasure) {
      const MeasureUnit& unit = UserUnit();
      text = FloatToStrDec(UserLocaleFormats().decimalSeparator, std::round(position_) / 100.0);
      // A unit name that starts with a letter is set off by a space; a sign follows the number
      // directly.
      if (std::isalpha(static_cast<unsigned char>(unit.name[0]))) text += ' ';
      text += unit.name;
    } else {
      text = NumberText();
    }
    edit_->SetText(text);
    if (!edit_->HasState(esFocused)) {
      const bool autoSelect = edit_->AutoSelect();
      // Taking the focus must not select the text, so automatic selection is off just for that
      // call.
      edit_->SetAutoSelect(false);
      edit_->SetFocus();
      edit_->SetAutoSelect(autoSelect);
    }
    edit_->SetSelection(0, 0);
    edit_->PlaceCaret(0);
  }
  if (OnChange) OnChange(this);
}

std::string TKBUpDown::NumberText() const {
  if (!thousands_) return std::to_string(position_);
  const LocaleFormats formats = UserLocaleFormats();
  return FormatFloatSep("#,##0", formats.decimalSeparator, formats.thousandSeparator, position_);
}
