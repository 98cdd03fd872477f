/*
 * Turns a field's stored number into the text shown for its field type, and trims that text to its
 * limits. NumberFieldText chooses the form by type and hands dates and lists to the helpers
 * DateText and ListText, while the viewer's separators, words and options arrive in the style
 * argument. FitNumberText works on finished text and needs only a width function. Nothing here
 * keeps state between calls.
 */
#include "app/viewer/frames/fieldtext.h"

#include <algorithm>

#include "base/numfmt.h"
#include "base/strutil.h"
#include "framework/eval/mask.h"
#include "framework/pageformat/pagefield.h"

namespace {

constexpr uint16_t kNavBlanksAroundDecimal = 1u << 9;
constexpr uint16_t kNavWholeUnits = 1u << 11;
constexpr uint8_t kEntryDashNegative = 1u << 3;

std::string UpperText(std::string text) {
  for (char& c : text) c = UpperChar(c);
  return text;
}

int32_t WholeUnits(Amount value) { return static_cast<int32_t>(value / kAmountScale); }

// NumberFieldText does not turn ShowZeroes into zdZero for dates, so the option is tested here.
// The plug-in's picture goes before the field's own, and the default fills in when both are empty.
std::string DateText(const THTMLField& field, Amount value, TZeroDisplay z, const TFieldTextStyle& style) {
  if (value == 0 && z == zdBlank && !style.ShowZeroes) return {};
  std::string picture = style.PlugInPicture.empty() ? field.Picture : style.PlugInPicture;
  if (picture.empty()) picture = kDefaultDatePicture;
  return FormatDatePicture(picture, style.MaskChars, style.Capitalization == cmAllUppercase, WholeUnits(value));
}

std::string ListText(const THTMLField& field, int32_t code, const TFieldTextStyle& style) {
  std::string text = style.PlugInList ? style.PlugInList(code) : LookupPackedText(field.ChoiceList, code);
  return CutToMaxLength(field, std::move(text));
}

}  // namespace

bool IsEntryFieldType(uint8_t type) { return (type >= kFieldText && type <= kFieldList) || (type >= 12 && type <= 15); }

bool IsListFieldType(uint8_t type) { return type == kFieldList || type == kFieldCharList || type == kFieldCodedList; }

// The dash flag wins over the bracket option. The blanks bit is added to either style, so a dash
// with blanks gives 2 + 4 = 6.
uint8_t NegativeStyle(const THTMLField& field, bool bracketNegative) {
  uint8_t n = 0;
  if (field.Definition.EntryFlags & kEntryDashNegative) n = kNegativeDashBlank;
  else if (bracketNegative) n = kNegativeInBrackets;
  if (field.NavFlags & kNavBlanksAroundDecimal) n |= kBlanksAroundDecimal;
  return n;
}

std::string NumberFieldText(const THTMLField& field, Amount value, const TFieldTextStyle& style, int16_t& choiceIndex) {
  const TFieldDefinition& d = field.Definition;
  // The option byte is read as signed, so 0xFF means -1 rather than 255.
  const int32_t minDigits = static_cast<int8_t>(d.DefOption);
  TZeroDisplay z = static_cast<TZeroDisplay>(std::min<uint8_t>(field.FieldOption, zdPartial));
  const uint8_t type = d.FieldType;
  if (type >= kFieldAmount && type <= kFieldPercentage && style.ShowZeroes) z = zdZero;
  const uint8_t n = NegativeStyle(field, style.BracketNegative);
  switch (type) {
    case kFieldAmount:
    case kFieldNumber: {
      // Integer division drops the fraction toward zero: 127500 (12.75) becomes 120000, and
      // -127500 becomes -120000.
      if (field.NavFlags & kNavWholeUnits) value = value / kAmountScale * kAmountScale;
      const int32_t decimals = type == kFieldAmount ? (style.ShowCents ? 2 : 0) : d.Decimals;
      return FormatCurrencyText(minDigits, decimals, z, value, n, style.Decimal, style.Thousands);
    }
    case kFieldPercentage:
      // The stored number is the entered one times 10,000.
      return FormatFloatText(d.Decimals, z, n, static_cast<double>(value) / kAmountScale, style.Decimal,
                             style.Thousands);
    case kFieldDate: return DateText(field, value, z, style);
    // A zero year is blank under zdBlank even when ShowZeroes is set. The thousands separator is
    // passed as 0, so 2024 is not grouped.
    case kFieldYear:
      if (value == 0 && z == zdBlank) return {};
      return FormatCurrencyText(minDigits, 0, zdZero, value, 0, style.Decimal, 0);
    case kFieldList:
    case kFieldCharList:
    case kFieldCodedList: {
      const int32_t code = WholeUnits(value);
      // Only the list types write choiceIndex; for other types the caller's value stays as it was.
      choiceIndex = static_cast<int16_t>(code);
      return CutAtColon(type, ListText(field, code, style));
    }
    case kFieldYesNo: {
      std::string text = WholeUnits(value) == 1 ? style.Yes : style.No;
      return style.Capitalization == cmAllUppercase ? UpperText(std::move(text)) : text;
    }
    case kFieldCodedNumber:
      return CutAtColon(type, FormatCurrencyText(minDigits, d.Decimals,
                                                 static_cast<TZeroDisplay>(std::min<uint8_t>(field.FieldOption, 3)),
                                                 value, 0, style.Decimal, 0));
    default: return {};
  }
}

std::string CutToMaxLength(const THTMLField& field, std::string text) {
  const int16_t max = field.Definition.MaxLength;
  if (max > 0 && text.size() > static_cast<std::size_t>(max)) text.resize(static_cast<std::size_t>(max));
  return text;
}

std::string CutAtColon(uint8_t type, std::string text) {
  if (type != kFieldCodedList && type != kFieldCodedNumber) return text;
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos) text.resize(colon);
  return text;
}

// With characters 10 pixels wide and a room of 85, "1,234,567" (90) loses its first separator and
// stops at "1234,567" (80). Text without separators left is returned even if it is still too wide.
std::string FitNumberText(std::string text, int32_t room, uint8_t negativeStyle, char thousands,
                          const std::function<int32_t(std::string_view)>& width) {
  if (thousands == 0 || text.find(thousands) == std::string::npos) return text;
  if ((negativeStyle & kNegativeInBrackets) && (text.empty() || text.back() != ')')) room -= width("()");
  std::size_t at = 0;
  while (width(text) >= room && (at = text.find(thousands)) != std::string::npos) text.erase(at, 1);
  return text;
}
