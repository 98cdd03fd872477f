// The refusal of a user's entry that the return could not keep: a text
// longer than a return file stores, a choice outside the field's list.
#pragma once

#include <string>

#include "platform/exception.h"

class FISCORA_EXPORT EFieldEntry : public Exception {
 public:
  explicit EFieldEntry(const std::string& message) : Exception(message) {}
};
