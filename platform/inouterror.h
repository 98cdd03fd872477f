// The input/output error of file reads and writes that work on text files
// (as opposed to the binary streams of the framework): it carries an error
// number, errno for a system failure or one of the codes below.
#pragma once

#include <string>

#include "platform/exception.h"

class FISCORA_EXPORT EInOutError : public Exception {
 public:
  EInOutError(int errorCode, const std::string& message) : Exception(message), errorCode_(errorCode) {}
  int ErrorCode() const { return errorCode_; }

  // "I/O error %d" with the system error number.
  static EInOutError FromErrno(int errorNumber);

 private:
  int errorCode_;
};

// The text of a file is not what the reader expects: a number that is not
// one, or a value outside its field's range.
inline constexpr int kInOutInvalidNumber = 106;
