// The time the filing engine stamps progress lines, logs and pages with.
#pragma once

#include <functional>
#include <string>

struct FilingTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;  // 0 to 23
  int Minute = 0;
  int Second = 0;
};

using FilingClock = std::function<FilingTime()>;

// The local time now.
FilingTime LocalFilingTime();
// "dd/MM/yyyy hh:mm:ss am/pm" on the 12-hour clock.
std::string FormatFilingTimestamp(const FilingTime& time);
// "dd/mm/yyyy".
std::string FormatFilingDate(const FilingTime& time);
