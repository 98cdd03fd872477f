#include "app/lib/controls/tapesum.h"

#include <string>

#include "base/numfmt.h"
#include "framework/errors.h"

namespace {

// A row's amount as the evaluator reads it: "." as the decimal point.
std::string AmountText(Amount value) {
  return FloatToStrDec('.', static_cast<double>(value) / static_cast<double>(kAmountScale));
}

// A row the user left without typing anything into it.
bool IsEmptyEntryRow(const TKBSpreadCalcData& sheet, std::int32_t row) {
  const std::string description = sheet.GetDescription(row);
  return !sheet.FollowsEquals(row) && sheet.GetValue(row) == 0 && sheet.GetOperatorChar(row) == ' ' &&
         !sheet.HasOpenBracket(row) && !sheet.HasCloseBracket(row) &&
         description.find_last_not_of(' ') == std::string::npos;
}

}  // namespace

void RecalculateTape(TKBSpreadCalcData& sheet, TEvaluator& evaluator) {
  std::string expression;
  bool skipping = false;
  const std::int32_t count = sheet.Count();
  for (std::int32_t row = 0; row < count; ++row) {
    const bool result = sheet.FollowsEquals(row);
    const char op = sheet.GetOperatorChar(row);
    if (result && sheet.IsError(row)) {
      skipping = true;
    } else if (!result) {
      sheet.SetError(row, false);
    }
    if (result && op == ' ') continue;  // a shown result that starts nothing
    if (!skipping) {
      if (sheet.HasOpenBracket(row)) expression += '(';
      expression += AmountText(sheet.GetValue(row));
      if (sheet.HasCloseBracket(row)) expression += ')';
    }
    if (op != '=') {
      expression += op;
      continue;
    }
    const std::int32_t next = row + 1;
    bool failed = skipping;
    TArgument value;
    if (!failed) {
      evaluator.ClearDividedByZero();
      try {
        evaluator.EvaluateWhole(expression, value);
        // A zero divisor gives 0 by the module's rule; a tape must not post
        // that 0 as a total, so the row shows an error instead.
        failed = value.Kind != kArgNumber || evaluator.DividedByZero();
      } catch (const EEvaluatorError&) {
        failed = true;
      }
    }
    if (next < count) {
      sheet.SetError(next, failed);
      if (!failed) sheet.SetValue(next, value.Value);
    }
    expression.clear();
    skipping = false;
  }
}

bool CloseOpenSum(TKBSpreadCalcData& sheet, TEvaluator& evaluator) {
  if (sheet.IsEmpty()) return false;
  bool changed = false;
  while (sheet.Count() > 1 && IsEmptyEntryRow(sheet, sheet.Count() - 1)) {
    sheet.Delete(sheet.Count() - 1);
    changed = true;
  }
  const std::int32_t last = sheet.Count() - 1;
  if (sheet.FollowsEquals(last)) return changed;
  sheet.SetOperator(last, '=');
  TKBSpreadCalcRowData total;
  total.Description = kTapeTotalDescription;
  sheet.Add(total);
  RecalculateTape(sheet, evaluator);
  return true;
}
