/*
 * Supplies the texts of the data model's exceptions. Errors with a numbered message look it up
 * through Message while they are being constructed, and where a file is involved FormatMessage1
 * sets its name into the text. Evaluator errors go another way: their code is looked up in a fixed
 * English table and FormatPlaceholders fills in the arguments. Either way the finished text is
 * handed to the Exception base.
 */
#include "framework/errors.h"

#include "framework/messages.h"

ECorruptData::ECorruptData() : Exception("Corrupt data.") {}

ECorruptData ECorruptData::ForFile(const std::string& fileName) {
  return ECorruptData(FormatMessage1(::Message(kMsgCorruptFile), fileName));
}

EInvalidResourceFile::EInvalidResourceFile(const std::string& fileName)
    : Exception(FormatMessage1(::Message(kMsgInvalidLanguageFile), fileName)) {}

EInvalidIndex::EInvalidIndex() : Exception(::Message(kMsgInvalidIndex)) {}
EInvalidLink::EInvalidLink() : Exception(::Message(kMsgInvalidLink)) {}
EInvalidFormNo::EInvalidFormNo() : Exception(::Message(kMsgInvalidFormNo)) {}
EInvalidSlipNo::EInvalidSlipNo() : Exception(::Message(kMsgInvalidSlipNo)) {}

EKBFileException EKBFileException::ForFile(int messageNo, const std::string& fileName) {
  return EKBFileException(FormatMessage1(::Message(messageNo), fileName));
}

EEvaluatorError::EEvaluatorError(const std::string& message, std::int32_t position)
    : Exception(message), position_(position) {}

// Takes the message as it stands: the code is stored for Code and leads to no text lookup here.
EEvaluatorError::EEvaluatorError(const std::string& message, std::int32_t code, std::int32_t position)
    : Exception(message), code_(code), position_(position) {}

// Code 18 with the argument "X" gives "Group identifier expected (X)"; a text without placeholders
// ignores its arguments.
EEvaluatorError::EEvaluatorError(std::int32_t code, const std::vector<std::string>& arguments, std::int32_t position)
    : Exception(FormatPlaceholders(EvaluatorErrorText(code), arguments)), code_(code), position_(position) {}

std::string EvaluatorErrorText(std::int32_t code) {
  // Searched by code rather than indexed, so the order of the rows does not matter and a code may
  // be left out.
  static constexpr struct {
    EvaluatorErrorCode code;
    const char* text;
  } kTexts[] = {
      {kEvalInvalidCharacter, "Invalid character"},
      {kEvalInvalidOperator, "Invalid operator"},
      {kEvalIncompatibleTypes, "Incompatible types"},
      {kEvalRealExpected, "Real value expected"},
      {kEvalStringExpected, "String value expected"},
      {kEvalUnknownVariable, "Unknown variable"},
      {kEvalUnknownFunction, "Unknown function"},
      {kEvalNoMatchingQuote, "No matching quote"},
      {kEvalCommaExpected, "Comma expected"},
      {kEvalOpenBracketExpected, "Open bracket expected"},
      {kEvalCloseBracketExpected, "Close bracket expected"},
      {kEvalTooComplex, "Expression too complex"},
      {kEvalConditionalStackOverflow, "Conditional stack overflow"},
      {kEvalEqualsExpected, "Equals expected"},
      {kEvalPeriodExpected, "Period expected"},
      {kEvalGroupExpected, "Group identifier expected (%s)"},
      {kEvalTypeExpected, "Type expected (R,S or B)"},
      {kEvalNoDataFile, "No data file"},
      {kEvalOpenSquareBracketExpected, "Open square-bracket expected"},
      {kEvalCloseSquareBracketExpected, "Close square-bracket expected"},
      {kEvalAssignmentExpected, "Colon equal expected ':='"},
      {kEvalOpenCurlyBracketExpected, "Open curly-bracket expected"},
      {kEvalCloseCurlyBracketExpected, "Close curly-bracket expected"},
      {kEvalInvalidGroupType, "Invalid group type"},
      {kEvalColonExpected, "Colon expected"},
      {kEvalTypeNotDefined, "Type not defined"},
      {kEvalCannotRedefineType, "Cannot redefine type"},
      {kEvalIntegerExpected, "Integer expected"},
      {kEvalInvalidLineNumber, "Invalid line number"},
  };
  for (const auto& entry : kTexts)
    if (entry.code == code) return entry.text;
  return "Cannot evaluate";
}

std::string FormatPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments) {
  std::string result;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The length test comes before the look at the following character, so a '%' at the very end
    // is copied as it is. Once the arguments run out, later placeholders are copied too: "%s/%s"
    // with the one argument "a" gives "a/%s".
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                             (pattern[i + 1] == 's' || pattern[i + 1] == 'd') && next < arguments.size();
    if (placeholder) {
      // Goes straight into the result and is not scanned again, so a "%s" within an argument stays
      // literal.
      result += arguments[next++];
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}
