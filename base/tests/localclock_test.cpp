// The one local clock: the fixed date's format and that a fixed date stands
// in for the system's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "base/daycount.h"
#include "base/localclock.h"

namespace {

// Sets FISCORA_TODAY for one test and puts back what was there.
class FixedToday {
 public:
  explicit FixedToday(const char* value) {
    if (const char* old = std::getenv(kFixedTodayVariable)) previous_ = old;
    setenv(kFixedTodayVariable, value, 1);
  }
  ~FixedToday() {
    if (previous_) setenv(kFixedTodayVariable, previous_->c_str(), 1);
    else unsetenv(kFixedTodayVariable);
  }

 private:
  std::optional<std::string> previous_;
};

TEST(LocalClock, ParsesOnlyRealDatesWrittenDayMonthYear) {
  struct Case {
    const char* Text;
    std::optional<std::int64_t> DayCount;
  } const cases[] = {
      {"05/04/2003", DayCountOfDate(2003, 4, 5)},
      {"5/4/2003", DayCountOfDate(2003, 4, 5)},
      {"29/02/2004", DayCountOfDate(2004, 2, 29)},
      {"31/12/9999", kLastDayCount},
      {"29/02/2003", std::nullopt},
      {"31/04/2003", std::nullopt},
      {"00/04/2003", std::nullopt},
      {"05/13/2003", std::nullopt},
      {"05/04/03", std::nullopt},
      {"05/04/20031", std::nullopt},
      {"05-04-2003", std::nullopt},
      {"05/04/2003 ", std::nullopt},
      {"", std::nullopt},
      {"05/04/0000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFixedToday(c.Text), c.DayCount) << c.Text;
}

TEST(LocalClock, AFixedDateReadsAsThatDayAtMidnight) {
  {
    FixedToday fixed("15/01/2004");
    const LocalClockReading now = ReadLocalClock();
    EXPECT_EQ(now.DayCount, DayCountOfDate(2004, 1, 15));
    EXPECT_EQ(now.Milliseconds, 0);
    EXPECT_EQ(LocalNowDateTime(), static_cast<double>(DayCountOfDate(2004, 1, 15)));
  }
  {
    FixedToday invalid("31/02/2004");  // not a date: the system clock answers
    const LocalClockReading now = ReadLocalClock();
    EXPECT_GT(now.DayCount, DayCountOfDate(2020, 1, 1));
    EXPECT_LT(now.Milliseconds, kMillisecondsPerDay);
  }
}

}  // namespace
