/*
 * Turns the system time into plain local fields and formats such fields as text; the formatters
 * never read the clock, so a caller can pass any time.
 */
#include "app/filing/filingclock.h"

#include <cstdio>
#include <ctime>

namespace {

constexpr int kHoursOnTheClock = 12;

}  // namespace

FilingTime LocalFilingTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string FormatFilingTimestamp(const FilingTime& time) {
  // Hour 0 gives 12 and hour 13 gives 1; am or pm is still chosen from the 24-hour value.
  int hour = time.Hour % kHoursOnTheClock;
  if (hour == 0) hour = kHoursOnTheClock;
  char text[48];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", time.Day, time.Month, time.Year, hour,
                time.Minute, time.Second, time.Hour < kHoursOnTheClock ? "am" : "pm");
  return text;
}

std::string FormatFilingDate(const FilingTime& time) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", time.Day, time.Month, time.Year);
  return text;
}
