// Validation of the entry control: the error code of the value, its user
// text, and the reporting rule (one message at a time per form, the focus
// given back to the failing field).
#include <cmath>
#include <cstdio>

#include "app/lib/entry/entrycontrol.h"
#include "app/lib/text/stringtable.h"
#include "base/localefmt.h"
#include "base/measure.h"
#include "base/numfmt.h"
#include "framework/eval/mask.h"

namespace {

// Each pass replaces the leftmost marker still in the text, so the first value takes the first
// "%s" and the second value the next: "%s to %s" with 1 and 9 gives "1 to 9". A text with fewer
// markers simply leaves values out.
std::string ReplaceTwo(std::string text, const std::string& first, const std::string& second) {
  for (const std::string* value : {&first, &second}) {
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, *value);
  }
  return text;
}

// A measure bound as a whole number of tenths of a millimetre.
std::string MeasureBoundText(double bound) { return FormatMeasure(static_cast<std::int32_t>(std::trunc(bound))); }

// Blanks count as padding whatever the pad character is, and an empty text passes too, so
// ComputeErrorCode reports all three as a missing required value.
bool OnlyPadChars(const std::string& text, char pad) {
  for (char c : text)
    if (c != pad && c != ' ') return false;
  return true;
}

}  // namespace

// A code without a text of its own, 0 included, gives an empty string. The number bounds are
// written with the user's decimal separator, while the measure bounds lose their fraction first.
std::string TKBCustomEdit::ErrorMessage(std::uint16_t code) const {
  const char decimal = UserLocaleFormats().decimalSeparator;
  switch (code) {
    case 256:
      return ReplaceTwo(LoadStr(kStrNumberBetween), FloatToStrDec(decimal, rangeLow_),
                        FloatToStrDec(decimal, rangeHigh_));
    case kErrorValidNumber: return LoadStr(kStrValidNumber);
    case 258: return LoadStr(kStrRequiredField);
    case 259: return LoadStr(kStrValidDate);
    case 260: return LoadStr(kStrValidTime);
    case 261: return LoadStr(kStrValidItem);
    case 269: return LoadStr(kStrValidDay);
    case 270: return LoadStr(kStrValidMonth);
    case 271: return LoadStr(kStrValidYear);
    case 272: return LoadStr(kStrValidMeasure);
    case 273: return ReplaceTwo(LoadStr(kStrMeasureBetween), MeasureBoundText(rangeLow_), MeasureBoundText(rangeHigh_));
    case kErrorTextTooLong: return ReplaceTwo(LoadStr(kStrTextTooLong), std::to_string(maxLength_), {});
    default: return {};
  }
}

// Returns 0 for a valid value. The text is normalised first, so the checks below read the
// normalised form and the call may change text, caret and selection. A later check overwrites the
// code of an earlier one.
std::uint16_t TKBCustomEdit::ValidateField() {
  NormalizeText(true);
  std::uint16_t code = 0;
  // Equal bounds switch the range check off: 0 and 0 set no limit, and neither do 5 and 5.
  const bool ranged = rangeLow_ != rangeHigh_;
  switch (inputType_) {
    case itString:
      if (HasOption(eoTrimBlanks) && HasState(esFocused)) {
        const std::size_t first = text_.find_first_not_of(' ');
        // For "  ab " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters
        // are kept. A text of blanks only becomes empty.
        const std::string trimmed =
            first == std::string::npos ? std::string() : text_.substr(first, text_.find_last_not_of(' ') - first + 1);
        if (trimmed != text_) {
          text_ = trimmed;
          SelectRange(0, 0);
          // The text has just become shorter, so the caret is placed anew.
          PlaceCaret(caret_);
          Invalidate();
        }
      }
      break;
    case itNumber: {
      const double value = TextToExtended(GetStrippedText());
      if (ranged && (value < rangeLow_ || value > rangeHigh_)) code = 256;
      break;
    }
    case itPicture: {
      double date = 0;
      int errorPos = -1;
      const int result = ParseDatePicture(text_, picture_.Mask(), EffectiveEpoch(), date, errorPos);
      // The result 274 counts as no error here; other results become the error code unchanged.
      code = result == 274 ? 0 : static_cast<std::uint16_t>(result);
      // errorPos stays -1 when the parser names no position, and then the selection is left alone.
      // Otherwise the whole sub-field around the error is selected; its end is inclusive, hence
      // the + 1.
      if (code != 0 && errorPos >= 0) {
        caret_ = SubFieldStart(errorPos);
        SelectRange(caret_, SubFieldEnd(errorPos) + 1);
        selAnchor_ = 0;
      }
      break;
    }
    case itMeasure: {
      bool ok = false;
      const std::int32_t value = ParseMeasure(text_, ok);
      // An unreadable measure enters the range check as 0. With bounds 10 to 50 the code therefore
      // ends as 273, with bounds -5 to 5 it stays 272.
      const double measured = ok ? value : 0;
      if (!ok) code = 272;
      if (ranged && (measured < rangeLow_ || measured > rangeHigh_)) code = 273;
      break;
    }
    default: break;
  }
  if (code == 256 || code == 272 || code == 273) SelectAll();
  std::int32_t index = -1;
  const bool listStyle = style_ == csDropDownList || style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
  // In the list styles the text must match an item over its full length, and 261 then replaces any
  // code found above.
  if (listStyle && !FindItem(text_, static_cast<std::int32_t>(text_.size()), index)) {
    code = 261;
    SelectAll();
  }
  // The flag stops recursion: if the user's validation step validates this field again, the inner
  // call skips that step.
  if (!HasState(esUserValidationRunning)) {
    SetState(esUserValidationRunning, true);
    DoOnUserValidation(code);
    SetState(esUserValidationRunning, false);
  }
  return code;
}

std::uint16_t TKBCustomEdit::ComputeErrorCode() {
  // A missing required value ends the check here, so neither normalising nor user validation runs.
  // Read-only fields are exempt, since the user could not fill them.
  if (HasOption(eoInputRequired) && !readOnly_ && OnlyPadChars(text_, padChar_)) return 258;
  SetState(esValidating, true);
  const std::uint16_t code = ValidateField();
  SetState(esValidating, false);
  return code;
}

std::uint16_t TKBCustomEdit::Validate(bool postError) {
  const bool wasInvalid = HasState(esInvalid);
  lastErrorCode_ = ComputeErrorCode();
  if (postError && lastErrorCode_ != 0) PostToSelf(kMsgReportError, lastErrorCode_);
  // Without eoSoftValidation a failure leaves esInvalid as it was; only a valid value clears it.
  if (lastErrorCode_ == 0) SetState(esInvalid, false);
  else if (HasOption(eoSoftValidation)) SetState(esInvalid, true);
  if (HasState(esInvalid) != wasInvalid) Invalidate();
  return lastErrorCode_;
}

bool TKBCustomEdit::ValidateOnExit(bool soft) {
  // True lets the focus leave. A hidden or disabled field passes unchecked, as it could not take
  // the focus back.
  if (!ShownAndEnabled()) return true;
  const std::uint16_t code = ComputeErrorCode();
  lastErrorCode_ = code;
  PlaceCaret(caret_);
  const bool wasInvalid = HasState(esInvalid);
  if (code == 0) {
    SetState(esInvalid, false);
    if (wasInvalid) Invalidate();
    return true;
  }
  if (HasOption(eoSoftValidation)) SetState(esInvalid, true);
  if (wasInvalid != HasState(esInvalid)) Invalidate();
  // Leaving with a bad value needs both the caller's consent and the option; the field is then
  // only marked invalid and no message is posted.
  if (soft && HasOption(eoSoftValidation)) return true;
  SetState(esErrorPosted, true);
  CloseUp(false, false);
  RequestRefocus();
  TKBController* controller = Controller();
  // Only the first failing field of a form posts its message. Later ones find the error pending
  // and stay silent, yet still ask for the focus and return false.
  if (!controller || !controller->ErrorPending()) PostToSelf(kMsgReportError, code);
  if (controller) controller->SetErrorPending(true);
  return false;
}
