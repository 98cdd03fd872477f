/*
 * Chooses the message table by code, formats the arguments into the chosen text and passes the
 * finished message, code and position to the evaluator error underneath.
 */
#include "framework/eval/compilererror.h"

namespace {

std::string TextOfCode(std::int32_t code) { return code > 100 ? CompilerErrorText(code) : EvaluatorErrorText(code); }

}  // namespace

ECompilerError::ECompilerError(std::int32_t code, const std::vector<std::string>& arguments, std::int32_t position)
    : EEvaluatorError(FormatPlaceholders(TextOfCode(code), arguments), code, position) {}

std::string CompilerErrorText(std::int32_t code) {
  if (code == kCompilerInvalidIndex) return "Invalid index: %d";
  return "Cannot evaluate";
}
