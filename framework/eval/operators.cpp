/*
 * Turns token text into operator codes, supplies the precedences of those codes, and computes what
 * an operator gives for one or two values. Binary operators are routed by the kinds of both
 * operands to a helper for numbers, dates, texts or choices, which rejects the operators its kinds
 * do not have. Amounts, day counts and choice codes are all integers scaled by 10,000, so they
 * compare, add and subtract without conversion. An error value passes through as the result, while
 * a fault found here goes to FailEvaluation with the operator's position.
 */
#include "framework/eval/operators.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/strutil.h"
#include "framework/errors.h"
#include "framework/eval/evalfailure.h"
#include "framework/threeway.h"
#include "platform/cp1252.h"

namespace {

struct OperatorEntry {
  std::string_view token;
  TOperator op;
};

// Matched on the whole token, so the order of entries is free and one operator may have two
// spellings. The prefix signs are absent because a token alone cannot tell them from the binary
// ones.
constexpr std::array<OperatorEntry, 17> kOperatorList = {{
    {"NOT", opNot},
    {"*", opMultiply},
    {"/", opDivide},
    {"+", opAdd},
    {"-", opSubtract},
    {"<", opLess},
    {">", opGreater},
    {"=", opEqual},
    {"<=", opLessEqual},
    {"=<", opLessEqual},
    {"<>", opNotEqual},
    {">=", opGreaterEqual},
    {"=>", opGreaterEqual},
    {"AND", opAnd},
    {"OR", opOr},
    {"~", opContains},
    {"=\\", opNotContains},
}};

// Indexed by operator code.
constexpr std::array<int, 20> kStackPrecedence = {0, 6, 6, 6, 5, 5, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 0, 7};
// Binary operators have the same number in both tables, while prefix operators come in at 7 but
// rest at 6, so a second prefix outranks the one already stacked, as in NOT NOT x. An open bracket
// comes in at 7 and rests at 0: it outranks whatever is stacked, and every real operator outranks
// it. A new operator code needs an entry in both tables.
constexpr std::array<int, 20> kIncomingPrecedence = {0, 7, 7, 7, 5, 5, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1, 7, 0};

// Relies on the six comparison codes being consecutive, 8 to 13; opContains and opNotContains lie
// just outside.
bool IsComparison(TOperator op) { return op >= opLess && op <= opEqual; }

// The comparison of two ordered quantities (-1, 0 or 1) as a truth value.
TArgument CompareResult(TOperator op, int order) {
  switch (op) {
    case opLess: return TruthArgument(order < 0);
    case opLessEqual: return TruthArgument(order <= 0);
    case opNotEqual: return TruthArgument(order != 0);
    case opGreater: return TruthArgument(order > 0);
    case opGreaterEqual: return TruthArgument(order >= 0);
    // Callers check IsComparison first, so only opEqual arrives here.
    default: return TruthArgument(order == 0);
  }
}

std::int64_t Add(std::int64_t a, std::int64_t b, std::int32_t position) {
  std::int64_t sum = 0;
  // The builtin reports overflow instead of performing an undefined signed addition, so a wrapped
  // sum is never returned.
  if (__builtin_add_overflow(a, b, &sum)) FailEvaluation(kEvalInvalidValue, position);
  return sum;
}

std::int64_t Subtract(std::int64_t a, std::int64_t b, std::int32_t position) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) FailEvaluation(kEvalInvalidValue, position);
  return difference;
}

// Whole units cut toward zero.
std::int64_t TruncatedAmount(Amount value) { return value / kAmountScale; }

// Comparisons and AND/OR return early as truth values; only the four arithmetic operators carry
// the operands' display attributes into the result.
TArgument Arithmetic(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (IsComparison(op)) return CompareResult(op, CompareValues(left.Value, right.Value));
  if (op == opAnd || op == opOr) {
    const std::int64_t a = TruncatedAmount(left.Value), b = TruncatedAmount(right.Value);
    // The bits of the whole units are combined, not two truth values: 6 AND 3 gives 2, which is
    // true, but 1 AND 2 gives 0, which is false. A fraction such as 0.5 counts as 0.
    return TruthArgument((op == opAnd ? (a & b) : (a | b)) > 0);
  }
  TArgument result;
  // The result shows the larger number of decimals, and a display flag survives only when both
  // operands have it.
  result.Decimals = std::max(left.Decimals, right.Decimals);
  result.Flags = left.Flags & right.Flags;
  try {
    switch (op) {
      case opMultiply: result.Value = MultiplyCurrency(left.Value, right.Value); break;
      // The operands are passed right first, unlike in the other three cases.
      case opDivide: result.Value = DivideCurrency(right.Value, left.Value); break;
      case opAdd: result.Value = Add(left.Value, right.Value, position); break;
      case opSubtract: result.Value = Subtract(left.Value, right.Value, position); break;
      default: FailEvaluation(kEvalInvalidOperator, position);
    }
  } catch (const EAmountOverflow&) {
    // Gives an overflow in the currency helpers the same error code as one in Add or Subtract.
    FailEvaluation(kEvalInvalidValue, position);
  }
  return result;
}

// A date with a number of days, in either order.
TArgument DateArithmetic(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (IsComparison(op)) return CompareResult(op, CompareValues(left.Value, right.Value));
  TArgument result;
  result.Kind = kArgDate;
  if (op == opAdd) {
    // Both values have the same scale, so day 37716 plus 1 is 377160000 + 10000, which is day
    // 37717.
    result.Value = Add(left.Value, right.Value, position);
  } else if (op == opSubtract) {
    result.Value = Subtract(left.Value, right.Value, position);
  } else {
    FailEvaluation(kEvalInvalidOperator, position);
  }
  return result;
}

TArgument DateDifference(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (IsComparison(op)) return CompareResult(op, CompareValues(left.Value, right.Value));
  if (op != opSubtract) FailEvaluation(kEvalInvalidOperator, position);
  // Two dates subtract to a plain number of days: 377170000 - 377160000 is 10000, shown as 1.
  return NumberArgument(Subtract(left.Value, right.Value, position), 0, kArgThousands);
}

// Joining keeps the case of both texts; every other operator works on upper-cased copies. An empty
// right text is found in any left text.
TArgument TextOperation(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (op == opAdd) return TextArgument(left.Text + right.Text);
  const std::string a = platform::cp1252::UpperCase(left.Text);
  const std::string b = platform::cp1252::UpperCase(right.Text);
  // Only the sign of compare has a meaning, so it is reduced against 0. The order is by byte
  // value, not by locale, which puts accented letters after Z.
  if (IsComparison(op)) return CompareResult(op, CompareValues(a.compare(b), 0));
  if (op == opContains) return TruthArgument(a.find(b) != std::string::npos);
  if (op == opNotContains) return TruthArgument(a.find(b) == std::string::npos);
  FailEvaluation(kEvalInvalidOperator, position);
}

// The code × 10,000 of a text in a choice's value list.
std::int64_t CodeOfText(const std::string& text, const TArgument& choice, std::int32_t position) {
  int id = -1;
  // The choice's Format is the list searched. A text that is not in it is a type error, not merely
  // unequal.
  if (!FindPackedText(text, choice.Format, id, true)) FailEvaluation(kEvalIncompatibleTypes, position);
  return static_cast<std::int64_t>(id) * kAmountScale;
}

// ApplyBinary guarantees at least one choice here, so the partner of a text is a choice with a
// list to search. Codes from different lists have no common meaning and are refused; a number is
// compared with the code directly.
TArgument ChoiceComparison(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (left.Kind == kArgChoice && right.Kind == kArgChoice && left.Format != right.Format)
    FailEvaluation(kEvalIncompatibleTypes, position);
  const std::int64_t a = left.Kind == kArgText ? CodeOfText(left.Text, right, position) : left.Value;
  const std::int64_t b = right.Kind == kArgText ? CodeOfText(right.Text, left, position) : right.Value;
  if (IsComparison(op)) return CompareResult(op, CompareValues(a, b));
  if (op == opSubtract) return NumberArgument(Subtract(a, b, position));
  FailEvaluation(kEvalInvalidOperator, position);
}

}  // namespace

TOperator OperatorOfToken(std::string_view upperToken) {
  if (upperToken == "(") return opOpen;
  if (upperToken == ")") return opClose;
  for (const auto& entry : kOperatorList)
    if (entry.token == upperToken) return entry.op;
  return opNone;
}

int StackPrecedence(TOperator op) { return kStackPrecedence[op]; }
int IncomingPrecedence(TOperator op) { return kIncomingPrecedence[op]; }

bool IsUnaryOperator(TOperator op) { return op == opNot || op == opPlusPrefix || op == opMinusPrefix; }

// A sign keeps the operand's kind and display, so a negated date stays a date. NOT tests the full
// value, so NOT 0.5 is false.
TArgument ApplyUnary(TOperator op, const TArgument& operand, std::int32_t position) {
  if (operand.Kind == kArgText) FailEvaluation(kEvalIncompatibleTypes, position);
  if (operand.Kind == kArgError) return operand;
  if (op == opNot) return TruthArgument(operand.Value == 0);
  TArgument result = operand;
  if (op == opMinusPrefix) {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (operand.Value == std::numeric_limits<std::int64_t>::min()) FailEvaluation(kEvalInvalidValue, position);
    result.Value = -operand.Value;
  }
  return result;
}

// The order of the tests matters: choices go before texts so that a text can be looked up in the
// choice's list, and the pair of dates goes before the single date, which would otherwise catch
// it.
TArgument ApplyBinary(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position) {
  if (right.Kind == kArgError) return right;
  if (left.Kind == kArgError) return left;
  const std::uint8_t l = left.Kind, r = right.Kind;
  if (l == kArgChoice || r == kArgChoice) {
    if (l == kArgDate || r == kArgDate) FailEvaluation(kEvalIncompatibleTypes, position);
    return ChoiceComparison(op, left, right, position);
  }
  if (l == kArgText || r == kArgText) {
    if (l != r) FailEvaluation(kEvalIncompatibleTypes, position);
    return TextOperation(op, left, right, position);
  }
  if (l == kArgDate && r == kArgDate) return DateDifference(op, left, right, position);
  if (l == kArgDate || r == kArgDate) return DateArithmetic(op, left, right, position);
  if (l == kArgNumber && r == kArgNumber) return Arithmetic(op, left, right, position);
  FailEvaluation(kEvalIncompatibleTypes, position);  // an untyped value
}
