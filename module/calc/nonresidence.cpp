#include "module/calc/nonresidence.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "module/calc/calcarithmetic.h"
#include "module/calc/calculation.h"
#include "module/calc/calcwriters.h"
#include "module/calc/fields/sa109.h"
#include "module/calc/fields/sa109numberofdaystable1.h"
#include "module/calc/fields/sainfo.h"
#include "module/calc/returnforms.h"
#include "module/calc/taxconstants.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"

namespace {
namespace calc_nonresidence {

// Fields by their groups' generated names (module/calc/fields/<group>.h).
using namespace fields;

// Columns of a table of visits: day counts of arrival and departure, and
// the whole days between them.
constexpr std::int32_t kArrival = SA109NumberOfDaysTable1::kDateOfArrival;
constexpr std::int32_t kDeparture = SA109NumberOfDaysTable1::kDateOfDeparture;
constexpr std::int32_t kDaysBetween = SA109NumberOfDaysTable1::kDaysInTheUK;

// SA109 choices that make the taxpayer non-resident: boxes 9.2, 9.4, 9.6,
// 9.5 and 9.8.
constexpr std::int32_t kNonResidenceAnswers[] = {SA109::kBox9_2Choice, SA109::kBox9_4Choice, SA109::kBox9_6Choice,
                                                 SA109::kBox9_5Choice, SA109::kBox9_8Choice};
// SA109 numbers: box 9.11, days in the UK this year; box 9.14, days in the
// UK over the last four years.
constexpr std::int32_t kDaysThisYear = SA109::kBox9_11;
constexpr std::int32_t kDaysFourYears = SA109::kBox9_14;
constexpr std::int32_t kSAInfoNonResident = SAInfo::kYouAreNotResidentInTheChoice;  // choice

// The most days a visit's column can hold as an amount.
constexpr std::int64_t kMostDays = std::numeric_limits<Amount>::max() / kAmountScale;

// The whole day count of a date held as an amount (the time of day dropped).
std::int64_t WholeDay(Amount date) { return date / kAmountScale; }

bool IsNonResident(TSingleGroup& page) {
  return std::any_of(std::begin(kNonResidenceAnswers), std::end(kNonResidenceAnswers),
                     [&](std::int32_t answer) { return page.GetChoice(answer) == 1; });
}

}  // namespace calc_nonresidence
}  // namespace

Amount CountDaysInUK(TExpandingGroup& table, std::int32_t daysInYear, double periodStart) {
  using namespace calc_nonresidence;
  if (table.GetRowCount() == 0 || daysInYear <= 0) return 0;
  const std::int64_t firstDay = static_cast<std::int64_t>(std::trunc(periodStart));
  const std::int64_t lastDay = firstDay + daysInYear - 1;
  std::vector<bool> present(static_cast<std::size_t>(daysInYear), false);
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < table.GetRowCount(); ++i) {
    TSingleGroup& row = *table.GetRow(i);
    if (row.GetNumber(kArrival) <= 0 || row.GetNumber(kDeparture) <= 0) continue;
    const std::int64_t arrival = WholeDay(row.GetNumber(kArrival));
    const std::int64_t departure = WholeDay(row.GetNumber(kDeparture));
    const std::int64_t between = std::clamp<std::int64_t>(departure - arrival - 1, 0, kMostDays);
    row.SetNumber(kDaysBetween, between * kAmountScale);
    // Only the days of the tax year have a place in the table.
    const std::int64_t from = std::max(arrival + 1, firstDay);
    const std::int64_t to = std::min(departure - 1, lastDay);
    for (std::int64_t day = from; day <= to; ++day) {
      const auto slot = static_cast<std::size_t>(day - firstDay);
      if (present[slot]) continue;
      present[slot] = true;
      ++count;
    }
  }
  return WholeAmount(count);
}

void CalculateNonResidence(TCalculation& calc) {
  using namespace calc_nonresidence;
  const TRet2003Forms& f = calc.Forms;
  TSingleGroup& page = *f.SA109;
  const bool nonResident = IsNonResident(page);
  Amount thisYear = 0;
  Amount fourYears = 0;
  if (nonResident) {
    const std::int32_t days = calc.Constants.DaysInYear;
    thisYear = CountDaysInUK(*f.SA109NumberOfDaysTable1, days, calc.Constants.PeriodStart);
    fourYears = CountDaysInUK(*f.SA109NumberOfDaysTable2, days, calc.Constants.PeriodStart);
  }
  SetCalculatedNumber(page, kDaysThisYear, false, thisYear);
  SetCalculatedNumber(page, kDaysFourYears, false, fourYears);
  SetCalculatedChoice(*f.SAInfo, kSAInfoNonResident, nonResident ? 1 : 0);
}
