#include "module/calc/landproperty.h"

#include <cstdint>

#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/returnforms.h"
#include "framework/module/fieldflags.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {

// SAChecklist choices.
constexpr std::int32_t kChecklistProperty = 16;
constexpr std::int32_t kChecklistHolidayLettings = 86;
constexpr std::int32_t kChecklistOtherProperty = 87;

constexpr std::int32_t kHolidayLettings = 1;  // SA105 choice
constexpr std::int32_t kTaxDeducted = 1;      // other-rentals column: tax deducted from rent

// Each row's total expenses; an other-rentals row's tax deducted applies
// only when the row has rent.
void CalculateRows(TExpandingGroup& furnished, TExpandingGroup& other) {
  for (std::int32_t row = 0; row < furnished.GetRowCount(); ++row) {
    TSingleGroup& r = *furnished.GetRow(row);
    r.SetNumber(7, r.SumRange(1, 6));
  }
  for (std::int32_t row = 0; row < other.GetRowCount(); ++row) {
    TSingleGroup& r = *other.GetRow(row);
    const bool hasRent = r.GetNumber(0) != 0;
    r.SetNumberFlagBits(kTaxDeducted, ~ffUnavailable, hasRent ? 0 : ffUnavailable);
    r.SetNumber(10, r.SumRange(4, 9));
  }
}

void CalculateFurnishedLettings(TSingleGroup& g, TExpandingGroup& f) {
  for (std::int32_t column = 0; column <= 6; ++column) SetCalculatedNumber(g, column, false, f.SumColumn(column));
  g.SetNumber(7, g.SumRange(1, 6));
  g.SetNumber(8, g.GetNumber(0) - g.GetNumber(7));
  SetCalculatedNumber(g, 9, false, f.SumColumn(8));
  SetCalculatedNumber(g, 10, false, f.SumColumn(9));
  g.SetNumber(11, g.SumRange(9, 10));
  SetCalculatedNumber(g, 12, false, f.SumColumn(10));
  const Amount result = g.GetNumber(11) + g.GetNumber(8) - g.GetNumber(12);
  g.SetNumber(13, result >= 0 ? result : 0);
  g.SetNumber(14, result >= 0 ? 0 : -result);
  g.SetNumber(18, g.GetNumber(13));
}

void CalculateOtherRentals(TSingleGroup& g, TExpandingGroup& o) {
  for (std::int32_t column = 0; column <= 3; ++column) SetCalculatedNumber(g, 19 + column, false, o.SumColumn(column));
  g.SetNumber(23, g.SumList({18, 19, 21, 22}));
  for (std::int32_t column = 4; column <= 9; ++column) SetCalculatedNumber(g, 20 + column, false, o.SumColumn(column));
  g.SetNumber(30, g.SumRange(24, 29));
  g.SetNumber(31, g.GetNumber(23) - g.GetNumber(30));
  SetCalculatedNumber(g, 32, false, o.SumColumn(11));
  SetCalculatedNumber(g, 33, false, o.SumColumn(12));
  SetCalculatedNumber(g, 35, false, o.SumColumn(13));
  SetCalculatedNumber(g, 36, false, o.SumColumn(15));
  SetCalculatedNumber(g, 37, false, o.SumColumn(14));
  g.SetNumber(34, g.SumRange(32, 33));
  g.SetNumber(38, g.GetNumber(17));
  g.SetNumber(39, g.SumList({35, 36, 37, 38}));

  const Amount result = g.GetNumber(34) + g.GetNumber(31) - g.GetNumber(39);
  g.SetNumber(40, result >= 0 ? result : 0);
  g.SetNumber(41, result >= 0 ? 0 : -result);
  const Amount taxable = g.GetNumber(40) - g.GetNumber(42);
  if (taxable > 0) {
    g.SetNumber(43, taxable);
    g.SetNumber(45, 0);
  } else {
    g.SetNumber(43, 0);
    g.SetNumber(45, NonNegativeCurrency(-taxable + g.GetNumber(41) - g.GetNumber(44)));
  }
}

}  // namespace

void CalculateLandAndProperty(TCalculation& calc) {
  TSingleGroup& g = *calc.Forms.SA105;
  TExpandingGroup& furnished = *calc.Forms.SA105FurnishedTable;
  TExpandingGroup& other = *calc.Forms.SA105OtherRentalsTable;
  TSingleGroup& checklist = *calc.Forms.SAChecklist;
  CalculateRows(furnished, other);

  const bool inUse = !g.IsEmpty() || furnished.GetRowCount() > 0 || other.GetRowCount() > 0;
  if (inUse) {
    CalculateFurnishedLettings(g, furnished);
    CalculateOtherRentals(g, other);
  }
  checklist.SetChoice(kChecklistProperty, inUse ? 1 : 0);
  SetCalculatedChoice(g, kHolidayLettings, g.SumRange(0, 7) > 0 ? 1 : 0);
  checklist.SetChoice(kChecklistHolidayLettings, g.CountNonZero(0, 17) > 0 ? 1 : 0);
  checklist.SetChoice(kChecklistOtherProperty, g.CountNonZero(18, 45) > 0 ? 1 : 0);
}
