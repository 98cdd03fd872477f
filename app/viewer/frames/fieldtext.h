// The text a field shows for its value: numbers, dates, years, lists and
// yes/no by field type, a list's entries, and the fitting of a number into
// its text area by dropping thousands separators from the left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/viewer/frames/fieldviewer.h"
#include "framework/amount.h"

class THTMLField;

// The picture of a date field whose page names none.
inline constexpr char kDefaultDatePicture[] = "yyyy/mm/dd";

// Field types of a page field.
enum : uint8_t {
  kFieldText = 1,
  kFieldAmount = 2,
  kFieldNumber = 3,
  kFieldPercentage = 4,
  kFieldDate = 5,
  kFieldYear = 6,
  kFieldList = 7,
  kFieldCheckBox = 8,
  kFieldRadio = 9,
  kFieldRadioToggle = 10,
  kFieldSlider = 11,
  kFieldCharList = 12,
  kFieldYesNo = 13,
  kFieldCodedList = 14,
  kFieldCodedNumber = 15,
};

// Whether a field type is shown in an entry frame (texts, numbers, dates, lists).
bool IsEntryFieldType(uint8_t type);
bool IsListFieldType(uint8_t type);

// What the viewer contributes to a value's text.
struct TFieldTextStyle {
  bool ShowCents = false;
  bool ShowZeroes = false;  // zero shown in empty number fields
  bool BracketNegative = false;
  char Decimal = '.';
  char Thousands = ',';
  THTMLCapitalizationMode Capitalization = cmNormal;
  const MaskCharMap* MaskChars = nullptr;
  std::string Yes = "Yes", No = "No";
  // A list's text of a code when a plug-in supplies the list; unset: the field's own list.
  std::function<std::string(int32_t code)> PlugInList;
  // The date picture a plug-in gives; empty: the field's own.
  std::string PlugInPicture;
};

// The negative style N: 2 a leading "- " (entry flag bit 3), else 1
// brackets (the option), else 0; plus 4 for blanks around the decimal
// separator (navigation flag bit 9).
uint8_t NegativeStyle(const THTMLField& field, bool bracketNegative);

// The text of a field whose value is a number (the value's kind is number).
// List types also answer the code in choiceIndex.
std::string NumberFieldText(const THTMLField& field, Amount value, const TFieldTextStyle& style, int16_t& choiceIndex);

// A list text cut to the field's maximum length (when above 0).
std::string CutToMaxLength(const THTMLField& field, std::string text);
// Types 14 and 15 show only what precedes the first ":".
std::string CutAtColon(uint8_t type, std::string text);

// Drops thousands separators from the left, one at a time, while the text
// is at least room wide and holds one. Room shrinks by the width of "()"
// when the text does not end with ")" and the negative style has brackets.
std::string FitNumberText(std::string text, int32_t room, uint8_t negativeStyle, char thousands,
                          const std::function<int32_t(std::string_view)>& width);
