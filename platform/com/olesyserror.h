// The exception raised when a COM-like operation fails; it carries the
// failing result code.
#pragma once

#include <string>

#include "platform/com/hresult.h"
#include "platform/exception.h"

class FISCORA_EXPORT EOleSysError : public Exception {
 public:
  // An empty message takes the description of the code.
  EOleSysError(const std::string& message, HRESULT errorCode);

  HRESULT ErrorCode() const { return errorCode_; }

 private:
  HRESULT errorCode_;
};

namespace com {

// Raises EOleSysError for a failed result; returns the result otherwise.
HRESULT OleCheck(HRESULT result);

}  // namespace com
