// The error of the field reference resolver: an evaluator error whose codes
// above 100 take their texts from a table of their own (115 "Invalid index:
// %d"); codes of 100 and below read as the evaluator's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/errors.h"

class FISCORA_EXPORT ECompilerError : public EEvaluatorError {
 public:
  // The text of the code formatted with the arguments ("%s" and "%d" in order).
  ECompilerError(std::int32_t code, const std::vector<std::string>& arguments, std::int32_t position);
};

// The text of a code above 100; "Cannot evaluate" for a code without one.
std::string CompilerErrorText(std::int32_t code);

inline constexpr std::int32_t kCompilerInvalidIndex = 115;
