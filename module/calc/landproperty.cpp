/*
 * Works out the land and property page from its two tables, furnished lettings and other rentals,
 * and then sets the checklist choices that depend on it. Data runs one way: row totals, column
 * totals into the page's boxes, then a profit or loss for each part. The furnished part has to run
 * first, because its profit in box 5.19 is income of the other rentals part. The choices come
 * last, as they read the finished boxes. All results are stored in the form groups held by the
 * calculation, and the steps hand figures on through those boxes.
 */
#include "module/calc/landproperty.h"

#include <cstdint>

#include "framework/module/fieldflags.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa105.h"
#include "module/calc/fields/sa105furnishedtable.h"
#include "module/calc/fields/sa105otherrentalstable.h"
#include "module/calc/fields/sachecklist.h"
#include "module/calc/returnforms.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_landproperty {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// SAChecklist choices.
constexpr std::int32_t kChecklistProperty = SAChecklist::kLandAndPropertyPagesChoice;
constexpr std::int32_t kChecklistHolidayLettings = SAChecklist::kFurnishedHolidayLettingsChoice;
constexpr std::int32_t kChecklistOtherProperty = SAChecklist::kOtherPropertyIncomeChoice;

constexpr std::int32_t kHolidayLettings = SA105::kYouHaveIncomeFromFurnishedHolidayChoice;  // SA105 choice
constexpr std::int32_t kTaxDeducted =
    SA105OtherRentalsTable::kTaxTakenOff;  // other-rentals column: tax deducted from rent

// Each row's total expenses; an other-rentals row's tax deducted applies
// only when the row has rent.
void CalculateRows(TExpandingGroup& furnished, TExpandingGroup& other) {
  // The row total is a sum over a range of fields, so it relies on the expense columns lying
  // together, from rent, rates and insurance to other expenses.
  for (std::int32_t row = 0; row < furnished.GetRowCount(); ++row) {
    TSingleGroup& r = *furnished.GetRow(row);
    r.SetNumber(SA105FurnishedTable::kTotalExpenses,
                r.SumRange(SA105FurnishedTable::kRentRatesAndInsurance, SA105FurnishedTable::kOtherExpenses));
  }
  for (std::int32_t row = 0; row < other.GetRowCount(); ++row) {
    TSingleGroup& r = *other.GetRow(row);
    const bool hasRent = r.GetNumber(SA105OtherRentalsTable::kRents) != 0;
    // The mask leaves out ffUnavailable and the last argument supplies that bit again, so a row
    // that gains rent on a later run has its tax column made available once more.
    r.SetNumberFlagBits(kTaxDeducted, ~ffUnavailable, hasRent ? 0 : ffUnavailable);
    r.SetNumber(SA105OtherRentalsTable::kTotalExpenses,
                r.SumRange(SA105OtherRentalsTable::kRentRatesAndInsurance, SA105OtherRentalsTable::kOtherExpenses));
  }
}

// Boxes 5.8, 5.9 and 5.12 are stored before the result reads them back, so the order of these
// lines matters. With 1000 in box 5.1, 1300 in 5.8, 50 in 5.12 and 100 in 5.13, box 5.9 is -300
// and the result is -350: box 5.14 gets 0 and 5.15 gets 350.
void CalculateFurnishedLettings(TSingleGroup& g, TExpandingGroup& f) {
  // One index serves as both the table's column and the page's field, so the first seven numbers
  // of the two groups must keep the same order.
  for (std::int32_t column = 0; column <= 6; ++column) SetCalculatedNumber(g, column, false, f.SumColumn(column));
  g.SetNumber(SA105::kBox5_8, g.SumRange(SA105::kBox5_2, SA105::kBox5_7));
  g.SetNumber(SA105::kBox5_9, g.GetNumber(SA105::kBox5_1) - g.GetNumber(SA105::kBox5_8));
  SetCalculatedNumber(g, SA105::kBox5_10, false, f.SumColumn(SA105FurnishedTable::kPrivateUse));
  SetCalculatedNumber(g, SA105::kBox5_11, false, f.SumColumn(SA105FurnishedTable::kBalancingCharges));
  g.SetNumber(SA105::kBox5_12, g.SumRange(SA105::kBox5_10, SA105::kBox5_11));
  SetCalculatedNumber(g, SA105::kBox5_13, false, f.SumColumn(SA105FurnishedTable::kCapitalAllowances));
  const Amount result = g.GetNumber(SA105::kBox5_12) + g.GetNumber(SA105::kBox5_9) - g.GetNumber(SA105::kBox5_13);
  g.SetNumber(SA105::kBox5_14, result >= 0 ? result : 0);
  g.SetNumber(SA105::kBox5_15, result >= 0 ? 0 : -result);
  // Just the profit is carried to the other rentals part; a furnished loss stays in box 5.15 and
  // gives 0 here.
  g.SetNumber(SA105::kBox5_19, g.GetNumber(SA105::kBox5_14));
}

// Each column of the other rentals table and the page box that totals it.
struct TRentalsColumn {
  // Both are plain integers, so a pair written the wrong way round would still compile and total
  // the wrong column.
  std::int32_t Column, Box;
};
constexpr TRentalsColumn kIncomeColumns[] = {
    {SA105OtherRentalsTable::kRents, SA105::kBox5_20},
    {SA105OtherRentalsTable::kTaxTakenOff, SA105::kBox5_21},
    {SA105OtherRentalsTable::kChargeablePremiums, SA105::kBox5_22},
    {SA105OtherRentalsTable::kReversePremiums, SA105::kBox5_22A},
};
constexpr TRentalsColumn kExpenseColumns[] = {
    {SA105OtherRentalsTable::kRentRatesAndInsurance, SA105::kBox5_24},
    {SA105OtherRentalsTable::kRepairsAndMaintenance, SA105::kBox5_25},
    {SA105OtherRentalsTable::kFinanceCharges, SA105::kBox5_26},
    {SA105OtherRentalsTable::kLegalAndProfessionalCosts, SA105::kBox5_27},
    {SA105OtherRentalsTable::kServicesProvided, SA105::kBox5_28},
    {SA105OtherRentalsTable::kOtherExpenses, SA105::kBox5_29},
};

void CalculateOtherRentals(TSingleGroup& g, TExpandingGroup& o) {
  for (const TRentalsColumn& c : kIncomeColumns) SetCalculatedNumber(g, c.Box, false, o.SumColumn(c.Column));
  // A list rather than a range, because box 5.21 lies between these boxes and holds tax deducted,
  // which is not income.
  g.SetNumber(SA105::kBox5_23, g.SumList({SA105::kBox5_19, SA105::kBox5_20, SA105::kBox5_22, SA105::kBox5_22A}));
  for (const TRentalsColumn& c : kExpenseColumns) SetCalculatedNumber(g, c.Box, false, o.SumColumn(c.Column));
  g.SetNumber(SA105::kBox5_30, g.SumRange(SA105::kBox5_24, SA105::kBox5_29));
  g.SetNumber(SA105::kBox5_31, g.GetNumber(SA105::kBox5_23) - g.GetNumber(SA105::kBox5_30));
  SetCalculatedNumber(g, SA105::kBox5_32, false, o.SumColumn(SA105OtherRentalsTable::kPrivateUse));
  SetCalculatedNumber(g, SA105::kBox5_33, false, o.SumColumn(SA105OtherRentalsTable::kBalancingCharges));
  SetCalculatedNumber(g, SA105::kBox5_35, false, o.SumColumn(SA105OtherRentalsTable::kRentARoomExemptAmount));
  SetCalculatedNumber(g, SA105::kBox5_36, false, o.SumColumn(SA105OtherRentalsTable::kCapitalAllowances));
  SetCalculatedNumber(g, SA105::kBox5_37, false, o.SumColumn(SA105OtherRentalsTable::kWearAndTear));
  g.SetNumber(SA105::kBox5_34, g.SumRange(SA105::kBox5_32, SA105::kBox5_33));
  // Box 5.18 is an input to this calculation; it is counted here among the deductions totalled in
  // box 5.39.
  g.SetNumber(SA105::kBox5_38, g.GetNumber(SA105::kBox5_18));
  g.SetNumber(SA105::kBox5_39, g.SumList({SA105::kBox5_35, SA105::kBox5_36, SA105::kBox5_37, SA105::kBox5_38}));

  // At most one of boxes 5.40 and 5.41 ends up above zero, and the other is written as 0 so that
  // no figure from an earlier run remains.
  const Amount result = g.GetNumber(SA105::kBox5_34) + g.GetNumber(SA105::kBox5_31) - g.GetNumber(SA105::kBox5_39);
  g.SetNumber(SA105::kBox5_40, result >= 0 ? result : 0);
  g.SetNumber(SA105::kBox5_41, result >= 0 ? 0 : -result);
  // A result of exactly zero takes the second branch. There the unused part of box 5.42 and the
  // year's loss make up box 5.45, less box 5.44. With 400 in 5.40, 1000 in 5.42 and 100 in 5.44,
  // that is 600 + 0 - 100 = 500; a negative outcome is held at 0.
  const Amount taxable = g.GetNumber(SA105::kBox5_40) - g.GetNumber(SA105::kBox5_42);
  if (taxable > 0) {
    g.SetNumber(SA105::kBox5_43, taxable);
    g.SetNumber(SA105::kBox5_45, 0);
  } else {
    g.SetNumber(SA105::kBox5_43, 0);
    g.SetNumber(SA105::kBox5_45,
                NonNegativeCurrency(-taxable + g.GetNumber(SA105::kBox5_41) - g.GetNumber(SA105::kBox5_44)));
  }
}

}  // namespace calc_landproperty
}  // namespace

void CalculateLandAndProperty(TCalculation& calc) {
  using namespace calc_landproperty;
  TSingleGroup& g = *calc.Forms.SA105;
  TExpandingGroup& furnished = *calc.Forms.SA105FurnishedTable;
  TExpandingGroup& other = *calc.Forms.SA105OtherRentalsTable;
  TSingleGroup& checklist = *calc.Forms.SAChecklist;
  CalculateRows(furnished, other);

  // The totals are worked first so that figures an earlier run left on a
  // page the user has since emptied do not count it as in use; on a page
  // with no entries and no rows they all come to nothing.
  CalculateFurnishedLettings(g, furnished);
  CalculateOtherRentals(g, other);
  const bool inUse = !g.IsEmpty() || furnished.GetRowCount() > 0 || other.GetRowCount() > 0;
  checklist.SetChoice(kChecklistProperty, inUse ? 1 : 0);
  // Box 5.8 repeats boxes 5.2 to 5.7, so this sum serves as a test for a positive amount and is
  // not a figure to use elsewhere.
  SetCalculatedChoice(g, kHolidayLettings, g.SumRange(SA105::kBox5_1, SA105::kBox5_8) > 0 ? 1 : 0);
  // Counting non-zero boxes, unlike the sum above, also notices negative figures such as a loss in
  // box 5.9.
  checklist.SetChoice(kChecklistHolidayLettings, g.CountNonZero(SA105::kBox5_1, SA105::kBox5_18) > 0 ? 1 : 0);
  // The range starts at box 5.19, so a furnished profit carried over is enough to set this choice,
  // even with no other rentals.
  checklist.SetChoice(kChecklistOtherProperty, g.CountNonZero(SA105::kBox5_19, SA105::kBox5_45) > 0 ? 1 : 0);
}
