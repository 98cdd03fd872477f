// The entry control model: sub-fields of a picture and the rules of date
// pictures while typing (default years, separators, stepping the date,
// AM/PM).
#include <time.h>

#include <algorithm>

#include "app/lib/entry/entrycontrol.h"
#include "base/daycount.h"
#include "base/localefmt.h"
#include "platform/cp1252.h"

namespace {

double LocalToday() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, hence the two offsets. Only the calendar day is
  // passed on, so the result has no time of day.
  return static_cast<double>(DayCountOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

}  // namespace

std::int32_t TKBCustomEdit::FirstEditablePos() const {
  return inputType_ == itPicture ? picture_.FirstEditablePos() : 0;
}

// The end is exclusive: the last editable position is one less.
std::int32_t TKBCustomEdit::EditableEnd() const {
  const auto length = static_cast<std::int32_t>(text_.size());
  return inputType_ == itPicture ? picture_.EditableEnd(length) : length;
}

std::int32_t TKBCustomEdit::SubFieldStart(std::int32_t pos) const { return picture_.SubFieldStart(pos, EditableEnd()); }

std::int32_t TKBCustomEdit::SubFieldEnd(std::int32_t pos) const { return picture_.SubFieldEnd(pos, EditableEnd()); }

TSubFieldContext TKBCustomEdit::SubFieldContext() const {
  return TSubFieldContext{EffectiveEpoch(), padChar_, maxLength_};
}

std::int32_t TKBCustomEdit::CompleteSubField(std::int32_t pos, std::int32_t upto) {
  // The leading :: reaches the free function; without it, lookup would stop at this member of the
  // same name.
  return ::CompleteSubField(text_, picture_, pos, upto, SubFieldContext());
}

void TKBCustomEdit::ClearPicturePositions(std::int32_t start, std::int32_t end) {
  // The range is half-open and clamped to the text, so -1 to 10 on eight characters touches 0 to
  // 7. Literals stay as they are.
  end = std::min(end, static_cast<std::int32_t>(text_.size()));
  for (std::int32_t p = std::max(start, 0); p < end; ++p) {
    if (!picture_.IsLiteral(p)) text_[static_cast<std::size_t>(p)] = picture_.Placeholder(p, padChar_);
  }
}

// Returns true when no sub-field follows, which DatePictureChar reports as HandledEnd. In
// 12/31/1999, leaving the month (end 1) gives 2, skips the slash and lands on 3; leaving the year
// gives 10, so the caret stays on 9.
bool TKBCustomEdit::MoveToNextSubField(std::int32_t pos) {
  const std::int32_t editableEnd = EditableEnd();
  std::int32_t next = SubFieldEnd(pos) + 1;
  while (next < picture_.Length() && picture_.IsLiteral(next)) ++next;
  selAnchor_ = 0;
  if (next >= editableEnd) {
    PlaceCaret(std::max(FirstEditablePos(), editableEnd - 1));
    SelectRange(caret_, caret_);
    return true;
  }
  PlaceCaret(next);
  SelectRange(next, next);
  if (HasState(esSelectSubField)) {
    PlaceCaret(SubFieldStart(next));
    // SubFieldEnd is the last position inside the sub-field, while SelectRange takes an exclusive
    // end, hence the 1.
    SelectRange(caret_, SubFieldEnd(next) + 1);
  }
  return false;
}

bool TKBCustomEdit::FillDefaultYear(bool previousYear) {
  std::int32_t pos = caret_;
  while (pos < picture_.Length() && picture_.IsLiteral(pos)) ++pos;
  // Without a positive default year, or outside a year sub-field, the text is left untouched and
  // the caller beeps.
  if (defaultYear_ <= 0 || platform::cp1252::ToUpper(picture_.MaskChar(pos)) != 'Y') return false;
  const std::string digits = std::to_string(previousYear ? defaultYear_ - 1 : defaultYear_);
  const std::int32_t start = SubFieldStart(pos);
  const std::int32_t end = std::min(SubFieldEnd(pos), static_cast<std::int32_t>(text_.size()) - 1);
  for (std::int32_t i = 0; start + i <= end && static_cast<std::size_t>(i) < digits.size(); ++i) {
    text_[static_cast<std::size_t>(start + i)] = digits[static_cast<std::size_t>(i)];
  }
  CompleteSubField(start, 0);
  // The caret goes back to the year's start because the caller passes caret_ to MoveToNextSubField
  // to find the sub-field to leave.
  PlaceCaret(start);
  return true;
}

TDateKey TKBCustomEdit::DatePictureChar(char& ch) {
  std::int32_t pos = caret_;
  while (pos < picture_.Length() && picture_.IsLiteral(pos)) ++pos;
  const bool atYear = platform::cp1252::ToUpper(picture_.MaskChar(pos)) == 'Y';
  const auto defaultYearOrBeep = [this](bool previousYear) {
    if (FillDefaultYear(previousYear)) return MoveToNextSubField(caret_) ? TDateKey::HandledEnd : TDateKey::Handled;
    SelectRange(SubFieldStart(caret_), SubFieldEnd(caret_) + 1);
    return TDateKey::Beep;
  };

  // The check works on a copy, since it may change the character. The tests below need the key as
  // typed; only a Store result hands the changed one back.
  char typed = ch;
  const bool fits = IsValidChar(typed, caret_);
  // In a year sub-field these keys ask for the default year even if the picture would accept them:
  // space for the year itself, backslash for the one before. Elsewhere they come here only when
  // they do not fit, and end in a beep.
  if ((ch == ' ' || ch == '\\') && (atYear || !fits)) return defaultYearOrBeep(ch == '\\');
  if (fits) {
    ch = typed;
    return TDateKey::Store;
  }

  const auto length = static_cast<std::int32_t>(text_.size());
  const bool afterLiteral = caret_ > 0 && caret_ <= length && picture_.IsLiteral(caret_ - 1);
  // The caret may already have moved past the separator. With 12/ and the caret at 3, typing the
  // slash again matches position 2 and is ignored without a beep.
  const bool justPassed = afterLiteral && text_[static_cast<std::size_t>(caret_) - 1] == ch;
  const LocaleFormats formats = UserLocaleFormats();
  if (ch != formats.dateSeparator && ch != formats.timeSeparator) {
    return justPassed ? TDateKey::Ignored : TDateKey::Beep;
  }
  // A separator: it may end the sub-field the caret is in.
  const std::int32_t start = SubFieldStart(caret_);
  bool typedSome = false;
  for (std::int32_t p = start; p < caret_ && p < length; ++p) {
    typedSome = typedSome || !picture_.ShowsPlaceholder(text_, p, padChar_);
  }
  std::int32_t literal = caret_;
  while (literal < picture_.Length() && !picture_.IsLiteral(literal)) ++literal;
  const bool nextLiteralIsIt = literal < length && text_[static_cast<std::size_t>(literal)] == ch;
  const bool insideSubField = !picture_.IsLiteral(caret_) && caret_ > start;
  // The separator ends a sub-field early only when something was typed and the next literal is
  // that same character. In a month holding just 1 with the caret at 1, a slash completes the
  // month and moves to the day at 3.
  if (insideSubField && typedSome && nextLiteralIsIt) {
    CompleteSubField(caret_, caret_);
    return MoveToNextSubField(caret_) ? TDateKey::HandledEnd : TDateKey::Handled;
  }
  if (caret_ == 0 || !justPassed) return defaultYearOrBeep(false);
  return TDateKey::Ignored;
}

void TKBCustomEdit::StepDate(std::uint16_t command) {
  const TDateReading reading = GetAsDate();
  double date = Today();
  // An unreadable or zero date is replaced by today without a step, so increasing an invalid text
  // gives today and not tomorrow.
  if (command != cmd::kToday && reading.code == 0 && reading.date != 0) {
    date = reading.date + (command == cmd::kIncrease ? 1 : command == cmd::kDecrease ? -1 : 0);
  }
  SetAsDate(date);
  SelectAll();
}

void TKBCustomEdit::CompleteAmPm(std::int32_t pos) {
  const char mask = picture_.MaskChar(pos);
  if ((mask != 'T' && mask != 't') || picture_.IsLiteral(pos)) return;
  const std::int32_t start = SubFieldStart(pos);
  const std::int32_t end = SubFieldEnd(pos);
  // Only the first position of a two-character sub-field with the same mask twice passes. With tt
  // at 6 and 7, a p stored at 6 gets an m at 7; a call for 7 does nothing.
  if (start != pos || end != pos + 1 || picture_.MaskChar(end) != mask) return;
  if (static_cast<std::size_t>(end) < text_.size()) text_[static_cast<std::size_t>(end)] = mask == 'T' ? 'M' : 'm';
}

double TKBCustomEdit::Today() const { return today_ ? today_() : LocalToday(); }
