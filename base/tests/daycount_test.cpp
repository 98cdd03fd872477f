/*
 * Checks that DecodeDayCount and DayCountOfDate agree on one calendar, running from 1 January 0001
 * to 31 December 9999 with day 0 at 30 December 1899. Decoding reports failure through its result
 * and fills the parts passed in, which is why each decode is asserted before the fields are read.
 */
#include "base/daycount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DecodeDayCountTest, DateAndTimeOfDay) {
  DayCountParts parts;
  ASSERT_TRUE(DecodeDayCount(37716.75, parts));  // 5 April 2003 18:00
  EXPECT_EQ(parts.year, 2003);
  EXPECT_EQ(parts.month, 4);
  EXPECT_EQ(parts.day, 5);
  EXPECT_EQ(parts.hour, 18);
  EXPECT_EQ(parts.minute, 0);
  EXPECT_EQ(parts.dayOfWeek, 7);              // a Saturday
  // Day -1 is the 29th, and the fraction 0.25 counts forward from its midnight.
  ASSERT_TRUE(DecodeDayCount(-1.25, parts));  // 29 December 1899 06:00
  EXPECT_EQ(parts.year, 1899);
  EXPECT_EQ(parts.month, 12);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 6);
  EXPECT_EQ(parts.dayOfWeek, 6);              // a Friday
  ASSERT_TRUE(DecodeDayCount(36585, parts));  // 29 February 2000
  EXPECT_EQ(parts.month, 2);
  EXPECT_EQ(parts.day, 29);
}

// The two finite values lie one day outside each end of the range.
TEST(DecodeDayCountTest, RefusesValuesOutsideTheCalendar) {
  DayCountParts parts;
  for (double value :
       {-693594.0, 2958466.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(DecodeDayCount(value, parts)) << value;
  }
  EXPECT_TRUE(DecodeDayCount(-693593.0, parts));  // 1 January 0001
  EXPECT_EQ(parts.year, 1);
}

TEST(DayCountOfDateTest, InvertsDecoding) {
  EXPECT_EQ(DayCountOfDate(2003, 4, 5), 37716);
  EXPECT_EQ(DayCountOfDate(1899, 12, 30), 0);
  EXPECT_EQ(DayCountOfDate(1, 1, 1), kFirstDayCount);
  EXPECT_EQ(DayCountOfDate(9999, 12, 31), kLastDayCount);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
}

}  // namespace
