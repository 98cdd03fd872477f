/*
 * Works out the indexation allowance on capital gains. The published factors are checked and laid
 * out by year and month at compile time; IndexationFactor looks a date up there, and
 * CalculateIndexedGain applies the result to a disposal's initial value and to its dated expenses.
 * The working sheet, found or created by LinkIndexationWorking, carries the inputs and results,
 * and its copy number also selects the table of expenses.
 */
#include "module/calc/indexation.h"

#include <array>
#include <cstdint>

#include "base/daycount.h"
#include "framework/module/fieldflags.h"
#include "indexationtable.h"
#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/capitalgainsfields.h"
#include "module/calc/copyaccess.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/fieldsync.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_indexation {

// The published factors, one per month of the years 1982 to 1998.
constexpr int kFirstYear = 1982;
constexpr int kYears = 17;
constexpr int kMonths = 12;
// The first month the published table gives (March 1982); earlier months of
// 1982 take its factor. Months after the last entry take 0.
constexpr int kFirstEntryMonth = 3;

struct TIndexationEntry {
  int Year;
  int Month;
  // A factor of 0.250 is held as 250; BuildTable scales it to an Amount.
  int Thousandths;
};

constexpr TIndexationEntry kEntries[] = {INDEXATION_TABLE_ENTRIES};

using TFactorTable = std::array<std::array<Amount, kMonths>, kYears>;

// Counts months from January 1982 as 0, so March 1982 is 2 and April 1983 is 12 + 3 = 15.
constexpr int MonthIndex(int year, int month) { return (year - kFirstYear) * kMonths + month - 1; }

// True when the entries run month after month from March 1982.
constexpr bool EntriesAreConsecutive() {
  int expected = MonthIndex(kFirstYear, kFirstEntryMonth);
  for (const TIndexationEntry& entry : kEntries) {
    if (entry.Month < 1 || entry.Month > kMonths || MonthIndex(entry.Year, entry.Month) != expected) return false;
    ++expected;
  }
  // By now one past the last entry's index: a table ending in December 1998 gives 204, which still
  // fits.
  return expected <= kYears * kMonths;
}
static_assert(EntriesAreConsecutive(), "the indexation entries run month by month from March 1982 within 1998");

constexpr TFactorTable BuildTable() {
  constexpr Amount kThousandth = kAmountScale / 1000;
  TFactorTable table{};
  for (int month = 1; month < kFirstEntryMonth; ++month) table[0][month - 1] = kEntries[0].Thousandths * kThousandth;
  for (const TIndexationEntry& entry : kEntries) {
    table[entry.Year - kFirstYear][entry.Month - 1] = entry.Thousandths * kThousandth;
  }
  return table;
}

constexpr TFactorTable kFactors = BuildTable();

// Each dated expense's indexation; an expense without a date has none.
void IndexExpenses(const T2003TaxConstants& constants, TExpandingGroup& expenses) {
  for (std::int32_t i = 0; i < expenses.GetRowCount(); ++i) {
    TSingleGroup& row = *expenses.GetRow(i);
    const Amount incurred = row.GetNumber(expense::kIncurred);
    row.SetNumber(
        expense::kIndexation,
        incurred != 0 ? MultiplyCurrency(row.GetNumber(expense::kPaid), IndexationFactor(constants, incurred)) : 0);
  }
}

void ClearExpensesIndexation(TExpandingGroup& expenses) {
  for (std::int32_t i = 0; i < expenses.GetRowCount(); ++i) expenses.GetRow(i)->SetNumber(expense::kIndexation, 0);
}

}  // namespace calc_indexation
}  // namespace

Amount IndexationFactor(const T2003TaxConstants& constants, Amount date) {
  using namespace calc_indexation;
  // No date gives no allowance: moved to the table's first month it would
  // claim the largest factor for an acquisition the user never dated.
  if (date == 0) return 0;
  std::int64_t day = DayOfDate(date);
  const auto start = static_cast<std::int64_t>(constants.IndexationStart);
  const auto end = static_cast<std::int64_t>(constants.IndexationEnd);
  if (day < start) day = start;
  // Later dates all collapse onto the day after the end and share the factor of that day's month.
  if (day > end) day = end + 1;
  std::int64_t year = 0;
  int month = 0;
  int dayOfMonth = 0;
  DateOfDayCount(day, year, month, dayOfMonth);
  // Keeps the subscript below within the table's rows, whatever years the constants give.
  if (year < kFirstYear || year >= kFirstYear + kYears) return 0;
  return kFactors[static_cast<std::size_t>(year - kFirstYear)][static_cast<std::size_t>(month - 1)];
}

// Repeated calls reuse the linked sheet, so a disposal gains a copy only the first time. The
// acquisition date is overwritten from the disposal on each call.
TSingleGroup& LinkIndexationWorking(TCalculation& calc, TSingleGroup& disposal) {
  TMultiSingle& sheets = *calc.Forms.SA108GW;
  auto* working = AsPage(disposal.FindLinkTo(sheets));
  if (working == nullptr) {
    working = &PageCopy(sheets, sheets.AddCopy(kSourceEntry));
    disposal.LinkGroup(working);
  }
  SyncTextField(disposal, disposal::kDescription, *working, gainsworking::kDescription);
  working->SetNumber(gainsworking::kAcquired, disposal.GetNumber(disposal::kAcquired));
  return *working;
}

// The incurred column holds dates, so its sum only tells whether some expense is dated; an amount
// paid without a date doesn't count here.
bool HasCostOrExpenses(TSingleGroup& working, TExpandingGroup& expenses) {
  return working.GetNumber(gainsworking::kInitialValue) > 0 || expenses.SumColumn(expense::kIncurred) > 0;
}

// Indexation can reduce a gain to nil but never creates or increases a loss. Proceeds of 10,000
// less an initial value of 6,000 and expenses of 1,000 leave 3,000: an allowance of 2,000 gives
// 1,000, one of 3,500 gives 0. A negative result before indexation is returned as it stands.
Amount CalculateIndexedGain(TCalculation& calc, TSingleGroup& working, Amount proceeds, Amount acquired) {
  using namespace calc_indexation;
  using namespace gainsworking;
  const T2003TaxConstants& constants = calc.Constants;
  TExpandingGroup& expenses = TableCopy(*calc.Forms.SA108ExpensesTable, working.CopyNo());
  Amount gain = 0;
  Amount indexation = 0;
  bool indexed = false;
  if (HasCostOrExpenses(working, expenses)) {
    working.SetNumber(kTotalPaid, expenses.SumColumn(expense::kPaid));
    const Amount unindexed = proceeds - working.GetNumber(kInitialValue) - working.GetNumber(kTotalPaid);
    indexed = unindexed >= 0 && DayOfDate(acquired) <= static_cast<std::int64_t>(constants.IndexationEnd);
    if (indexed) {
      if (working.GetNumber(kInitialValue) > 0) {
        indexation = MultiplyCurrency(working.GetNumber(kInitialValue), IndexationFactor(constants, acquired));
      }
      IndexExpenses(constants, expenses);
      // The expenses' indexation is deducted with the initial value's.
      const Amount allowance = indexation + expenses.SumColumn(expense::kIndexation);
      gain = unindexed >= allowance ? unindexed - allowance : 0;
    } else {
      gain = unindexed;
    }
  }
  // Without indexation no expense keeps an allowance from an earlier run.
  if (!indexed) ClearExpensesIndexation(expenses);
  working.SetNumber(kIndexation, indexation);
  // Summed after the rows were indexed or cleared, so the sheet's total agrees with them.
  working.SetNumber(kExpensesIndexation, expenses.SumColumn(expense::kIndexation));
  return gain;
}
