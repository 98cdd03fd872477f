// Shared helpers of the evaluator tests: a fixed English (United Kingdom)
// locale and short forms for evaluating a text and catching its error.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/localefmt.h"
#include "base/testing/localescope.h"
#include "framework/errors.h"
#include "framework/eval/evaluator.h"

namespace evaltest {

// Pins the separators and the language to English (United Kingdom) for the
// test's lifetime.
class LocaleScope : public base::testing::LocaleScope {
 public:
  LocaleScope() : base::testing::LocaleScope(kLocaleEnglishUK, LocaleFormatsFor(kLocaleEnglishUK)) {}
};

struct ErrorSeen {
  std::int32_t code = 0;
  std::int32_t position = 0;
  std::string message;
};

// The error a call raises; nullopt when it succeeds.
template <class Call>
std::optional<ErrorSeen> ErrorOf(Call call) {
  try {
    call();
  } catch (const EEvaluatorError& error) {
    return ErrorSeen{error.Code(), error.Position(), error.what()};
  }
  return std::nullopt;
}

inline TArgument Whole(TEvaluator& evaluator, const std::string& text) {
  TArgument result;
  evaluator.EvaluateWhole(text, result);
  return result;
}

inline std::optional<ErrorSeen> WholeError(TEvaluator& evaluator, const std::string& text) {
  return ErrorOf([&] { Whole(evaluator, text); });
}

}  // namespace evaltest

namespace evaltest {

// An evaluator with a few field references of its own:
//   BAD        an error value (kEvalGroupExpected at the name's position), as a
//              resolver gives for a misspelt field;
//   BOX[expr]  ten times the index expression, which is evaluated nested;
//   SAFE       5, after an inner evaluation that fails and is caught.
// Assignment targets are names; AssignField records what is stored.
class FakeFieldEvaluator : public TEvaluator {
 public:
  struct Assignment {
    std::string target;
    TArgument value;
  };

  void EvaluateFieldReference(std::string_view text, std::int32_t& position, TArgument& result, std::int32_t mode,
                              TEvalContext& context) override {
    lastMode = mode;
    const std::int32_t start = position;
    const std::string name = ScanName(text, position);
    if (name == "BAD") {
      result.Kind = kArgError;
      result.Flags = kEvalGroupExpected;
      result.Position = start;
    } else if (name == "BOX") {
      if (CharAt(text, position) != '[') throw EEvaluatorError(kEvalOpenSquareBracketExpected, {}, position);
      ++position;
      TArgument index;
      EvaluateArgument(text, position, index, kModePlain, &context, TCharSet("]"));
      if (CharAt(text, position) != ']') throw EEvaluatorError(kEvalCloseSquareBracketExpected, {}, position);
      ++position;
      result = NumberArgument(index.Value * 10);
    } else if (name == "SAFE") {
      TArgument ignored;
      try {
        EvaluateWhole("(1", ignored);
      } catch (const EEvaluatorError&) {
      }
      result = NumberArgument(5 * kAmountScale);
    } else {
      position = start;
      TEvaluator::EvaluateFieldReference(text, position, result, mode, context);
    }
  }

  void ParseFieldReference(std::string_view text, std::int32_t& position, TQReference& target, TEvalContext&) override {
    SkipBlanks(text, position, TCharSet());
    targets.push_back(ScanName(text, position));
    target = TQReference{};
    target.Field = static_cast<std::int16_t>(targets.size() - 1);
  }

  void AssignField(const TQReference& target, const TArgument& value, TEvalContext&) override {
    assignments.push_back({targets.at(static_cast<std::size_t>(target.Field)), value});
  }

  bool NegativesInBrackets() override { return brackets; }
  bool ShowDecimals() override { return decimals; }

  bool brackets = true;
  bool decimals = true;
  std::int32_t lastMode = -1;
  std::vector<std::string> targets;
  std::vector<Assignment> assignments;
};

}  // namespace evaltest
