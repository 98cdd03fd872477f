// The operators of the expression language: their codes, their precedence
// on the operator stack and as incoming tokens, and how they combine values
// of each kind.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/eval/argument.h"

enum TOperator : std::uint8_t {
  opNone = 0,
  opNot = 1,
  opPlusPrefix = 2,
  opMinusPrefix = 3,
  opMultiply = 4,
  opDivide = 5,
  opAdd = 6,
  opSubtract = 7,
  opLess = 8,
  opLessEqual = 9,
  opNotEqual = 10,
  opGreater = 11,
  opGreaterEqual = 12,
  opEqual = 13,
  opContains = 14,
  opNotContains = 15,
  opAnd = 16,
  opOr = 17,
  opOpen = 18,
  opClose = 19,
};

// The operator of an upper-cased token of the list
// "NOT * / + - < > = <= =< <> >= => AND OR ( ) ~ =\"; opNone for any other.
// "+" and "-" give the binary operators.
TOperator OperatorOfToken(std::string_view upperToken);

int StackPrecedence(TOperator op);
int IncomingPrecedence(TOperator op);

bool IsUnaryOperator(TOperator op);

// NOT, prefix + or prefix - applied to a value (at Position, the operator's
// text position, for errors): a text is kEvalIncompatibleTypes; an error value passes.
TArgument ApplyUnary(TOperator op, const TArgument& operand, std::int32_t position);

// A binary operator applied to two values by their kinds: arithmetic,
// date arithmetic, date difference, text operations, choice comparison;
// an error value travels on (the right one first). kEvalIncompatibleTypes
// for kinds that do not combine, kEvalInvalidOperator for an operator the
// kinds do not allow, kEvalInvalidValue when a result leaves the amount range.
TArgument ApplyBinary(TOperator op, const TArgument& left, const TArgument& right, std::int32_t position);
