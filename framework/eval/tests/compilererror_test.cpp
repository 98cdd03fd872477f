/*
 * Throws ECompilerError with codes below and above 100 and catches it as EEvaluatorError, checking
 * that the code, position and finished message survive the base-class catch. Arguments fill the
 * message: "7" turns code 115 into "Invalid index: 7".
 */
#include "framework/eval/compilererror.h"

#include <gtest/gtest.h>

namespace {

TEST(CompilerError, CodesAbove100UseTheirOwnTexts) {
  struct Case {
    std::int32_t code;
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {115, {"7"}, "Invalid index: 7"},
      {120, {}, "Cannot evaluate"},
      {11, {}, "Comma expected"},
      {18, {"SA999"}, "Group identifier expected (SA999)"},
  };
  for (const auto& c : cases) {
    try {
      throw ECompilerError(c.code, c.arguments, 9);
    } catch (const EEvaluatorError& error) {  // callers catch it as an evaluator error
      EXPECT_STREQ(error.what(), c.message);
      EXPECT_EQ(error.Code(), c.code);
      EXPECT_EQ(error.Position(), 9);
    }
  }
}

}  // namespace
