// How the evaluator's readers and operators end an evaluation: the error of
// the code (errors.h) at the 1-based position, with the arguments its text
// names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/errors.h"

[[noreturn]] inline void FailEvaluation(std::int32_t code, std::int32_t position,
                                        const std::vector<std::string>& arguments = {}) {
  throw EEvaluatorError(code, arguments, position);
}
