/*
 * Turns one text of the return into at most one audit message. CheckText classifies the text,
 * MessageFor maps the finding to a message number, and the CheckTextField overloads fetch the text
 * from its group and add the message to the run.
 */
#include "module/audit/textcheck.h"

#include "framework/xml/schemapattern.h"
#include "module/audit/auditrun.h"
#include "module/calc/textchecks.h"
#include "module/datamodel/singlegroup.h"

// Takes a copy of the text because MatchPattern may replace it with its escaped form.
TTextFinding CheckText(std::string text, std::string_view pattern, std::int32_t maxLength, bool required) {
  if (IsEmptyText(text)) return required ? TTextFinding::Missing : TTextFinding::None;
  bool escaped = false;
  // A passing text comes back escaped when it held a special character.
  if (!MatchPattern(pattern, text, escaped, /*ignoreLineBreaks=*/true)) return TTextFinding::BadCharacters;
  // Must follow the match, so that the escaped form is measured.
  if (!IsTooLong(text, maxLength)) return TTextFinding::None;
  return escaped ? TTextFinding::TooLongEscaped : TTextFinding::TooLong;
}

std::int32_t MessageFor(TTextFinding finding, const TTextMessages& messages) {
  switch (finding) {
    case TTextFinding::None: return -1;
    case TTextFinding::BadCharacters: return messages.BadCharacters;
    case TTextFinding::TooLongEscaped: return messages.TooLongEscaped;
    case TTextFinding::TooLong: return messages.TooLong;
    case TTextFinding::Missing: return messages.Missing;
  }
  // Reached only by a value outside the enumerators.
  return -1;
}

void CheckTextField(const TAuditRun& run, TSingleGroup& group, std::int32_t index, std::string_view pattern,
                    std::int32_t maxLength, bool required, const TTextMessages& messages) {
  const std::int32_t message = MessageFor(CheckText(group.GetText(index), pattern, maxLength, required), messages);
  // Also skips a missing text whose messages leave Missing at -1.
  if (message >= 0) run.AddFieldAuditMessage(message, group, kAuditText, index);
}

void CheckTextField(const TAuditRun& run, const TFieldHandle& field, std::string_view pattern, std::int32_t maxLength,
                    bool required, const TTextMessages& messages, std::int16_t copy) {
  CheckTextField(run, run.Page(field.Group, copy), field.Index, pattern, maxLength, required, messages);
}
