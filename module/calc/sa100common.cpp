/*
 * Converts calendar dates to amounts, flips the unavailable flag on single fields, and tests or
 * totals a worksheet together with its table. Nothing is kept between calls: each function works
 * on the group or table handed to it, at the indexes the caller picks.
 */
#include "module/calc/sa100common.h"

#include "base/daycount.h"
#include "framework/module/fieldflags.h"
#include "module/calc/calcarithmetic.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

Amount DateAmount(std::int32_t year, int month, int day) {
  return WholeAmount(static_cast<std::int32_t>(DayCountOfDate(year, month, day)));
}

namespace {
namespace calc_sa100common {

std::int32_t UnavailableBit(bool available) { return available ? 0 : ffUnavailable; }

}  // namespace calc_sa100common
}  // namespace

void MarkNumberAvailable(TSingleGroup& group, std::int32_t index, bool available) {
  using namespace calc_sa100common;
  // The mask leaves out only the unavailable bit, so the field's other flags stay as they were.
  group.SetNumberFlagBits(index, ~ffUnavailable, UnavailableBit(available));
}

void MarkTextAvailable(TSingleGroup& group, std::int32_t index, bool available) {
  using namespace calc_sa100common;
  group.SetTextFlagBits(index, ~ffUnavailable, UnavailableBit(available));
}

void MarkChoiceAvailable(TSingleGroup& group, std::int32_t index, bool available) {
  using namespace calc_sa100common;
  group.SetChoiceFlagBits(index, ~ffUnavailable, UnavailableBit(available));
}

bool WorksheetIsEmpty(TSingleGroup& sheet, TExpandingGroup& table) {
  if (!sheet.IsEmpty()) return false;
  // Reached only when the sheet's own fields are empty; a table without rows then counts as empty.
  for (std::int32_t row = 0; row < table.GetRowCount(); ++row) {
    if (!table.GetRow(row)->IsEmptyRow(false)) return false;
  }
  return true;
}

void SetColumnTotals(TSingleGroup& sheet, TExpandingGroup& table, std::int32_t first, std::int32_t last) {
  // One index serves as both sheet field and table column, so the two layouts must agree from
  // first to last, both included.
  for (std::int32_t column = first; column <= last; ++column) sheet.SetNumber(column, table.SumColumn(column));
}

bool AnyNonZero(TSingleGroup& group, std::int32_t first, std::int32_t last) {
  return group.CountNonZero(first, last) != 0;
}
