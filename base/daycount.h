// Dates as day counts from 30 December 1899, the time of day as the
// fraction: conversion to and from the calendar (proleptic Gregorian).
// The one calendar arithmetic of the programs and the module.
#pragma once

#include <cstdint>

constexpr std::int64_t kMillisecondsPerDay = 86400000;
constexpr int kMonthsInYear = 12;
constexpr std::int64_t kFirstDayCount = -693593;  // 1 January 0001
constexpr std::int64_t kLastDayCount = 2958465;   // 31 December 9999
constexpr std::int64_t kUnixEpochDay = 25569;     // 1 January 1970

struct DayCountParts {
  int year = 0;
  int month = 0;      // 1 to 12
  int day = 0;        // 1 to 31
  int dayOfWeek = 0;  // 1 Sunday to 7 Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// Splits a day count into date and time of day. The time is rounded to the
// millisecond first, so 0.9999999999 is the next day at 00:00:00. A day count
// before day 0 carries its time as a fraction counted away from zero
// (-1.25 is 29 December 1899, 06:00). False, with the parts untouched, for a
// value that is not finite or lies outside the years 1 to 9999.
bool DecodeDayCount(double value, DayCountParts& parts);

// The calendar date of a whole day count (no range check).
void DateOfDayCount(std::int64_t dayCount, std::int64_t& year, int& month, int& day);

// The day count of a calendar date (no range check).
std::int64_t DayCountOfDate(std::int64_t year, int month, int day);

bool IsLeapYear(std::int64_t year);
// Days in a month (1 to 12) of a year.
int DaysInMonth(std::int64_t year, int month);

// The local date and time now, to the second.
double LocalNowDateTime();
