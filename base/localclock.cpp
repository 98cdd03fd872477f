/*
 * Gives the current day and time of day, from a date fixed in the environment or from the system
 * clock. ReadLocalClock asks the environment on each call and hands the text to ParseFixedToday;
 * when the variable is unset or does not parse, SystemClock answers instead. ParseFixedToday moves
 * one position through the text with two small readers.
 */
#include "base/localclock.h"

#include <cstdlib>
#include <ctime>

#include "base/daycount.h"

namespace {

// Reads one to MaxDigits decimal digits at Position; false when there are none.
bool ReadDigits(std::string_view text, std::size_t& position, std::size_t maxDigits, int& value) {
  const std::size_t start = position;
  value = 0;
  // Stops after maxDigits and leaves position on a further digit, so the slash or end check that
  // follows refuses "123/1/2024".
  while (position < text.size() && position - start < maxDigits && text[position] >= '0' && text[position] <= '9')
    value = value * 10 + (text[position++] - '0');
  return position > start;
}

bool ReadSlash(std::string_view text, std::size_t& position) {
  if (position >= text.size() || text[position] != '/') return false;
  ++position;
  return true;
}

LocalClockReading SystemClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  LocalClockReading reading;
  reading.DayCount = DayCountOfDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  reading.Milliseconds = ((local.tm_hour * 60 + local.tm_min) * 60 + (local.tm_sec < 59 ? local.tm_sec : 59)) * 1000LL +
                         now.tv_nsec / 1000000;
  return reading;
}

}  // namespace

std::optional<std::int64_t> ParseFixedToday(std::string_view text) {
  std::size_t position = 0;
  int day = 0, month = 0, year = 0;
  const std::size_t yearStart = [&] {
    if (!ReadDigits(text, position, 2, day) || !ReadSlash(text, position)) return std::string_view::npos;
    if (!ReadDigits(text, position, 2, month) || !ReadSlash(text, position)) return std::string_view::npos;
    return position;
  }();
  if (yearStart == std::string_view::npos || !ReadDigits(text, position, 4, year)) return std::nullopt;
  // The width is checked apart from the value, since "1/1/24" would otherwise pass as the year 24.
  if (position != text.size() || position - yearStart != 4 || year < 1) return std::nullopt;
  // The month is tested first, so DaysInMonth gets only 1 to 12.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DayCountOfDate(year, month, day);
}

LocalClockReading ReadLocalClock() {
  if (const char* fixed = std::getenv(kFixedTodayVariable)) {
    if (const std::optional<std::int64_t> day = ParseFixedToday(fixed)) return {*day, 0};
  }
  return SystemClock();
}
