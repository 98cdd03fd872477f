#include "framework/errors.h"

#include <array>

#include "framework/messages.h"

ECorruptData::ECorruptData() : Exception("Corrupt data.") {}

ECorruptData ECorruptData::ForFile(const std::string& fileName) {
  return ECorruptData(FormatMessage1(::Message(kMsgCorruptFile), fileName));
}

EInvalidIndex::EInvalidIndex() : Exception(::Message(kMsgInvalidIndex)) {}
EInvalidLink::EInvalidLink() : Exception(::Message(kMsgInvalidLink)) {}
EInvalidFormNo::EInvalidFormNo() : Exception(::Message(kMsgInvalidFormNo)) {}
EInvalidSlipNo::EInvalidSlipNo() : Exception(::Message(kMsgInvalidSlipNo)) {}

EKBFileException EKBFileException::ForFile(int messageNo, const std::string& fileName) {
  return EKBFileException(FormatMessage1(::Message(messageNo), fileName));
}

EEvaluatorError::EEvaluatorError(const std::string& message, std::int32_t position)
    : Exception(message), position_(position) {}

EEvaluatorError::EEvaluatorError(const std::string& message, std::int32_t code, std::int32_t position)
    : Exception(message), code_(code), position_(position) {}

EEvaluatorError::EEvaluatorError(std::int32_t code, const std::vector<std::string>& arguments,
                                 std::int32_t position)
    : Exception(FormatPlaceholders(EvaluatorErrorText(code), arguments)), code_(code), position_(position) {}

std::string EvaluatorErrorText(std::int32_t code) {
  static constexpr std::array<const char*, 32> kTexts = {
      nullptr,                            // 0
      nullptr,                            // 1
      "Invalid character",                // 2
      "Invalid operator",                 // 3
      "Incompatible types",               // 4
      "Real value expected",              // 5
      "String value expected",            // 6
      nullptr,                            // 7
      "Unknown variable",                 // 8
      "Unknown function",                 // 9
      "No matching quote",                // 10
      "Comma expected",                   // 11
      "Open bracket expected",            // 12
      "Close bracket expected",           // 13
      "Expression too complex",           // 14
      "Conditional stack overflow",       // 15
      "Equals expected",                  // 16
      "Period expected",                  // 17
      "Group identifier expected (%s)",   // 18
      "Type expected (R,S or B)",         // 19
      "No data file",                     // 20
      "Open square-bracket expected",     // 21
      "Close square-bracket expected",    // 22
      "Colon equal expected ':='",        // 23
      "Open curly-bracket expected",      // 24
      "Close curly-bracket expected",     // 25
      "Invalid group type",               // 26
      "Colon expected",                   // 27
      "Type not defined",                 // 28
      "Cannot redefine type",             // 29
      "Integer expected",                 // 30
      "Invalid line number",              // 31
  };
  if (code >= 0 && code < static_cast<std::int32_t>(kTexts.size()) && kTexts[static_cast<size_t>(code)])
    return kTexts[static_cast<size_t>(code)];
  return "Cannot evaluate";
}

std::string FormatPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments) {
  std::string result;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                             (pattern[i + 1] == 's' || pattern[i + 1] == 'd') && next < arguments.size();
    if (placeholder) {
      result += arguments[next++];
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}
