// Exceptions of the data model. Each carries its user text in the language
// that is current when it is raised (base/language.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exception.h"

// Damaged stored data. The default text is "Corrupt data."; a return file
// whose body cannot be unpacked raises it with message 24 and the file name.
class FISCORA_EXPORT ECorruptData : public Exception {
 public:
  ECorruptData();
  explicit ECorruptData(const std::string& message) : Exception(message) {}
  // Message 24 formatted with the file name.
  static ECorruptData ForFile(const std::string& fileName);
};

// An operation the user chose to end: callers stop without a message.
class FISCORA_EXPORT EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// A checked cast of an object to a class it is not of.
class FISCORA_EXPORT EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// Message 16.
class FISCORA_EXPORT EInvalidIndex : public Exception {
 public:
  EInvalidIndex();
};

// Message 17.
class FISCORA_EXPORT EInvalidLink : public Exception {
 public:
  EInvalidLink();
};

// Message 18.
class FISCORA_EXPORT EInvalidFormNo : public Exception {
 public:
  EInvalidFormNo();
};

// Message 19.
class FISCORA_EXPORT EInvalidSlipNo : public Exception {
 public:
  EInvalidSlipNo();
};

// A language file or language index that does not fit the module
// (message 49 with the file name).
class FISCORA_EXPORT EInvalidResourceFile : public Exception {
 public:
  explicit EInvalidResourceFile(const std::string& fileName);
};

// The return file and file header failures (messages 21 to 27, 31, 36).
class FISCORA_EXPORT EKBFileException : public Exception {
 public:
  explicit EKBFileException(const std::string& message) : Exception(message) {}
  // Message N with its "%s" replaced by the file name.
  static EKBFileException ForFile(int messageNo, const std::string& fileName);
};

// An operation that this object does not carry out (the automation error
// "not supported"), raised so that doing nothing is never taken for success.
class FISCORA_EXPORT ENotSupported : public Exception {
 public:
  ENotSupported() : Exception("Operation not supported.") {}
  explicit ENotSupported(const std::string& message) : Exception(message) {}
};

// The codes of expression evaluator errors (EEvaluatorError::Code). Codes
// 1 and 7 have no text of their own and read "Cannot evaluate".
enum EvaluatorErrorCode : std::int32_t {
  kEvalCannotEvaluate = 1,  // values and operators do not make one value
  kEvalInvalidCharacter = 2,
  kEvalInvalidOperator = 3,  // also a name that is nothing the evaluator knows
  kEvalIncompatibleTypes = 4,
  kEvalRealExpected = 5,
  kEvalStringExpected = 6,
  kEvalInvalidValue = 7,  // an overflow, an impossible date, a bad picture
  kEvalUnknownVariable = 8,
  kEvalUnknownFunction = 9,
  kEvalNoMatchingQuote = 10,
  kEvalCommaExpected = 11,
  kEvalOpenBracketExpected = 12,
  kEvalCloseBracketExpected = 13,
  kEvalTooComplex = 14,  // a full stack or too deep a nesting
  kEvalConditionalStackOverflow = 15,
  kEvalEqualsExpected = 16,
  kEvalPeriodExpected = 17,
  kEvalGroupExpected = 18,  // a name that is no group or alias
  kEvalTypeExpected = 19,   // R, S or B after a group's name
  kEvalNoDataFile = 20,
  kEvalOpenSquareBracketExpected = 21,
  kEvalCloseSquareBracketExpected = 22,
  kEvalAssignmentExpected = 23,  // ":="
  kEvalOpenCurlyBracketExpected = 24,
  kEvalCloseCurlyBracketExpected = 25,
  kEvalInvalidGroupType = 26,
  kEvalColonExpected = 27,
  kEvalTypeNotDefined = 28,
  kEvalCannotRedefineType = 29,
  kEvalIntegerExpected = 30,
  kEvalInvalidLineNumber = 31,
};

// An error of the expression evaluator, with its code and the 1-based
// position in the evaluated text.
class FISCORA_EXPORT EEvaluatorError : public Exception {
 public:
  // A message of its own; Code is 0.
  EEvaluatorError(const std::string& message, std::int32_t position);
  // The text of the code (EvaluatorErrorText) formatted with the arguments.
  EEvaluatorError(std::int32_t code, const std::vector<std::string>& arguments, std::int32_t position);

  std::int32_t Code() const { return code_; }
  std::int32_t Position() const { return position_; }

 protected:
  // A code whose text the subclass supplies.
  EEvaluatorError(const std::string& message, std::int32_t code, std::int32_t position);

 private:
  std::int32_t code_ = 0;
  std::int32_t position_ = 0;
};

// The text of an evaluator error code; "Cannot evaluate" for codes without
// a text of their own.
std::string EvaluatorErrorText(std::int32_t code);

// Replaces the "%s" and "%d" placeholders of a pattern, in order, by the
// arguments; placeholders without an argument are left as they stand.
// Argument texts are inserted literally.
std::string FormatPlaceholders(const std::string& pattern, const std::vector<std::string>& arguments);
