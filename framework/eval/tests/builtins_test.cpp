/*
 * Checks the built-in functions of the expression evaluator, the fixed-notation formatter and the
 * registration of extra functions. Most tests run tables of expressions through two helpers, one
 * comparing the kind and value of results, the other the code and position of errors. Expected
 * numbers and dates are scaled by 10,000, and error positions count from 1. Tests that expect
 * locale-dependent texts open a locale scope before creating the evaluator.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/daycount.h"
#include "base/localclock.h"

#include "framework/eval/evaluator.h"
#include "framework/eval/fixedformat.h"
#include "framework/eval/tests/evaltestutil.h"

namespace {

using evaltest::Whole;
using evaltest::WholeError;

// One expression with its expected result. Only one of value and shown is compared, chosen by
// kind, so the other is a filler.
struct ValueCase {
  const char* text;
  std::uint8_t kind;
  std::int64_t value;  // for numbers and dates
  const char* shown;   // for texts
};

// Streams the expression into each check, since the loop would otherwise hide which case failed.
void ExpectValues(TEvaluator& evaluator, std::initializer_list<ValueCase> cases) {
  for (const auto& c : cases) {
    const TArgument result = Whole(evaluator, c.text);
    EXPECT_EQ(result.Kind, c.kind) << c.text;
    if (c.kind == kArgText) EXPECT_EQ(result.Text, c.shown) << c.text;
    else EXPECT_EQ(result.Value, c.value) << c.text;
  }
}

struct ErrorCase {
  const char* text;
  std::int32_t code;
  std::int32_t position;
};

// The assertion must precede the reads through error. When it fails it leaves this helper only, so
// the rest of the list is skipped while the calling test goes on.
void ExpectErrors(TEvaluator& evaluator, std::initializer_list<ErrorCase> cases) {
  for (const auto& c : cases) {
    const auto error = WholeError(evaluator, c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_EQ(error->code, c.code) << c.text;
    EXPECT_EQ(error->position, c.position) << c.text;
  }
}

TEST(BuiltIns, TextFunctions) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // COPY counts from 1, treats a start of 0 as 1 and cuts the count at the end of the text.
  // Fractions are dropped, not rounded: 1.9 and 2.9 act as 1 and 2, giving "ab", where rounding
  // would give "bcd".
  ExpectValues(evaluator, {
                              {"COPY('abcdef', 2, 3)", kArgText, 0, "bcd"},
                              {"COPY('abc', 0, 2)", kArgText, 0, "ab"},
                              {"COPY('abc', 2, 10)", kArgText, 0, "bc"},
                              {"COPY('abc', 5, 1)", kArgText, 0, ""},
                              {"COPY('abc', 2, -1)", kArgText, 0, ""},
                              {"COPY('abcdef', 1.9, 2.9)", kArgText, 0, "ab"},
                              {"copy ( 'abc' , 2 , 1 )", kArgText, 0, "b"},
                              {"NORMALIZE(' a,, b  ,')", kArgText, 0, "a, b"},
                              {"NORMALIZE('x' + ' :')", kArgText, 0, "x"},
                              {"STR('x', 3)", kArgText, 0, "x"},
                          });
  // A wrong argument type is reported where that argument starts, and a missing closing bracket
  // one place past the end: the text "COPY('a', 1, 1" has 14 characters, so the position is 15.
  ExpectErrors(evaluator, {
                              {"COPY(1, 1, 1)", kEvalStringExpected, 6},
                              {"COPY('a', 'b', 1)", kEvalRealExpected, 11},
                              {"COPY 'a'", kEvalOpenBracketExpected, 6},
                              {"COPY('a' 1, 1)", kEvalCannotEvaluate, 11},
                              {"COPY('a'; 1, 1)", kEvalInvalidOperator, 9},
                              {"COPY('a', 1, 1", kEvalCloseBracketExpected, 15},
                              {"NORMALIZE(5)", kEvalStringExpected, 11},
                          });
}

// Besides plain results, this fixes that TRUNC cuts toward zero, that IF may return either kind,
// and that the branch not chosen raises nothing, as the 1/0 case shows.
TEST(BuiltIns, NumberFunctions) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  ExpectValues(evaluator, {
                              {"MAX(1, 5, 3)", kArgNumber, 50000, ""},
                              {"MIN(2, -4)", kArgNumber, -40000, ""},
                              {"MAX( 2 , 1 )", kArgNumber, 20000, ""},
                              {"MIN(3, 2 + 5, 1 * 2)", kArgNumber, 20000, ""},
                              {"TRUNC(-2.7)", kArgNumber, -20000, ""},
                              {"TRUNC(2.7)", kArgNumber, 20000, ""},
                              {"ABS(-2.5)", kArgNumber, 25000, ""},
                              {"abs(3)", kArgNumber, 30000, ""},
                              {"ABS(MIN(-3, 2) * 2)", kArgNumber, 60000, ""},
                              {"IF(0, 1, 'x')", kArgText, 0, "x"},
                              {"IF(2, 'y', 1)", kArgText, 0, "y"},
                              {"IF(1, 2, 1/0)", kArgNumber, 20000, ""},
                              {"IF(1 > 2, 3, 4) + 1", kArgNumber, 50000, ""},
                          });
  ExpectErrors(evaluator, {
                              {"MAX(7)", kEvalCommaExpected, 6},
                              {"MAX(1, 2", kEvalCloseBracketExpected, 9},
                              {"MAX(1, 'a')", kEvalRealExpected, 8},
                              {"MAX(1, 'a' + 1)", kEvalIncompatibleTypes, 12},  // the error inside the argument
                              {"ABS('a')", kEvalRealExpected, 5},
                              {"ABS + 1", kEvalOpenBracketExpected, 5},
                              {"TRUNC(DATE(2003, 4, 5))", kEvalRealExpected, 7},
                              {"IF('a', 1, 2)", kEvalRealExpected, 4},
                              {"IF(1, 2)", kEvalCommaExpected, 8},
                          });
  // MAX and ABS keep the first argument's display; MAX takes the winner's value.
  evaluator.SetVariable("RATE", NumberArgument(15000, 1, kArgThousands), "");
  // Stands for -1234.5 with two decimals and thousands separators.
  evaluator.SetVariable("LOSS", NumberArgument(-12345000, 2, kArgThousands), "");
  // The winner is 2000, but it is shown with RATE's one decimal and separators.
  EXPECT_EQ(evaluator.EvaluateToText("MAX(RATE, 2000)", nullptr), "2,000.0");
  EXPECT_EQ(evaluator.EvaluateToText("MIN(RATE, -2000)", nullptr), "(2,000.0)");
  EXPECT_EQ(evaluator.EvaluateToText("ABS(LOSS)", nullptr), "1,234.50");
  // TRUNC drops the display of its argument, so the separator and decimals are gone; the brackets
  // mark a negative number.
  EXPECT_EQ(evaluator.EvaluateToText("TRUNC(LOSS)", nullptr), "(1234)");
}

// Dates are day counts from 30 December 1899, so 5 April 2003 is day 37716, held as 377160000.
TEST(BuiltIns, DateFunctions) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // DAY, MONTH and YEAR also take plain numbers. Day 0 gives 30, day -1 is 29 December and gives
  // month 12, and the fraction in 37716.99 does not move the date.
  ExpectValues(evaluator, {
                              {"DATE(2003, 4, 5)", kArgDate, 377160000, ""},
                              {"DATE(2004, 2, 29)", kArgDate, 380460000, ""},
                              {"DATE(1899, 12, 30)", kArgDate, 0, ""},
                              {"DATE(2003.9, 4.9, 5.9)", kArgDate, 377160000, ""},
                              {"DAY(DATE(2003, 4, 5))", kArgNumber, 50000, ""},
                              {"MONTH(DATE(2003, 4, 5))", kArgNumber, 40000, ""},
                              {"YEAR(37716)", kArgNumber, 20030000, ""},
                              {"YEAR(37716.99)", kArgNumber, 20030000, ""},
                              {"DAY(0)", kArgNumber, 300000, ""},
                              {"MONTH(-1)", kArgNumber, 120000, ""},
                          });
  // A date that does not exist is reported at the first argument, even when the month or day is at
  // fault.
  ExpectErrors(evaluator, {
                              {"DATE(2003, 2, 30)", kEvalInvalidValue, 6},
                              {"DATE(2003, 13, 1)", kEvalInvalidValue, 6},
                              {"DATE(0, 1, 1)", kEvalInvalidValue, 6},
                              {"DATE(2003, 4)", kEvalCommaExpected, 13},
                              {"DAY('a')", kEvalInvalidValue, 5},
                              {"YEAR(99999999)", kEvalInvalidValue, 6},
                          });
  EXPECT_EQ(WholeError(evaluator, "DATE(2003, 2, 30)")->message, "Cannot evaluate");
}

// Reads TODAY before and after the other calls, so equal readings prove that all of them fell on
// one day.
TEST(BuiltIns, TodayAndNowReadTheClock) {
  TEvaluator evaluator;
  // TODAY() is TODAY followed by an empty group.
  const TArgument before = Whole(evaluator, "TODAY");
  const TArgument now = Whole(evaluator, "NOW");
  const TArgument withBrackets = Whole(evaluator, "TODAY()");
  const TArgument after = Whole(evaluator, "TODAY");
  EXPECT_EQ(before.Kind, kArgDate);
  EXPECT_EQ(now.Kind, kArgDate);
  // TODAY has no time of day, so nothing is left below one whole unit.
  EXPECT_EQ(before.Value % kAmountScale, 0);
  EXPECT_GT(before.Value, 37716LL * kAmountScale);
  if (before.Value == after.Value) {  // not across midnight
    EXPECT_EQ(withBrackets.Value, before.Value);
    EXPECT_GE(now.Value, before.Value);
    // NOW adds the time as a fraction of a day, which stays below one unit.
    EXPECT_LT(now.Value, before.Value + kAmountScale);
  }
  // The brackets after TODAY must be empty.
  EXPECT_EQ(WholeError(evaluator, "TODAY(1)")->code, kEvalCannotEvaluate);
}

// With the variable set, TODAY and NOW both give that date, and NOW has no time part. The text is
// read day first: 06/04/2003 is 6 April.
TEST(BuiltIns, TodayAndNowTakeAFixedDate) {
  setenv(kFixedTodayVariable, "06/04/2003", 1);
  TEvaluator evaluator;
  const TArgument today = Whole(evaluator, "TODAY");
  const TArgument now = Whole(evaluator, "NOW");
  // The environment belongs to the whole process, so the variable must go before other tests read
  // the clock.
  unsetenv(kFixedTodayVariable);
  EXPECT_EQ(today.Value, DayCountOfDate(2003, 4, 6) * kAmountScale);
  EXPECT_EQ(now.Value, today.Value);
}

// The optional third argument is a minimum width. Numbers and dates are padded on the left, texts
// on the right, and a longer result is kept whole.
TEST(BuiltIns, FormatLaysValuesOnPictures) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  TArgument choice;
  choice.Kind = kArgChoice;
  // One whole unit, so the variable holds choice code 1. FORMAT refuses this kind, as the first
  // error case below checks.
  choice.Value = kAmountScale;
  evaluator.SetVariable("CHOICE", choice, "");
  // Day 0 counts as an empty date and gives an empty text, while the number 0 is written out as
  // 0.00.
  ExpectValues(evaluator, {
                              {"FORMAT(5, '0.00', 8)", kArgText, 0, "    5.00"},
                              {"FORMAT(0, '0.00')", kArgText, 0, "0.00"},
                              {"FORMAT(1234.5, '#,##0.00')", kArgText, 0, "1,234.50"},
                              {"FORMAT(123456, '0.00', 3)", kArgText, 0, "123456.00"},  // no cutting
                              {"FORMAT(DATE(2003, 4, 5), 'dd/mm/yyyy', 12)", kArgText, 0, "  05/04/2003"},
                              {"FORMAT(DATE(1899, 12, 30), 'dd/mm/yyyy')", kArgText, 0, ""},
                              {"FORMAT('12345', '999-99')", kArgText, 0, "123-45"},
                              {"FORMAT('123', '999', 5)", kArgText, 0, "123  "},
                              {"FORMAT('', '999', 2)", kArgText, 0, "  "},
                          });
  ExpectErrors(evaluator, {
                              {"FORMAT(CHOICE, '0')", kEvalIncompatibleTypes, 8},
                              {"FORMAT(5, 5)", kEvalStringExpected, 11},
                              {"FORMAT(5, '0', 'a')", kEvalRealExpected, 16},
                              {"FORMAT(5)", kEvalCommaExpected, 9},
                          });
}

// The second argument of STR limits the significant digits and the third sets the decimals, none
// when left out.
TEST(BuiltIns, StrWritesFixedNotation) {
  evaltest::LocaleScope locale;
  TEvaluator evaluator;
  // 123456 has six integer digits, more than the precision of 3, so it turns to exponent form. A
  // date is written as its day count.
  ExpectValues(evaluator, {
                              {"STR(3.14159, 5, 2)", kArgText, 0, "3.14"},
                              {"STR(2.5, 3)", kArgText, 0, "3"},
                              {"STR(-1234.5, 4, 1)", kArgText, 0, "-1235.0"},  // rounded to 4 digits, 1 decimal shown
                              {"STR(0.5, 3, 4)", kArgText, 0, "0.5000"},
                              {"STR(123456, 3)", kArgText, 0, "1.23E+5"},
                              {"STR(DATE(2003, 4, 5), 10)", kArgText, 0, "37716"},
                          });
  ExpectErrors(evaluator, {
                              {"STR('x', 3, 2)", kEvalCloseBracketExpected, 11},  // digits only after a number
                              {"STR(1, 'a')", kEvalRealExpected, 8},
                              {"STR(1)", kEvalCommaExpected, 6},
                          });
}

// Calls the formatter directly to reach limits that are awkward to write as expressions. Values
// are ten-thousandths, so 31416 means 3.1416.
TEST(FixedFormat, RoundsToPrecisionAndDigits) {
  struct Case {
    Amount value;
    int precision;
    int digits;
    const char* expected;
  };
  // Rounding to the precision comes before the decimals are laid out: 3.1416 at two digits is 3.1,
  // then padded to 3.1000. The smallest amount, -922337203685477.5808, has 19 digits, so at 18 it
  // ends in .581 and gets one zero.
  const Case cases[] = {
      {31416, 5, 2, "3.14"},
      {31416, 2, 4, "3.1000"},    // significant digits limit first
      {99999, 5, 0, "10"},        // 9.9999 rounds up a digit
      {999995000, 5, 0, "1E+5"},  // 99999.5 needs six integer digits
      {-49, 3, 2, "0.00"},        // rounds to zero: no sign
      {-51, 3, 2, "-0.01"},
      {0, 5, 3, "0.000"},
      {5, 15, 18, "0.000500000000000000"},
      {INT64_MIN, 18, 4, "-922337203685477.5810"},  // 18 significant digits
      {INT64_MAX, 1, 0, "9E+14"},
      {12345, 0, -3, "1"},  // precision and digits are clamped
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmountFixed(c.value, c.precision, c.digits, '.'), c.expected) << c.value;
  // The decimal separator is the caller's argument, so this test needs no locale scope.
  EXPECT_EQ(FormatAmountFixed(15000, 5, 1, ','), "1,5");
}

TEST(BuiltIns, RegisteredFunctionsAreFoundWithoutCase) {
  TEvaluator evaluator;
  // The function leaves the position alone, so evaluation goes on right after the name and "+ 1"
  // is still read, giving 3.
  evaluator.RegisterFunction("TWICE", [](std::string_view, std::int32_t&, TArgument& result, TEvalContext&) {
    result = NumberArgument(2 * kAmountScale);
  });
  EXPECT_EQ(Whole(evaluator, "twice + 1").Value, 30000);
  // The name clashes with the built-in ABS whatever its case. Registration throws, so the empty
  // function is never called.
  EXPECT_THROW(evaluator.RegisterFunction("Abs", {}), EListError);
}

}  // namespace
