// The expression evaluator over arbitrary bytes. The first byte chooses the
// Mode and the stop characters; the rest is the expression text. Each input
// runs the tokenizer alone, then a fresh evaluator over the whole text, over
// the text as statements, and from position 1 up to a stop character.
//
// Outcomes that count as findings (besides crashes, leaks and hangs): any
// exception other than EEvaluatorError, an error position outside the text
// (1 to its length + 1, or 0), a token that does not move the position on,
// and an evaluation that ends outside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/errors.h"
#include "framework/eval/argument.h"
#include "framework/eval/evaluator.h"
#include "framework/eval/tokens.h"
#include "framework/evalcontext.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequirePositionInText(const EEvaluatorError& error, std::string_view text) {
  Require(error.Position() >= 0 && static_cast<std::size_t>(error.Position()) <= text.size() + 1);
}

// Every token moves the position on, so reading tokens always ends.
void ScanAllTokens(std::string_view text) {
  const TCharSet noStops;
  std::int32_t position = 1;
  while (true) {
    SkipBlanks(text, position, noStops);
    if (!InsideText(text, position)) break;
    const std::int32_t before = position;
    try {
      ScanToken(text, position);
    } catch (const EEvaluatorError& error) {
      RequirePositionInText(error, text);
      break;
    }
    Require(position > before);
  }
}

// Names the expressions can reach besides the built-in functions.
void AddVariables(TEvaluator& evaluator) {
  evaluator.AddNumberVariable("N", "a number", 123456);
  evaluator.AddTextVariable("T", "text", "a text");
  evaluator.DeclareTextVariable("E", "an empty text");
  TArgument untyped;
  untyped.Kind = kArgUntyped;
  evaluator.SetVariable("U", untyped, "untyped");
}

template <typename Run>
void Guarded(std::string_view text, Run run) {
  try {
    run();
  } catch (const EEvaluatorError& error) {
    RequirePositionInText(error, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  ScanAllTokens(text);

  TEvaluator evaluator;
  AddVariables(evaluator);

  Guarded(text, [&] {
    TArgument result;
    evaluator.EvaluateWhole(text, result);
    evaluator.FormatArgument(result);
  });

  Guarded(text, [&] {
    TEvalContext context;
    InitEvalContext(context);
    evaluator.EvaluateToText(text, &context);
  });

  Guarded(text, [&] {
    std::int32_t position = 1;
    evaluator.ExecuteStatements(text, position, nullptr);
  });

  Guarded(text, [&] {
    const TCharSet stops((selector & 0x8) != 0 ? ",;" : ")");
    TEvalContext context;
    InitEvalContext(context);
    context.Mode = selector & 0x7;
    std::int32_t position = 1;
    TArgument result;
    evaluator.EvaluateArgument(text, position, result, context.Mode, (selector & 0x10) ? &context : nullptr, stops);
    Require(position >= 1 && static_cast<std::size_t>(position) <= text.size() + 1);
    evaluator.FormatArgument(result);
  });
  return 0;
}
