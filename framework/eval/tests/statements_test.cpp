/*
 * Checks how the evaluator keeps variables and aliases, runs assignment statements, offers its
 * number and text shortcuts and reads single tokens. Each test builds its own evaluator, so
 * nothing carries over between tests, but within a test the steps build on one another. Numbers
 * are held in ten-thousandths, so 5 is written 50000, and positions count from 1. Failures are
 * caught through ErrorOf or WholeError, which hand back the code, position and message to compare.
 */
#include <gtest/gtest.h>

#include <utility>

#include "framework/eval/evaluator.h"
#include "framework/eval/tests/evaltestutil.h"

namespace {

using evaltest::ErrorOf;
using evaltest::FakeFieldEvaluator;
using evaltest::Whole;
using evaltest::WholeError;

TEST(EvaluatorVariables, KindIsKeptBySetVariableOnly) {
  TEvaluator evaluator;
  evaluator.SetVariable("Total", NumberArgument(50000), "a total");
  EXPECT_EQ(Whole(evaluator, "TOTAL * 2").Value, 100000);  // names ignore case

  evaluator.SetVariable("TOTAL", NumberArgument(70000), "");
  EXPECT_EQ(Whole(evaluator, "total").Value, 70000);
  EXPECT_EQ(evaluator.Variables().Find("total")->Description, "a total");  // kept on replacing

  // A text for a number variable: error 29 at the last token read.
  std::int32_t position = 1;
  // Reading this token moves the evaluator's remembered place: three blanks are skipped, NAME
  // starts at 4, and 4 is the position the refused SetVariable below reports.
  evaluator.ReadToken("   NAME", position, TCharSet());
  const auto error = ErrorOf([&] { evaluator.SetVariable("TOTAL", TextArgument("x"), ""); });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, kEvalCannotRedefineType);
  EXPECT_EQ(error->position, 4);
  EXPECT_EQ(error->message, "Cannot redefine type");
  EXPECT_EQ(Whole(evaluator, "TOTAL").Value, 70000);

  // The Add calls replace the variable whatever its kind, from number to text and back, where
  // SetVariable refuses. The text variant takes its value second, the number variant last.
  evaluator.AddTextVariable("TOTAL", "now a text", "");
  EXPECT_EQ(Whole(evaluator, "TOTAL").Text, "now a text");
  evaluator.AddNumberVariable("TOTAL", "", 30000);
  EXPECT_EQ(Whole(evaluator, "TOTAL").Value, 30000);

  evaluator.DeclareTextVariable("NAME", "");
  const TArgument name = Whole(evaluator, "NAME + 'x'");
  EXPECT_EQ(name.Kind, kArgText);
  EXPECT_EQ(name.Text, "x");

  evaluator.ClearVariables();
  EXPECT_EQ(WholeError(evaluator, "TOTAL")->code, kEvalInvalidOperator);
}

TEST(EvaluatorVariables, UntypedVariablesTakeTheFirstKindGiven) {
  TEvaluator evaluator;
  TArgument untyped;
  untyped.Kind = kArgUntyped;
  evaluator.SetVariable("ANY", untyped, "");
  EXPECT_EQ(WholeError(evaluator, "1 + ANY")->code, kEvalIncompatibleTypes);  // no value yet
  EXPECT_EQ(WholeError(evaluator, "1 + ANY")->position, 5);

  evaluator.SetVariable("ANY", TextArgument("t"), "");
  EXPECT_EQ(Whole(evaluator, "ANY").Text, "t");
  EXPECT_EQ(ErrorOf([&] { evaluator.SetVariable("ANY", NumberArgument(1), ""); })->code, kEvalCannotRedefineType);
}

TEST(EvaluatorVariables, AliasesComeAfterVariables) {
  TEvaluator evaluator;
  TVariableList aliases;
  aliases.Add("RATE", NumberArgument(2200), "basic rate");
  aliases.Add("LABEL", TextArgument("from alias"), "");
  // The evaluator keeps the address of the caller's list, so the list must outlive its use; it is
  // taken out again with nullptr below.
  evaluator.SetAliases(&aliases);
  EXPECT_EQ(evaluator.GetAliases(), &aliases);
  EXPECT_EQ(Whole(evaluator, "rate * 100").Value, 220000);
  evaluator.AddTextVariable("LABEL", "from variable", "");
  EXPECT_EQ(Whole(evaluator, "LABEL").Text, "from variable");
  EXPECT_THROW(aliases.Add("rate", NumberArgument(0), ""), EListError);
  evaluator.SetAliases(nullptr);
  EXPECT_EQ(WholeError(evaluator, "RATE")->code, kEvalInvalidOperator);
}

// The names the evaluator knows are the ones it reads without asking for a
// field reference (which the base class refuses as an invalid operator).
TEST(EvaluatorVariables, KnownNamesAreFunctionsVariablesAndAliasesInAnyCase) {
  TEvaluator evaluator;
  TVariableList aliases;
  aliases.Add("RATE", NumberArgument(2200), "basic rate");
  evaluator.SetAliases(&aliases);
  evaluator.AddTextVariable("LABEL", "from variable", "");
  const std::pair<const char*, bool> cases[] = {
      {"rate", true}, {"Label", true}, {"if", true}, {"Today", true}, {"Welcome", false}, {"RATES", false},
  };
  // Each name is tested twice, by KnowsName and by evaluating it. A known name may still fail to
  // evaluate, but not as an invalid operator. RATES makes sure that a longer name does not match
  // RATE.
  for (const auto& [name, known] : cases) {
    EXPECT_EQ(evaluator.KnowsName(name), known) << name;
    const auto error = WholeError(evaluator, name);
    EXPECT_EQ(error.has_value() && error->code == kEvalInvalidOperator, !known) << name;
  }
}

TEST(EvaluatorStatements, AssignmentsAreParsedAndStored) {
  FakeFieldEvaluator evaluator;
  std::int32_t position = 1;
  // The commas inside IF do not end the third statement, and the blanks after the last semicolon
  // do not make a fourth. IF(1, 4, 5) takes 4, held as 40000.
  evaluator.ExecuteStatements("A := 1 + 2; B:='x' ;C := IF(1, 4, 5);  ", position, nullptr);
  ASSERT_EQ(evaluator.assignments.size(), 3u);
  EXPECT_EQ(evaluator.assignments[0].target, "A");
  EXPECT_EQ(evaluator.assignments[0].value.Value, 30000);
  EXPECT_EQ(evaluator.assignments[1].target, "B");
  EXPECT_EQ(evaluator.assignments[1].value.Text, "x");
  EXPECT_EQ(evaluator.assignments[2].value.Value, 40000);

  struct CaseRow {
    const char* text;
    std::int32_t code;
    std::int32_t position;
  };
  // The positions fall at the "=" in the first row, at the 2 after B in the second, at the "+"
  // between unlike kinds in the third, and one past the five characters of the last.
  const CaseRow cases[] = {
      {"A = 1", kEvalAssignmentExpected, 3},
      {"A := 1; B 2", kEvalAssignmentExpected, 11},
      {"A := 'x' + 1", kEvalIncompatibleTypes, 10},
      {"A := ", kEvalCannotEvaluate, 6},
  };
  for (const auto& c : cases) {
    std::int32_t at = 1;
    const auto error = ErrorOf([&] { evaluator.ExecuteStatements(c.text, at, nullptr); });
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
  EXPECT_EQ(ErrorOf([&] {
              std::int32_t at = 1;
              evaluator.ExecuteStatements("A = 1", at, nullptr);
            })->message,
            "Colon equal expected ':='");
}

TEST(EvaluatorStatements, TheBaseEvaluatorStoresNothing) {
  TEvaluator evaluator;
  std::int32_t position = 1;
  evaluator.ExecuteStatements("TOTAL := 5", position, nullptr);
  // The statement is ten characters long, so 11 is just past it: the text is parsed in full even
  // though no variable comes of it.
  EXPECT_EQ(position, 11);
  EXPECT_EQ(WholeError(evaluator, "TOTAL")->code, kEvalInvalidOperator);
}

TEST(EvaluatorConvenience, NumberAndTextFormsCheckTheKind) {
  TEvaluator evaluator;
  std::int32_t position = 1;
  EXPECT_EQ(evaluator.EvaluateNumberAt("2 * 3; x", position, TCharSet(";")), 60000);
  EXPECT_EQ(position, 6);
  EXPECT_EQ(evaluator.EvaluateNumber("1.5, rest", nullptr, false), 15000);
  position = 3;
  EXPECT_EQ(evaluator.EvaluateTextAt("x 'a' + 'b'", position, TCharSet()), "ab");
  EXPECT_EQ(evaluator.EvaluateText("'t', 1", nullptr), "t");

  position = 1;
  const auto notNumber = ErrorOf([&] { evaluator.EvaluateNumberAt("'a'", position, TCharSet()); });
  EXPECT_EQ(notNumber->code, kEvalRealExpected);
  EXPECT_EQ(notNumber->message, "Real value expected");
  EXPECT_EQ(ErrorOf([&] { evaluator.EvaluateNumber("DATE(2003, 1, 1)", nullptr, true); })->code, kEvalRealExpected);
  EXPECT_EQ(ErrorOf([&] { evaluator.EvaluateText("1", nullptr); })->code, kEvalStringExpected);

  TEvalContext context;
  InitEvalContext(context);
  // Both calls below leave a Mode of their own in the caller's context, so a caller that reuses a
  // context must set Mode again before relying on it.
  context.Mode = kModeFieldText;
  EXPECT_EQ(evaluator.EvaluateToText("1000.50", &context), "1,000.50");
  EXPECT_EQ(context.Mode, kModeDisplay);
  evaluator.EvaluateText("'a'", &context);
  EXPECT_EQ(context.Mode, kModePlain);
}

TEST(EvaluatorTokens, ReadTokenTakesNamesTextsAndSingleCharacters) {
  TEvaluator evaluator;
  struct TokenCase {
    const char* text;
    const char* stops;
    const char* token;
    std::int32_t endPosition;
  };
  // endPosition is just past the token. Two blanks and ten characters give 13; a quoted text is
  // worked out as an expression up to the comma at 10, so 'a' + 'b' gives ab; blanks alone run on
  // to 4, past the end.
  const TokenCase cases[] = {
      {"  SA100_Box1 rest", "", "SA100_Box1", 13},
      {"'a' + 'b', x", ",", "ab", 10},
      {"  > x", "", "", 3},  // an empty token, Position on the ">"
      {"#x", "", "#", 2},
      {"\xC9t\xE9 x", "", "\xC9t\xE9", 4},
      {"   ", "", "", 4},
  };
  for (const auto& c : cases) {
    std::int32_t position = 1;
    EXPECT_EQ(evaluator.ReadToken(c.text, position, TCharSet(c.stops)), c.token) << c.text;
    EXPECT_EQ(position, c.endPosition) << c.text;
  }
}

}  // namespace
