/*
 * Converts between day counts and calendar dates with integer arithmetic on 400-year cycles of
 * 146097 days. CivilFromDays and DayCountOfDate are inverses and both count years from 1 March,
 * which puts the leap day last. DecodeDayCount adds the time of day and the range checks.
 */
#include "base/daycount.h"

#include <cmath>

#include "base/localclock.h"

namespace {

constexpr std::int64_t kDaysBeforeDayZero = 693594;  // 1 January 0001 to day 0, plus one

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

// Calendar date of a count of days since 1 January 1970.
CivilDate CivilFromDays(std::int64_t days) {
  // Moves the origin from 1 January 1970 to 1 March of year 0.
  days += 719468;
  // Division truncates toward zero, so a negative count is lowered first to round down.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0, and every five of them span 153 days. Day 31 gives index 1 and
  // day 1, which is 1 April.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  // January and February end the March-based year, so they belong to the next calendar year.
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

bool DecodeDayCount(double value, DayCountParts& parts) {
  // This rough limit keeps the rounding below within 64 bits; the exact range is tested once
  // rounding has settled the day.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(kLastDayCount + 2)) return false;
  // Splitting the absolute value makes the time count away from zero: -0.25 gives day 0 at 06:00,
  // the same as 0.25.
  const std::int64_t totalMs = std::llround(std::fabs(value) * static_cast<double>(kMillisecondsPerDay));
  std::int64_t days = totalMs / kMillisecondsPerDay;
  const std::int64_t timeMs = totalMs % kMillisecondsPerDay;
  if (value < 0) days = -days;
  if (days < kFirstDayCount || days > kLastDayCount) return false;
  const CivilDate date = CivilFromDays(days - kUnixEpochDay);
  parts.year = static_cast<int>(date.year);
  parts.month = date.month;
  parts.day = date.day;
  // The sum is at least 1 for days in range, so the remainder is never negative. Day 0 leaves 6
  // and gives 7, a Saturday.
  parts.dayOfWeek = static_cast<int>((days + kDaysBeforeDayZero) % 7) + 1;
  parts.hour = static_cast<int>(timeMs / 3600000);
  parts.minute = static_cast<int>(timeMs / 60000 % 60);
  parts.second = static_cast<int>(timeMs / 1000 % 60);
  parts.millisecond = static_cast<int>(timeMs % 1000);
  return true;
}

void DateOfDayCount(std::int64_t dayCount, std::int64_t& year, int& month, int& day) {
  const CivilDate date = CivilFromDays(dayCount - kUnixEpochDay);
  year = date.year;
  month = date.month;
  day = date.day;
}

// For 1 March 2000 the cycle is 5 and the day within it 0, so the result is 730485 - 719468 +
// 25569 = 36586.
std::int64_t DayCountOfDate(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468 + kUnixEpochDay;
}

bool IsLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, because it indexes the table unchecked.
int DaysInMonth(std::int64_t year, int month) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

double LocalNowDateTime() {
  // One reading supplies both day and time, so the two cannot come from different sides of
  // midnight.
  const LocalClockReading now = ReadLocalClock();
  return static_cast<double>(now.DayCount) + static_cast<double>(now.Milliseconds / 1000) / 86400.0;
}
