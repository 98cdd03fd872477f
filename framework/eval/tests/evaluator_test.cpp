/*
 * Runs tables of expression texts through TEvaluator and compares the value, kind, display text or
 * error with the expected one. A text goes in through Whole or WholeError and comes back as a
 * TArgument or as a code with a position counted from 1. Most tests open a LocaleScope first,
 * which must outlive the evaluations because separators and month names depend on it. One
 * evaluator serves all rows of a table, so a row that raises an error must leave it fit for the
 * next. FakeFieldEvaluator supplies field references where nesting, error values or modes are
 * tested.
 */
#include "framework/eval/evaluator.h"

#include <gtest/gtest.h>

#include "framework/eval/tests/evaltestutil.h"

namespace {

using evaltest::ErrorOf;
using evaltest::FakeFieldEvaluator;
using evaltest::Whole;
using evaltest::WholeError;

// A number is held as its value times 10000, so 14 is 140000. Comparisons share these rows: true
// is the number 1, hence 10000, and false is 0.
struct NumberCase {
  const char* text;
  Amount expected;  // ten-thousandths
};

// Several rows tell one grouping from another. "1 < 2 = 1" is (1 < 2) = 1 and gives 1, while
// grouping from the right would give 1 < 0, which is 0. "1 OR 0 AND 0" would be 0 if read strictly
// left to right.
TEST(EvaluatorOperators, NumbersFollowPrecedenceAndAmountRounding) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // The last two rows stay within the limit of ten pending operators, which open brackets share:
  // the first has ten brackets, the second four brackets and five plus signs.
  // ErrorsCarryCodeAndPosition has the rows that go one too far.
  const NumberCase cases[] = {
      {"2 + 3 * 4", 140000},
      {"(2 + 3) * 4", 200000},
      {"- 2 * 3", -60000},
      {"NOT 0 + 1", 20000},  // NOT applies to 0 alone
      {"NOT (0 + 1)", 0},
      {"not 1", 0},
      {"NOT -1", 0},
      {"1 < 2 = 1", 10000},
      {"2 - 3 - 4", -50000},  // left to right
      {"12 / 2 / 3", 20000},
      {"10 / 0", 0},
      {"7 / 2", 35000},
      {"1 / 3", 3333},
      {"2 / 3", 6667},
      {"2 / 3 * 3", 20001},  // the quotient is rounded before the product
      {"0.0001 * 0.5", 0},   // 0.00005: half to even gives 0
      {"0.0003 * 0.5", 2},   // 0.00015: half to even gives 0.0002
      {"-(-5)", 50000},
      {"+5", 50000},
      {"5 - -5", 100000},  // a prefix sign after a binary operator
      {"3 AND 4", 0},      // bitwise 3 and 4 is 0
      {"1 AND 1", 10000},
      {"1 and 1", 10000},
      {"-1 OR 0", 0},  // bitwise -1 is not above 0
      {"2 OR 1", 10000},
      {"1.9 AND 1", 10000},  // truncated to whole numbers first
      {"0.5 AND 1", 0},
      {"1 OR 0 AND 0", 10000},  // AND binds tighter than OR
      {"1 + 2 < 4 AND 5 > 4", 10000},
      {"3 >= 3", 10000},
      {"3 => 4", 0},
      {"2 =< 2", 10000},
      {"1 <> 1", 0},
      {"((((((((((1))))))))))", 10000},  // ten pending brackets
      {"1+(1+(1+(1+(1+1))))", 60000},
  };
  for (const auto& c : cases) {
    const TArgument result = Whole(evaluator, c.text);
    EXPECT_EQ(result.Kind, kArgNumber) << c.text;
    EXPECT_EQ(result.Value, c.expected) << c.text;
  }
}

// The 0 of a division by zero stays the result, and the evaluator reports it.
TEST(EvaluatorOperators, DivisionByZeroIsFlaggedUntilCleared) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // The flag depends on the divisor after evaluation, so (3 - 3) sets it too. A zero dividend, a
  // zero product or the smallest non-zero divisor, 0.0001, does not.
  const struct {
    const char* text;
    bool flagged;
  } cases[] = {{"10 / 0", true}, {"10 / (3 - 3)", true}, {"0 / 5", false}, {"10 * 0", false}, {"1 / 0.0001", false}};
  for (const auto& c : cases) {
    // Evaluating does not reset the flag. Without this call "0 / 5" would still report the
    // division by zero of the row before it.
    evaluator.ClearDividedByZero();
    const TArgument result = Whole(evaluator, c.text);
    EXPECT_EQ(evaluator.DividedByZero(), c.flagged) << c.text;
    if (c.flagged) {
      EXPECT_EQ(result.Value, 0) << c.text;
    }
  }
  Whole(evaluator, "1 / 0");
  Whole(evaluator, "1 + 1");
  EXPECT_TRUE(evaluator.DividedByZero()) << "kept until cleared";
}

TEST(EvaluatorOperators, TextsCompareWithoutCaseAndConcatenate) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  const NumberCase truths[] = {
      {"'abc' = 'ABC'", 10000},
      {"'abc' < 'abd'", 10000},
      {"'abc' > 'abd'", 0},
      {"'\xE9t\xE9' = '\xC9T\xC9'", 10000},  // accented letters upper-case too
      {"'Total income' ~ 'INCOME'", 10000},
      {"'Total income' ~ 'expense'", 0},
      {"'Total income' =\\ 'INCOME'", 0},
      {"'Total income' =\\ 'expense'", 10000},
  };
  for (const auto& c : truths) EXPECT_EQ(Whole(evaluator, c.text).Value, c.expected) << c.text;

  struct TextCase {
    const char* text;
    const char* expected;
  };
  // Inside a literal its own quote is written twice and read once, while the other kind of quote
  // stands for itself: 'it''s' and "it's" both give it's.
  const TextCase texts[] = {
      {"'a' + 'b'", "ab"},  {"'it''s'", "it's"}, {"\"say \"\"hi\"\"\"", "say \"hi\""},
      {"\"it's\"", "it's"}, {"'NOT'", "NOT"},  // a text literal is never an operator
  };
  for (const auto& c : texts) {
    const TArgument result = Whole(evaluator, c.text);
    EXPECT_EQ(result.Kind, kArgText) << c.text;
    EXPECT_EQ(result.Text, c.expected) << c.text;
  }
}

TEST(EvaluatorOperators, ErrorsCarryCodeAndPosition) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // Positions count from 1. A failing operator is reported where it starts, an unclosed quote just
  // after the quote, and a missing closing bracket one past the end: "(1 + 2" has six characters
  // and gives 7.
  struct CaseRow {
    const char* text;
    std::int32_t code;
    std::int32_t position;
  };
  // Pending values and pending operators each have room for ten. In the nested sum five brackets
  // and five plus signs are waiting when the sixth plus sign arrives at 17. In the range rows the
  // literal itself still fits, so the error falls on the operator.
  const CaseRow cases[] = {
      {"'a' + 1", kEvalIncompatibleTypes, 5},
      {"1 2", kEvalCannotEvaluate, 4},
      {"", kEvalCannotEvaluate, 1},
      {"   ", kEvalCannotEvaluate, 4},
      {"()", kEvalCannotEvaluate, 3},
      {"1 +", kEvalCannotEvaluate, 3},
      {"* 3", kEvalCannotEvaluate, 1},
      {"(1 + 2", kEvalCloseBracketExpected, 7},
      {"'abc", kEvalNoMatchingQuote, 2},
      {"1 + \"abc", kEvalNoMatchingQuote, 6},
      {"--5", kEvalInvalidOperator, 2},
      {"- -5", kEvalInvalidOperator, 3},
      {"+-5", kEvalInvalidOperator, 2},
      {"NOT 'a'", kEvalIncompatibleTypes, 1},
      {"-'a'", kEvalIncompatibleTypes, 1},
      {"1 << 2", kEvalInvalidOperator, 3},
      {"1 ! 2", kEvalInvalidOperator, 3},
      {"1.2.3", kEvalRealExpected, 1},
      {"'a' * 'b'", kEvalInvalidOperator, 5},
      {"'a' AND 'b'", kEvalInvalidOperator, 5},
      {"1 ~ 2", kEvalInvalidOperator, 3},
      {"UNKNOWN", kEvalInvalidOperator, 1},
      {"1 + UNKNOWN", kEvalInvalidOperator, 5},
      {"1 + #", kEvalInvalidOperator, 5},
      {"1+(1+(1+(1+(1+(1+1)))))", kEvalTooComplex, 17},  // the eleventh pending operator
      {"(((((((((((1)))))))))))", kEvalTooComplex, 11},
      {"1 2 3 4 5 6 7 8 9 10 11", kEvalTooComplex, 22},  // the eleventh pending value
      {"922337203685477 + 1", kEvalInvalidValue, 17},    // beyond the amount range
      {"922337203685477 * 10", kEvalInvalidValue, 17},
      {"-922337203685477 - 1", kEvalInvalidValue, 18},
  };
  for (const auto& c : cases) {
    const auto error = WholeError(evaluator, c.text);
    // A row without an error ends the test here, since the lines below read through the optional.
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
  // These three texts are also rows of the table, so the loop has already established that each
  // raises an error.
  EXPECT_EQ(WholeError(evaluator, "'a' + 1")->message, "Incompatible types");
  EXPECT_EQ(WholeError(evaluator, "1 2")->message, "Cannot evaluate");
  EXPECT_EQ(WholeError(evaluator, "'abc")->message, "No matching quote");
}

TEST(EvaluatorOperators, DatesAddDaysAndSubtractToDays) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  struct DateCase {
    const char* text;
    std::uint8_t kind;
    std::int64_t value;
  };
  // A date is its day number times 10000: 5 April 2003 is day 37716, so one day more is 377170000
  // and half a day less is 377155000. Subtracting two dates leaves a plain number, here 31 + 28 +
  // 31 + 4 = 94 days.
  const DateCase cases[] = {
      {"DATE(2003, 4, 5) + 1", kArgDate, 377170000},   {"1 + DATE(2003, 4, 5)", kArgDate, 377170000},
      {"DATE(2003, 4, 5) - 0.5", kArgDate, 377155000}, {"DATE(2003, 4, 5) - DATE(2003, 1, 1)", kArgNumber, 940000},
      {"DATE(2003, 4, 5) > 37715", kArgNumber, 10000}, {"DATE(2003, 4, 5) = DATE(2003, 4, 5)", kArgNumber, 10000},
  };
  for (const auto& c : cases) {
    const TArgument result = Whole(evaluator, c.text);
    EXPECT_EQ(result.Kind, c.kind) << c.text;
    EXPECT_EQ(result.Value, c.value) << c.text;
  }
  // A date minus a date shows a whole number of days with separators.
  EXPECT_EQ(evaluator.EvaluateToText("DATE(2006, 1, 1) - DATE(2003, 1, 1)", nullptr), "1,096");

  // An operator that dates do not support gives kEvalInvalidOperator, even between two dates; a
  // date with a text gives kEvalIncompatibleTypes.
  EXPECT_EQ(WholeError(evaluator, "DATE(2003, 4, 5) * 2")->code, kEvalInvalidOperator);
  EXPECT_EQ(WholeError(evaluator, "DATE(2003, 4, 5) + DATE(2003, 4, 5)")->code, kEvalInvalidOperator);
  EXPECT_EQ(WholeError(evaluator, "DATE(2003, 4, 5) + 'a'")->code, kEvalIncompatibleTypes);
}

TEST(EvaluatorOperators, ChoicesCompareByCodeOrCaption) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  TArgument status;
  status.Kind = kArgChoice;
  // The list holds a code byte, the caption and a zero byte for each choice. The length must be
  // given, because a plain C string would end after "Single". It counts the literal's own final
  // zero too: 8 + 9 + 9 + 1 = 27.
  status.Format = std::string("\x01Single\0\x02Married\0\x03Widowed\0", 27);
  status.Value = 2 * kAmountScale;
  evaluator.SetVariable("STATUS", status, "");
  TArgument same = status;
  same.Value = 1 * kAmountScale;
  evaluator.SetVariable("SAME", same, "");
  // Still holds code 2 like STATUS, so comparing the two can fail only because the lists differ.
  TArgument other = status;
  other.Format = std::string("\x01Yes\0\x02No\0", 10);
  evaluator.SetVariable("OTHER", other, "");

  // A caption stands for its code, on either side and in any case. 'Single' is 1, so STATUS -
  // 'Single' is 2 - 1, the number 1.
  const NumberCase cases[] = {
      {"STATUS = 2", 10000},    {"STATUS = 'Married'", 10000}, {"'married' = STATUS", 10000}, {"STATUS = 'Single'", 0},
      {"STATUS > SAME", 10000}, {"STATUS - 1", 10000},         {"STATUS - 'Single'", 10000},
  };
  for (const auto& c : cases) EXPECT_EQ(Whole(evaluator, c.text).Value, c.expected) << c.text;

  EXPECT_EQ(WholeError(evaluator, "STATUS = 'Divorced'")->code, kEvalIncompatibleTypes);  // not in the list
  EXPECT_EQ(WholeError(evaluator, "STATUS = OTHER")->code, kEvalIncompatibleTypes);       // another list
  EXPECT_EQ(WholeError(evaluator, "STATUS + DATE(2003, 1, 1)")->code, kEvalIncompatibleTypes);
  EXPECT_EQ(WholeError(evaluator, "STATUS * 2")->code, kEvalInvalidOperator);

  // The caption comes from the argument's own list; once that is emptied, the code is shown as a
  // number.
  EXPECT_EQ(evaluator.FormatArgument(status), "Married");
  status.Format.clear();
  EXPECT_EQ(evaluator.FormatArgument(status), "2");
}

TEST(EvaluatorModes, KeptDecimalsAndSeparatorsShapeTheDisplay) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // kModeDisplay (the whole-text forms) keeps a literal's written decimals.
  EXPECT_EQ(evaluator.EvaluateToText("12.50", nullptr), "12.50");
  // The source has no comma: the thousands separator comes from a flag on the literal, which a sum
  // keeps only if both operands carry it.
  EXPECT_EQ(evaluator.EvaluateToText("1000", nullptr), "1,000");
  EXPECT_EQ(evaluator.EvaluateToText("1.5 + 2.25", nullptr), "3.75");     // the larger Decimals
  EXPECT_EQ(evaluator.EvaluateToText("1000 + 0.5", nullptr), "1,000.5");  // Flags both share
  EXPECT_EQ(evaluator.EvaluateToText("1 < 2", nullptr), "1");             // comparisons are plain
  EXPECT_EQ(evaluator.EvaluateToText("0 - 1000", nullptr), "(1,000)");

  // Without the bit the literal has neither.
  std::int32_t position = 1;
  TArgument plain;
  // Without kept decimals 12.50 is shown as 13, so display rounds a half upwards here, unlike the
  // half-to-even rounding of products.
  evaluator.EvaluateArgumentAt("12.50", position, plain, TCharSet());
  EXPECT_EQ(plain.Decimals, 0);
  EXPECT_EQ(plain.Flags, 0);
  EXPECT_EQ(evaluator.FormatArgument(plain), "13");

  // Default decimals (Flags bit 1) follow ShowDecimals; negatives follow NegativesInBrackets.
  FakeFieldEvaluator fake;
  // This is -1234.5678 with four decimals of its own, but the default-decimals flag overrides
  // them: two are shown while ShowDecimals is true and none when it is false. Both settings are
  // read at each formatting, so changing them alters the same argument's text.
  const TArgument value = NumberArgument(-12345678, 4, kArgThousands | kArgDefaultDecimals);
  EXPECT_EQ(fake.FormatArgument(value), "(1,234.57)");
  fake.brackets = false;
  fake.decimals = false;
  EXPECT_EQ(fake.FormatArgument(value), "-1,235");
  // Without the default flag the argument's own count applies, even though decimals is now false.
  // A negative count makes decimals optional, so 1.5 is not padded to 1.500.
  EXPECT_EQ(fake.FormatArgument(NumberArgument(0, 2)), "0.00");
  EXPECT_EQ(fake.FormatArgument(NumberArgument(15000, -3)), "1.5");  // optional decimals
}

TEST(EvaluatorDisplay, DatesShowTheLongDateAndNothingForDayZero) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  TArgument date;
  date.Kind = kArgDate;
  date.Value = 37716LL * kAmountScale;
  EXPECT_EQ(evaluator.FormatArgument(date), "05 April 2003");
  date.Value = 0;
  EXPECT_EQ(evaluator.FormatArgument(date), "");
  // Day zero is recognised by the whole day, not by a value of 0, so a time within that day shows
  // nothing either.
  date.Value = 5000;  // midday of day 0
  EXPECT_EQ(evaluator.FormatArgument(date), "");
  // The evaluator's own language now decides the month name, although the locale scope is still
  // English.
  evaluator.SetLanguage(kLocaleFrenchCanada);
  date.Value = 37716LL * kAmountScale;
  EXPECT_EQ(evaluator.FormatArgument(date), "05 avril 2003");
}

TEST(EvaluatorStops, EvaluationEndsAtStopCharactersAndForeignBrackets) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  struct StopCase {
    const char* text;
    const char* stops;
    Amount expected;
    std::int32_t endPosition;
  };
  // The position is left on the character that ended the evaluation, not after it, so the caller
  // has to step over it; at the end of the text it is one past the last character. Without the
  // blank as a stop, "12 34" would be two values and fail like "1 2".
  const StopCase cases[] = {
      {"1 + 2) + 3", "", 30000, 6},  // the ")" closes an enclosing call
      {"(1 + 2)) * 3", "", 30000, 8}, {"1 + 2; 4", ";", 30000, 6},
      {"12 34", " ", 120000, 3},  // a blank stop character is not skipped
      {"  7", "", 70000, 4},
  };
  for (const auto& c : cases) {
    std::int32_t position = 1;
    TArgument result;
    evaluator.EvaluateArgumentAt(c.text, position, result, TCharSet(c.stops));
    EXPECT_EQ(result.Value, c.expected) << c.text;
    EXPECT_EQ(position, c.endPosition) << c.text;
  }
}

// BAD returns an error value instead of throwing. Operators pass it along and EvaluateWhole raises
// it at the end with the position of the name, so "BAD + 'x'" reports 1 and not a type error at
// the plus sign.
TEST(EvaluatorFieldReferences, ErrorValuesTravelToTheEnd) {
  evaltest::LocaleScope locale;
  FakeFieldEvaluator evaluator;
  struct CaseRow {
    const char* text;
    std::int32_t code;
    std::int32_t position;
  };
  const CaseRow cases[] = {
      {"BAD", kEvalGroupExpected, 1},       {"1 + BAD", kEvalGroupExpected, 5},
      {"BAD + 'x'", kEvalGroupExpected, 1},  // before any kind check
      {"NOT BAD", kEvalGroupExpected, 5},   {"BOX[1] + BAD", kEvalGroupExpected, 10},
  };
  for (const auto& c : cases) {
    const auto error = WholeError(evaluator, c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
  // The %s stays because an error value carries a code and a position but no argument to fill it.
  EXPECT_EQ(WholeError(evaluator, "BAD")->message, "Group identifier expected (%s)");
}

// BOX and SAFE call back into the same evaluator while the outer values and operators are still
// pending, so each inner run must restore them. BOX[1 + 2] is 30, and doubled it gives 600000.
TEST(EvaluatorFieldReferences, NestedEvaluationsKeepTheirOwnState) {
  evaltest::LocaleScope locale;
  FakeFieldEvaluator evaluator;
  EXPECT_EQ(Whole(evaluator, "BOX[1 + 2] * 2").Value, 600000);
  EXPECT_EQ(Whole(evaluator, "BOX[BOX[1]] - 1").Value, 990000);
  // An inner evaluation that failed and was handled leaves the outer one intact.
  EXPECT_EQ(Whole(evaluator, "SAFE + 1").Value, 60000);
  EXPECT_EQ(Whole(evaluator, "(SAFE + (SAFE))").Value, 100000);

  struct CaseRow {
    const char* text;
    std::int32_t code;
    std::int32_t position;
  };
  // Index expressions are read from the same text, so their positions count from its start: the
  // inner plus sign of "BOX[1 + 'a'] + 1" is at 7. SAFE evaluates the separate text "(1", and that
  // handled error must not show up here.
  const CaseRow cases[] = {
      {"SAFE + 'a'", kEvalIncompatibleTypes, 6},  // the outer error, not the inner one's
      {"BOX[2] + 'a'", kEvalIncompatibleTypes, 8},
      {"BOX[1 + 'a'] + 1", kEvalIncompatibleTypes, 7},  // the inner error, at its own position
      {"BOX[1", kEvalCloseSquareBracketExpected, 6},
      {"unknown", kEvalInvalidOperator, 1},
  };
  for (const auto& c : cases) {
    const auto error = WholeError(evaluator, c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
}

TEST(EvaluatorFieldReferences, ReceiveTheModeOfTheCall) {
  FakeFieldEvaluator evaluator;
  TArgument result;
  evaluator.EvaluateWhole("BOX[1]", result);
  EXPECT_EQ(evaluator.lastMode, kModeDisplay);
  TEvalContext context;
  InitEvalContext(context);
  // EvaluateWithContext keeps the caller's mode and adds kModeFieldFormat, and the result is
  // written back to the context.
  context.Mode = kModeFieldText;
  evaluator.EvaluateWithContext("BOX[1]", &context, result);
  EXPECT_EQ(evaluator.lastMode, kModeFieldText | kModeFieldFormat);
  EXPECT_EQ(context.Mode, kModeFieldText | kModeFieldFormat);
  // EvaluateNumber replaces the mode instead of adding to it: kModeFieldText, left in the context
  // by the call before, is gone afterwards.
  evaluator.EvaluateNumber("BOX[1], 5", &context, true);
  EXPECT_EQ(evaluator.lastMode, kModeFieldFormat | kModeKeepDecimals);
  EXPECT_EQ(context.Mode, kModeFieldFormat | kModeKeepDecimals);
}

// Function arguments do not count against the ten pending operators, since 50 nested calls pass
// where eleven brackets fail. They have a depth limit of their own, somewhere from 50 up to below
// 200.
TEST(EvaluatorNesting, DeepFunctionNestingIsTooComplex) {
  TEvaluator evaluator;
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "ABS(";
  deep += "1";
  for (int i = 0; i < 200; ++i) deep += ")";
  EXPECT_EQ(WholeError(evaluator, deep)->code, kEvalTooComplex);

  std::string shallow;
  for (int i = 0; i < 50; ++i) shallow += "ABS(";
  shallow += "-1";
  for (int i = 0; i < 50; ++i) shallow += ")";
  // The error left 200 unfinished calls behind, so this passes only if the depth was unwound on
  // the way out.
  EXPECT_EQ(Whole(evaluator, shallow).Value, 10000);
  // The evaluator is usable again after the error.
  EXPECT_EQ(Whole(evaluator, shallow).Value, 10000);
}

}  // namespace

namespace {

// Names run over ASCII letters and digits, '_' and the accented letters of
// French names; every other byte (the blank, operators, points, brackets,
// the rest of the upper half) ends one.
TEST(EvaluatorTokensTest, NamesRunOverLettersDigitsUnderscoreAndTheAccentedLetters) {
  const std::string_view accented =
      "\xC0\xC2\xC4\xC7\xC8\xC9\xCB\xCE\xCF\xD4\xD9\xDB\xE0\xE2\xE4\xE7\xE8\xE9\xEB\xEE\xEF\xF4\xF9\xFB";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // Bytes from 128 up are negative where char is signed and above 'z' where it is not. Either
    // way the ranges refuse them, and only the accented list lets them in.
    const bool expected = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          (byte != 0 && accented.find(c) != std::string_view::npos);
    EXPECT_EQ(IsNameChar(c), expected) << byte;
  }
  std::int32_t position = 1;
  // The name takes ten characters, so the position ends at 11, on the point.
  EXPECT_EQ(ScanName("SA100_2\xE9t\xE9.S[3]", position), "SA100_2\xE9t\xE9");
  EXPECT_EQ(position, 11);
  position = 1;
  // The literal is in two pieces because \xEAA would be read as one escape. When no name starts
  // here, the result is empty and the position must not move.
  EXPECT_EQ(ScanName("\xEA"
                     "A",
                     position),
            "");  // ê is not among them
  EXPECT_EQ(position, 1);
}

}  // namespace
