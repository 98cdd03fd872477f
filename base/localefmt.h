// The user's locale settings that the formatting routines take from the
// platform: separators, the date and time formats of the locale (in the
// format-picture letters of FormatDateTimeLang) and the AM/PM texts.
//
// They are one process-wide value, never read from the process locale: on
// first use it takes the settings of the user's language identifier
// (UserLanguageID), and SetUserLocaleFormats replaces it. Month and day
// names are not part of it; they follow the language argument of the date
// formatter.
#pragma once

#include <cstdint>
#include <string>

struct LocaleFormats {
  char decimalSeparator = '.';
  char thousandSeparator = ',';
  char dateSeparator = '/';
  char timeSeparator = ':';
  std::string shortDateFormat = "dd/mm/yyyy";
  std::string longDateFormat = "dd mmmm yyyy";
  std::string shortTimeFormat = "hh:nn";
  std::string longTimeFormat = "hh:nn:ss";
  std::string timeAMString = "AM";
  std::string timePMString = "PM";
  // Era name of the locale's calendar; empty for the plain Gregorian
  // calendar, whose era elements then write nothing.
  std::string eraName;
};

// The settings of a locale identifier: English (United Kingdom) 2057,
// English (United States) 1033, French (France) 1036 and French (Canada)
// 3084; any other identifier gives those of English (United Kingdom).
LocaleFormats LocaleFormatsFor(std::int32_t localeId);

// The current user's settings (a copy; safe from any thread).
LocaleFormats UserLocaleFormats();
void SetUserLocaleFormats(const LocaleFormats& formats);
