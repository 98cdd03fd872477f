/*
 * Checks a field description and turns it into one page field object. MakeField runs
 * CheckFieldSpec before it allocates anything, then derives the entry kind, flags, picture, length
 * limit and packed choices from the description. Faults leave through Fail as EPageSpecError, with
 * the caller's location text in front. The helpers keep no state between calls, so numbering and
 * table position stay with the caller.
 */
#include "tools/lib/pagegen/pagefields.h"

#include <algorithm>
#include <memory>
#include <set>

#include "framework/amount.h"

namespace pagegen {

namespace {

// Entry kinds (DisplayOption).
constexpr uint8_t kEntryInput = 0;
constexpr uint8_t kEntryOverridable = 1;
constexpr uint8_t kEntryCalculated = 2;
// NavFlags bit 1: a status column at the right of the box (audit marks, overrides).
constexpr uint16_t kNavStatusColumn = 0x0002;

const char* const kDefaultDatePicture = "DD/MM/YYYY";

// The enumerators leave gaps (9 to 11, for instance), and a number cast to the enum can land in
// one. A new enumerator must be added here too, or CheckFieldSpec refuses it.
bool IsKnownType(PageFieldType type) {
  switch (type) {
    case PageFieldType::Text:
    case PageFieldType::Amount:
    case PageFieldType::Number:
    case PageFieldType::Percentage:
    case PageFieldType::Date:
    case PageFieldType::Year:
    case PageFieldType::List:
    case PageFieldType::CheckBox:
    case PageFieldType::Character:
    case PageFieldType::YesNo:
    case PageFieldType::CodedList:
    case PageFieldType::CodedNumber: return true;
  }
  return false;
}

bool NeedsChoices(PageFieldType type) {
  return type == PageFieldType::List || type == PageFieldType::Character || type == PageFieldType::CodedList;
}

// The yes/no type stores 1 for its "Yes" word and 0 for "No" and shows the
// viewer's words, never the field's list: a list coded otherwise would be
// shown and typed the wrong way round.
bool YesNoCoded(const std::vector<PageChoice>& choices) {
  std::set<uint8_t> codes;
  for (const PageChoice& choice : choices) codes.insert(choice.Code);
  // Both tests are needed: codes 0, 1, 1 give the right set but three entries, and codes 1, 1 give
  // two entries but the set {1}. Order does not matter, and an empty list passes.
  return choices.empty() || (choices.size() == 2 && codes == std::set<uint8_t>{0, 1});
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw EPageSpecError(where + ": " + what); }

// Used when the description gives no maximum length. The picture must already have its default
// filled in, since a date takes its length from it: DD/MM/YYYY gives 10.
int16_t DefaultMaxLength(const PageFieldDef& fieldSpec, const std::string& picture) {
  switch (fieldSpec.InputType) {
    case PageFieldType::Text: return 60;
    case PageFieldType::Character: return 1;
    case PageFieldType::Date: return static_cast<int16_t>(picture.size());
    case PageFieldType::Year: return 4;
    case PageFieldType::YesNo: return 3;
    case PageFieldType::CheckBox: return 0;
    case PageFieldType::Percentage: return 8;
    case PageFieldType::List:
    case PageFieldType::CodedList: {
      std::size_t longest = 0;
      for (const PageChoice& choice : fieldSpec.Choices) longest = std::max(longest, choice.Text.size());
      // The longest choice text sets the length, capped at 255: texts of 3 and 12 bytes give 12.
      return static_cast<int16_t>(std::min<std::size_t>(longest, 255));
    }
    default: return 15;  // amounts and numbers: 999,999,999,999
  }
}

}  // namespace

// Codes 1 and 0 give YesNo, codes 1 and 2 give List, and an empty list gives YesNo, which
// CheckFieldSpec accepts without choices.
PageFieldType DefaultChoiceType(const std::vector<PageChoice>& choices) {
  return YesNoCoded(choices) ? PageFieldType::YesNo : PageFieldType::List;
}

// Stops at the first fault, so one exception reports one problem even if the description has
// several.
void CheckFieldSpec(const PageFieldDef& fieldSpec, const std::string& where) {
  if (!IsKnownType(fieldSpec.InputType)) Fail(where, "unknown input type " + std::to_string(int(fieldSpec.InputType)));
  if (fieldSpec.ValueKind > kQRefChoice) Fail(where, "unknown value kind " + std::to_string(fieldSpec.ValueKind));
  if (fieldSpec.Group < 0 || fieldSpec.FieldIndex < 0) Fail(where, "field reference out of range");
  if (fieldSpec.Decimals > kAmountDecimals) Fail(where, "more than 4 decimals");
  if (fieldSpec.MaxLength < 0) Fail(where, "negative maximum length");
  // Compared only when both limits are given; equal limits pass and allow a single value.
  if (fieldSpec.Minimum && fieldSpec.Maximum && *fieldSpec.Minimum > *fieldSpec.Maximum)
    Fail(where, "minimum above maximum");
  if (fieldSpec.Overridable && !fieldSpec.Calculated) Fail(where, "only a calculated field can be overridable");
  if (NeedsChoices(fieldSpec.InputType) && fieldSpec.Choices.empty()) Fail(where, "a list field without choices");
  if (fieldSpec.InputType == PageFieldType::YesNo && !YesNoCoded(fieldSpec.Choices))
    Fail(where, "a yes/no field stores 1 and 0; a list coded otherwise is a list field");
  std::set<uint8_t> codes;
  for (const PageChoice& choice : fieldSpec.Choices) {
    // An empty text would end the packed list early; a zero byte would split it.
    if (choice.Text.empty()) Fail(where, "an empty choice text");
    if (choice.Text.find('\0') != std::string::npos) Fail(where, "a choice text holding a zero byte");
    // insert reports false in second when the code is already in the set, which catches the
    // duplicate at its second use.
    if (!codes.insert(choice.Code).second) Fail(where, "two choices with code " + std::to_string(choice.Code));
  }
  if (fieldSpec.Picture.find('\0') != std::string::npos) Fail(where, "a picture holding a zero byte");
}

// Codes 1 "Yes" and 0 "No" pack to 11 bytes: 1, Yes, 0, 0, No, 0, then two closing zeros. A code
// may be zero because it is read by position, before its text. No choices give an empty string
// without the closing entry.
std::string PackChoices(const std::vector<PageChoice>& choices) {
  if (choices.empty()) return {};
  std::string packed;
  for (const PageChoice& choice : choices) {
    packed += static_cast<char>(choice.Code);
    packed += choice.Text;
    packed += '\0';
  }
  packed += std::string(2, '\0');  // the closing entry: code 0, empty text
  return packed;
}

// Returns a new object through a raw pointer, which the caller must take over.
THTMLField* MakeField(const PageFieldDef& fieldSpec, int16_t number, int16_t editWidth, const FieldLook& look,
                      const std::string& where) {
  CheckFieldSpec(fieldSpec, where);
  // Held by a smart pointer until the end, so an exception on the way frees the half-built field.
  auto field = std::make_unique<THTMLField>();
  field->Number = number;
  // The help link goes in ahead of the description's own links, and the count is checked once both
  // are in the list.
  if (fieldSpec.HelpContext != 0) field->Links.push_back(TPageLink{kLinkHelpContext, fieldSpec.HelpContext, 0, -1});
  field->Links.insert(field->Links.end(), fieldSpec.Links.begin(), fieldSpec.Links.end());
  CheckByteCount(field->Links.size());

  TFieldDefinition& def = field->Definition;
  def.FieldType = static_cast<uint8_t>(fieldSpec.InputType);
  def.Decimals = fieldSpec.Decimals;
  def.DisplayOption = !fieldSpec.Calculated   ? kEntryInput
                      : fieldSpec.Overridable ? kEntryOverridable
                                              : kEntryCalculated;
  // Assigned before the picture step below, which adds its bit with |= and would otherwise be
  // overwritten.
  def.Flags = fieldSpec.Recalculate ? kFieldFlagRecalculate : 0;

  std::string picture = fieldSpec.Picture;
  if (fieldSpec.InputType == PageFieldType::Date) {
    if (picture.empty()) picture = kDefaultDatePicture;
    def.Epoch = kDateEpoch;
  } else if (fieldSpec.InputType == PageFieldType::Year) {
    def.Epoch = kDateEpoch;
  } else if (fieldSpec.InputType == PageFieldType::Text && !picture.empty()) {
    def.Flags |= kFieldFlagPicture;
  }
  // Has to come after the default picture is chosen, or a date without a picture would get length
  // 0.
  def.MaxLength = fieldSpec.MaxLength > 0 ? fieldSpec.MaxLength : DefaultMaxLength(fieldSpec, picture);

  if (fieldSpec.NegativeRefused) def.LimitFlags |= kLimitNoNegatives;
  if (fieldSpec.Minimum) {
    def.LimitFlags |= kLimitMinimum;
    field->Minimum = *fieldSpec.Minimum;
  }
  if (fieldSpec.Maximum) {
    def.LimitFlags |= kLimitMaximum;
    field->Maximum = *fieldSpec.Maximum;
  }

  field->HelpText = fieldSpec.HelpText;
  field->ChoiceList = PackChoices(fieldSpec.Choices);
  field->Picture = picture;
  field->BackColor = fieldSpec.Calculated ? look.CalculatedBack : look.InputBack;
  field->LineColor = look.Lines;
  field->CodeColor = look.Text;
  field->NavFlags = kNavStatusColumn;
  field->Font = look.Font;
  field->FieldRef = MakeQReference(fieldSpec.Group, 0, 0, fieldSpec.FieldIndex, fieldSpec.ValueKind);
  field->EditWidth = editWidth;
  field->VAlign = 2;  // centred in its table cell
  field->Lines = 1;
  return field.release();
}

}  // namespace pagegen
