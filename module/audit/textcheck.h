// The pattern-and-length check of one text of the return as the filing
// schema will take it: characters outside the pattern, and the length after
// the special characters are escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "module/audit/groupshape.h"

class TAuditRun;
class TSingleGroup;

// The filing schema's patterns the audit checks with.
inline constexpr std::string_view kNamePattern = "[A-Za-z0-9 &amp;&apos;\\(\\)\\*,\\-\\./]*";
inline constexpr std::string_view kPhonePattern = "[0-9 ]*";
inline constexpr std::string_view kReferencePattern = "[A-Za-z0-9 ]*";
// The longest name or address line the schema takes.
inline constexpr std::int32_t kNameLength = 28;
// The longest fourth address line, postcode and country name it takes.
inline constexpr std::int32_t kFourthLineLength = 18;
inline constexpr std::int32_t kPostCodeLength = 8;
inline constexpr std::int32_t kCountryLength = 28;

enum class TTextFinding : std::uint8_t { None, BadCharacters, TooLongEscaped, TooLong, Missing };

// What the check finds in Text: an empty text is Missing when Required and
// passes otherwise; CR and LF pass the pattern but count in the length; a
// character the pattern does not allow ends the check; a text holding a
// special character is measured escaped.
TTextFinding CheckText(std::string text, std::string_view pattern, std::int32_t maxLength, bool required);

// The messages for bad characters, too long after escaping, too long and
// missing (Missing is -1 where the text is never required).
struct TTextMessages {
  std::int32_t BadCharacters;
  std::int32_t TooLongEscaped;
  std::int32_t TooLong;
  std::int32_t Missing = -1;
};

// The message of a finding, or -1 for none.
std::int32_t MessageFor(TTextFinding finding, const TTextMessages& messages);

// One row of a block's table of text checks.
struct TTextRule {
  TFieldHandle Field;
  std::string_view Pattern;
  std::int32_t MaxLength;
  TTextMessages Messages;
};

// CheckText on the field, its finding added as a field-level message
// (category 0) on that field of copy Copy.
void CheckTextField(const TAuditRun& run, const TFieldHandle& field, std::string_view pattern, std::int32_t maxLength,
                    bool required, const TTextMessages& messages, std::int16_t copy = 0);
// The same on text Index of Group (a page, copy or table row).
void CheckTextField(const TAuditRun& run, TSingleGroup& group, std::int32_t index, std::string_view pattern,
                    std::int32_t maxLength, bool required, const TTextMessages& messages);
// A table row's rule, never required.
inline void CheckTextField(const TAuditRun& run, const TTextRule& rule, std::int16_t copy = 0) {
  CheckTextField(run, rule.Field, rule.Pattern, rule.MaxLength, false, rule.Messages, copy);
}
