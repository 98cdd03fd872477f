// The local date and time now, read in one place. The date can be fixed
// through the environment (FISCORA_TODAY=dd/mm/yyyy): the calculator sets it
// so that a return whose figures read today's date calculates alike on any
// day. A fixed date reads as that day at midnight.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr const char* kFixedTodayVariable = "FISCORA_TODAY";

struct LocalClockReading {
  std::int64_t DayCount = 0;      // days from 30 December 1899
  std::int64_t Milliseconds = 0;  // since midnight; a leap second reads as :59
};

// The fixed date when FISCORA_TODAY holds a valid one, else the system clock
// in the local time zone.
LocalClockReading ReadLocalClock();

// A date written dd/mm/yyyy (day and month of one or two digits, a four-digit
// year from 1 to 9999) as a day count; nothing for any other text or a day
// its month lacks.
std::optional<std::int64_t> ParseFixedToday(std::string_view text);
