// The field frame's own check of a typed entry: the nine-digit number of a
// text field marked for it, and the limits of numbers, years and dates.
#include <cstdio>

#include "app/viewer/frames/checkdigit.h"
#include "app/viewer/frames/fieldframe.h"
#include "app/viewer/frames/fieldtext.h"
#include "base/numfmt.h"
#include "framework/amount.h"
#include "framework/datamodel.h"
#include "framework/eval/argument.h"
#include "framework/eval/mask.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr char kNineDigitMessage[] = "Please enter a valid nine digit Social Insurance Number";
constexpr uint8_t kLimitNineDigits = 1;

// The wordings for one kind of value. Between needs two %s, the minimum first, and the other two
// need one each.
struct TRangeMessages {
  const char* Between;
  const char* MinimumOnly;
  const char* MaximumOnly;
};
constexpr TRangeMessages kNumberMessages{"Please enter a valid number between %s and %s.",
                                         "Please enter a valid number greater than or equal to %s.",
                                         "Please enter a valid number less than or equal to %s."};
constexpr TRangeMessages kYearMessages{"Please enter a valid year between %s and %s.",
                                       "Please enter a year greater than or equal to %s.",
                                       "Please enter a year less than or equal to %s."};
constexpr TRangeMessages kDateMessages{"Please enter a valid date between %s and %s.",
                                       "Please enter a valid date on or after %s.",
                                       "Please enter a valid date on or before %s."};

// The first %s takes first and each later one takes second; other characters are copied, a lone %
// included. "between %s and %s" with 1 and 9 gives "between 1 and 9".
std::string Substitute(const char* pattern, const std::string& first, const std::string& second = {}) {
  std::string out;
  bool firstUsed = false;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      out += firstUsed ? second : first;
      firstUsed = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// The message for a value outside the field's limits; empty when inside.
// A value of 0 is never compared.
template <typename Format>
std::string RangeMessage(const THTMLField& field, int64_t value, const TRangeMessages& messages, Format format) {
  // A bound counts only when its flag is set; Minimum and Maximum are otherwise ignored, whatever
  // they hold.
  const bool hasMin = (field.Definition.LimitFlags & kLimitMinimum) != 0;
  const bool hasMax = (field.Definition.LimitFlags & kLimitMaximum) != 0;
  if (value == 0 || !((hasMin && value < field.Minimum) || (hasMax && value > field.Maximum))) return {};
  // The wording follows the limits the field has, not the one that was crossed: with limits 10 and
  // 20, an entry of 25 gets the Between text with both bounds.
  if (hasMin && hasMax) return Substitute(messages.Between, format(field.Minimum), format(field.Maximum));
  if (hasMin) return Substitute(messages.MinimumOnly, format(field.Minimum));
  return Substitute(messages.MaximumOnly, format(field.Maximum));
}

}  // namespace

// The plug-in's picture goes before the field's own; an empty answer from it means it has none.
std::string TFieldFrame::PictureMask() const {
  if (PlugIn) {
    std::string picture = PlugIn->GetPicture(Host.Client(), FieldRef);
    if (!picture.empty()) return picture;
  }
  return Field().Picture;
}

// Reduces the typed text to what TextToFloatSep reads: an opening bracket becomes a minus and the
// closing one is dropped, so with a comma as thousands separator "(1,234)" is read as "-1234".
// Text that cannot be read gives 0.
int64_t TFieldFrame::ParseAmount(const std::string& text) const {
  const char thousands = Host.ThousandSeparator();
  std::string clean;
  for (char c : text)
    if (c != thousands && c != ' ' && c != '+' && c != ')') clean += c == '(' ? '-' : c;
  int64_t amount = 0;
  return TextToFloatSep(clean, amount, Host.DecimalSeparator()) ? amount : 0;
}

// Returns the message to show, empty when there is none. The entry is turned into a TArgument of
// the field's type, which goes to the plug-in first and then to RangeMessage. Fields that cannot
// be edited and types not listed below pass unchecked.
std::string TFieldFrame::CheckEntry(const std::string& text) const {
  if (!CanEdit(FlagWord)) return {};
  const THTMLField& field = Field();
  std::string message;
  // The plug-in's own check; when it answers, the field's limits are not asked.
  auto plugInAnswers = [&](TArgument argument) {
    return PlugIn && PlugIn->Validate(Host.Client(), FieldRef, message, argument);
  };
  switch (FieldType()) {
    case kFieldText: {
      // The picture's fixed characters and '_' fillers come off first, so that the checks see just
      // what was typed.
      const std::string bare = HasPicture() ? StripPictureMask(text, PictureMask(), '_') : text;
      if (field.Definition.LimitOption == 0) {
        TArgument argument;
        argument.Kind = kArgText;
        argument.Text = bare;
        // The answer itself is not needed here: there are no limits to fall back on, and whatever
        // the plug-in wrote to message is returned below.
        plugInAnswers(argument);
      } else if (field.Definition.LimitOption == kLimitNineDigits && Viewer->HasOption(voValidateSin)) {
        // Setting bit 0x20 turns a capital letter into a small one, so "NA", "Na" and "na" are all
        // let through in place of a number.
        const bool notApplicable = bare.size() == 2 && (bare[0] | 0x20) == 'n' && (bare[1] | 0x20) == 'a';
        if (!bare.empty() && !notApplicable && !IsNineDigitNumber(bare)) message = kNineDigitMessage;
      }
      return message;
    }
    case kFieldAmount:
    case kFieldNumber:
    case kFieldPercentage: {
      TArgument argument;
      argument.Value = ParseAmount(text);
      if (plugInAnswers(argument)) return message;
      const uint8_t negative = NegativeStyle();
      const int32_t decimals = ShownDecimals();
      // The bounds are written with the field's own decimals, negative style and separators, so
      // the message reads like the box itself.
      return RangeMessage(field, argument.Value, kNumberMessages, [&](int64_t bound) {
        return FormatCurrencyText(1, decimals, zdZero, bound, negative, Host.DecimalSeparator(),
                                  Host.ThousandSeparator());
      });
    }
    case kFieldYear: {
      TArgument argument;
      argument.Value = ParseAmount(text);
      if (plugInAnswers(argument)) return message;
      // The bounds of a year get no decimals and a null thousands separator, so that 2005 is not
      // split up like an amount.
      return RangeMessage(field, argument.Value, kYearMessages, [&](int64_t bound) {
        return FormatCurrencyText(1, 0, zdZero, bound, 0, Host.DecimalSeparator(), '\0');
      });
    }
    case kFieldDate: {
      // One picture both reads the entry and writes the bounds, so the message shows dates the way
      // they are typed.
      std::string picture = field.Picture.empty() ? kDefaultDatePicture : field.Picture;
      double date = 0;
      int errorPos = -1;
      // A result other than 0 means the text did not parse. The date is then 0, which RangeMessage
      // does not compare.
      if (ParseDatePicture(text, picture, EpochRule(field.Definition.Epoch), date, errorPos) != 0) date = 0;
      TArgument argument;
      argument.Kind = kArgDate;
      // The cast comes before the product and drops the fraction of a day: 40000.75 becomes 40000
      // times kAmountScale. The limits are kept on the same scale, hence the division when a bound
      // is formatted.
      argument.Value = static_cast<int64_t>(date) * kAmountScale;
      if (plugInAnswers(argument)) return message;
      return RangeMessage(field, argument.Value, kDateMessages, [&](int64_t bound) {
        return FormatDatePicture(picture, nullptr, false, static_cast<double>(bound / kAmountScale));
      });
    }
    default: return {};
  }
}
