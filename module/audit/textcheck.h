// The pattern-and-length check of one text of the return as the filing
// schema will take it: characters outside the pattern, and the length after
// the special characters are escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "module/audit/auditmessages.h"
#include "module/audit/groupshape.h"

class TAuditRun;
class TSingleGroup;

// The filing schema's patterns the audit checks with.
inline constexpr std::string_view kNamePattern = "[A-Za-z0-9 &amp;&apos;\\(\\)\\*,\\-\\./]*";
inline constexpr std::string_view kPhonePattern = "[0-9 ]*";
inline constexpr std::string_view kReferencePattern = "[A-Za-z0-9 ]*";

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

// The limit both too-long messages name to the user; a pair that names
// none, or two figures, stops the build.
consteval std::int32_t NamedLimit(const TTextMessages& messages) {
  const std::int32_t limit = auditlimit::Of(messages.TooLong);
  if (limit < 0 || auditlimit::Of(messages.TooLongEscaped) != limit)
    throw "the too-long messages name no one limit";  // not a constant: the build stops here
  return limit;
}

// A limit of the filing schema's own, where its messages name another
// figure to the user: the check holds the text to what the schema takes.
struct TOwnLimit {
  std::int32_t Characters;
};

// One row of a block's table of text checks. Its limit is the one its
// messages name, or one of its own where they name another.
struct TTextRule {
  consteval TTextRule(TFieldHandle field, std::string_view pattern, TTextMessages messages)
      : Field(field), Pattern(pattern), MaxLength(NamedLimit(messages)), Messages(messages) {}
  consteval TTextRule(TFieldHandle field, std::string_view pattern, TOwnLimit limit, TTextMessages messages)
      : Field(field), Pattern(pattern), MaxLength(limit.Characters), Messages(messages) {}

  TFieldHandle Field;
  std::string_view Pattern;
  std::int32_t MaxLength;
  TTextMessages Messages;
};

// A text's messages with the limit they name (NamedLimit), where a check
// writes its messages in place of a rule.
struct TNamedLimit {
  consteval TNamedLimit(TTextMessages messages) : Messages(messages), MaxLength(NamedLimit(messages)) {}
  consteval TNamedLimit(std::int32_t badCharacters, std::int32_t tooLongEscaped, std::int32_t tooLong,
                        std::int32_t missing = -1)
      : TNamedLimit(TTextMessages{badCharacters, tooLongEscaped, tooLong, missing}) {}

  TTextMessages Messages;
  std::int32_t MaxLength;
};

// CheckText on the field, its finding added as a field-level message
// (category 0) on that field of copy Copy.
void CheckTextField(const TAuditRun& run, const TFieldHandle& field, std::string_view pattern, std::int32_t maxLength,
                    bool required, const TTextMessages& messages, std::int16_t copy = 0);
// The same on text Index of Group (a page, copy or table row).
void CheckTextField(const TAuditRun& run, TSingleGroup& group, std::int32_t index, std::string_view pattern,
                    std::int32_t maxLength, bool required, const TTextMessages& messages);
// The same held to the limit the messages name.
inline void CheckTextField(const TAuditRun& run, const TFieldHandle& field, std::string_view pattern, bool required,
                           const TNamedLimit& text, std::int16_t copy = 0) {
  CheckTextField(run, field, pattern, text.MaxLength, required, text.Messages, copy);
}
inline void CheckTextField(const TAuditRun& run, TSingleGroup& group, std::int32_t index, std::string_view pattern,
                           bool required, const TNamedLimit& text) {
  CheckTextField(run, group, index, pattern, text.MaxLength, required, text.Messages);
}
// The same held to a limit of the schema's own.
inline void CheckTextField(const TAuditRun& run, const TFieldHandle& field, std::string_view pattern, TOwnLimit limit,
                           bool required, const TTextMessages& messages, std::int16_t copy = 0) {
  CheckTextField(run, field, pattern, limit.Characters, required, messages, copy);
}
// A table row's rule, never required.
inline void CheckTextField(const TAuditRun& run, const TTextRule& rule, std::int16_t copy = 0) {
  CheckTextField(run, rule.Field, rule.Pattern, rule.MaxLength, false, rule.Messages, copy);
}
