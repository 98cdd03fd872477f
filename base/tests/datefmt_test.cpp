/*
 * Checks the formatting of day counts as text and the small calendar helpers beside it. Two inputs
 * shape a formatted date: the language argument picks the day and month names, while the user's
 * locale formats give separators, element order and the expansion of the short forms. The tests
 * therefore pin the formats with a LocaleScope before they format anything, and the scope puts the
 * old ones back at the end. The helpers take their input as arguments and need no such set-up.
 */
#include "base/datefmt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/language.h"
#include "base/localefmt.h"
#include "base/testing/localescope.h"
#include "platform/testing/envscope.h"

namespace {

using base::testing::LocaleScope;
using platform::testing::EnvironmentScope;

// Day counts start from 0 at 30 December 1899, with the time of day as the fraction.
constexpr double kApril5th2003 = 37716;
// 5 April 2003 at 14:05:09.007.
const double kAfternoon = 37716 + (14 * 3600 + 5 * 60 + 9.007) / 86400.0;
constexpr std::uint16_t kEnglishUK = 2057;

// 1036 gives English names here, so the French ones depend on the exact identifier
// kLocaleFrenchCanada.
TEST(FormatDateTimeLang, LongDateInEnglishAndFrench) {
  LocaleScope locale(LocaleFormatsFor(kEnglishUK));
  EXPECT_EQ(FormatDateTimeLang("dddd d mmmm yyyy", kApril5th2003, kEnglishUK), "Saturday 5 April 2003");
  EXPECT_EQ(FormatDateTimeLang("dddd d mmmm yyyy", kApril5th2003, kLocaleFrenchCanada), "samedi 5 avril 2003");
  EXPECT_EQ(FormatDateTimeLang("dddd d mmmm yyyy", kApril5th2003, 1036), "Saturday 5 April 2003");
}

// The language is looked up again at each call: the second Set changes the names without a new
// LocaleScope.
TEST(FormatDateTimeLang, LanguageZeroFollowsTheUsersLanguage) {
  LocaleScope locale(LocaleFormatsFor(kEnglishUK));
  EnvironmentScope env;  // the user's language comes from LC_ALL
  env.Set("LC_ALL", "fr_CA.UTF-8");
  EXPECT_EQ(FormatDateTimeLang("dddd mmmm", kApril5th2003, 0), "samedi avril");
  env.Set("LC_ALL", "en_GB.UTF-8");
  EXPECT_EQ(FormatDateTimeLang("dddd mmmm", kApril5th2003, 0), "Saturday April");
}

TEST(FormatDateTimeLang, FrenchNamesAreWindows1252) {
  LocaleScope locale(LocaleFormatsFor(kEnglishUK));
  // 28 February and 31 December 2003, a Friday and a Wednesday.
  EXPECT_EQ(FormatDateTimeLang("ddd d mmm, mmmm", 37680, kLocaleFrenchCanada), "ven 28 f\xE9v, f\xE9vrier");
  // The literals are split because a hexadecimal escape takes in every hexadecimal digit that
  // follows; "\xE9c" would be read as one escape with three digits.
  EXPECT_EQ(FormatDateTimeLang("mmm mmmm", 37986, kLocaleFrenchCanada),
            "d\xE9"
            "c d\xE9"
            "cembre");
  // The short and full names of this month are the same, with no cut to three letters.
  EXPECT_EQ(FormatDateTimeLang("mmm mmmm", 37834, kLocaleFrenchCanada), "ao\xFBt ao\xFBt");
}

// The run length of a letter selects the form, so "z" gives 7 where "zzz" gives 007. An am/pm
// marker anywhere later in the format switches the hour before it to the 12-hour clock, which
// means the whole format has to be considered before the hour is written.
TEST(FormatDateTimeLang, Elements) {
  LocaleScope locale(LocaleFormatsFor(kEnglishUK));
  struct Case {
    const char* format;
    double dateTime;
    const char* expected;
  };
  // "c" leaves the time out at midnight, and an empty format acts like "c". The value
  // 37716.9999999999 is about 9 microseconds short of midnight, so rounding to the millisecond
  // carries into the next date. Values outside the calendar give zeros for numbers and nothing for
  // names.
  const Case cases[] = {
      {"yy/mm/dd", kAfternoon, "03/04/05"},
      {"d/m/y", kAfternoon, "5/4/03"},
      {"yyy", kAfternoon, "2003"},
      {"ddd mmm", kAfternoon, "Sat Apr"},
      {"DDDD MMMM YYYY", kAfternoon, "Saturday April 2003"},
      {"aaaa aaa", kAfternoon, "Saturday Sat"},
      {"hh:nn:ss.zzz", kAfternoon, "14:05:09.007"},
      {"h:n:s.z", kAfternoon, "14:5:9.7"},
      {"h:mm", kAfternoon, "14:05"},       // "m" after an hour means minutes
      {"hh d mm", kAfternoon, "14 5 04"},  // ... but not after another element
      {"h:mm am/pm", kAfternoon, "2:05 pm"},
      {"h:mm AM/PM", kAfternoon, "2:05 PM"},
      {"h:mm Am/pM", kAfternoon, "2:05 pM"},
      {"h a/p", kAfternoon, "2 p"},
      {"hh ampm", kAfternoon, "02 PM"},
      {"h am/pm", kApril5th2003 + 0.5 / 24, "12 am"},
      {"h:nn am/pm", kApril5th2003 + 12.5 / 24, "12:30 pm"},
      {"h 'am/pm'", kAfternoon, "14 am/pm"},  // quoted: no 12-hour clock
      {"c", kAfternoon, "05/04/2003 14:05:09"},
      {"c", kApril5th2003, "05/04/2003"},
      {"", kAfternoon, "05/04/2003 14:05:09"},
      {"ddddd", kAfternoon, "05/04/2003"},
      {"dddddd", kAfternoon, "05 April 2003"},
      {"t|tt", kAfternoon, "14:05|14:05:09"},
      {"'Day' d \"of\" m", kAfternoon, "Day 5 of 4"},
      {"'open", kAfternoon, "open"},
      {"e ee g gg", kAfternoon, "   "},  // no eras in the Gregorian calendar
      {"x-#", kAfternoon, "x-#"},
      {"dd/mm/yyyy", 36585, "29/02/2000"},
      {"dd/mm/yyyy", 0, "30/12/1899"},
      {"dd/mm/yyyy hh:nn", -1.25, "29/12/1899 06:00"},
      {"dd/mm/yyyy", -693593, "01/01/0001"},
      {"dd/mm/yyyy", 2958465, "31/12/9999"},
      {"dd/mm/yyyy hh:nn:ss", 37716.9999999999, "06/04/2003 00:00:00"},  // rounded to the ms
      {"yyyy dddd mmmm", 2958466, "0000  "},                             // beyond 9999
      {"yyyy dddd mmmm", std::numeric_limits<double>::quiet_NaN(), "0000  "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDateTimeLang(c.format, c.dateTime, kEnglishUK), c.expected) << c.format;
  }
}

// "/" stands for the locale's date separator rather than for itself: under 3084 "dd/mm" gives
// "05-04".
TEST(FormatDateTimeLang, LocaleSettingsGiveSeparatorsAndFormats) {
  struct Case {
    int localeId;
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {1033, "c", "4/5/2003 2:05:09 PM"},   {1033, "dddddd", "Saturday, April 05, 2003"}, {3084, "ddddd", "2003-04-05"},
      {3084, "dd/mm hh:nn", "05-04 14:05"}, {1036, "dddddd", "Saturday 5 April 2003"},  // names follow the language
                                                                                        // argument
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that each case's formats are undone before the next are set.
    LocaleScope locale(LocaleFormatsFor(c.localeId));
    EXPECT_EQ(FormatDateTimeLang(c.format, kAfternoon, kEnglishUK), c.expected) << c.format;
  }
  LocaleFormats noSeparators = LocaleFormatsFor(kEnglishUK);
  // A zero separator is left out of the result instead of being written as a zero character.
  noSeparators.dateSeparator = '\0';
  LocaleScope locale(noSeparators);
  EXPECT_EQ(FormatDateTimeLang("dd/mm", kAfternoon, kEnglishUK), "0504");
}

TEST(FormatDateTimeLang, NestingAndLengthAreBounded) {
  LocaleFormats selfReferring = LocaleFormatsFor(kEnglishUK);
  selfReferring.shortDateFormat = "d ddddd";  // would expand for ever
  LocaleScope locale(selfReferring);
  // Top level, one nested level; the format inside that is not expanded.
  EXPECT_EQ(FormatDateTimeLang("ddddd", kApril5th2003, kEnglishUK), "5 ");
  // The output stops at 256 characters.
  EXPECT_EQ(FormatDateTimeLang(std::string(300, 'x'), kApril5th2003, kEnglishUK), std::string(256, 'x'));
  // The limit applies to the expanded text, not to whole elements: 253 characters leave room for
  // three, so "April" is cut to "Apr" and the year is lost.
  EXPECT_EQ(FormatDateTimeLang(std::string(253, 'x') + "mmmm yyyy", kApril5th2003, kEnglishUK),
            std::string(253, 'x') + "Apr");
}

// 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is. Months outside 1
// to 12 give 31.
TEST(CalendarHelpers, MonthLength) {
  struct Case {
    int year, month, expected;
  };
  const Case cases[] = {{2003, 2, 28}, {2004, 2, 29},  {1900, 2, 28},  {2000, 2, 29}, {2003, 1, 31},
                        {2003, 4, 30}, {2003, 12, 31}, {2003, 13, 31}, {2003, 0, 31}};
  for (const auto& c : cases) EXPECT_EQ(MonthLength(c.year, c.month), c.expected);
}

TEST(CalendarHelpers, StartOfNextMonth) {
  EXPECT_EQ(StartOfNextMonth(37716), 37742);  // 5 April 2003 -> 1 May
  EXPECT_EQ(StartOfNextMonth(37742), 37773);  // 1 May -> 1 June
  EXPECT_EQ(StartOfNextMonth(37986), 37987);  // 31 December -> 1 January 2004
  // Starting from the 31st shows that the step goes to the 1st of the next month and does not skip
  // the shorter February.
  EXPECT_EQ(StartOfNextMonth(36556), 36557);  // 31 January 2000 -> 1 February
  EXPECT_EQ(StartOfNextMonth(36585), 36586);  // 29 February 2000 -> 1 March
}

// The pivot is the first year of a 100-year window. With 1923 the window runs to 2022, so "23" is
// 1923 and "22", which would fall before the pivot, becomes 2022. Longer numbers are returned as
// they are; text that is not plain digits, or is too large, gives 0.
TEST(CalendarHelpers, ExpandTwoDigitYear) {
  struct Case {
    const char* text;
    int pivot;
    int expected;
  };
  const Case cases[] = {{"22", 1923, 2022}, {"23", 1923, 1923},      {"1999", 1923, 1999}, {"99", 1950, 1999},
                        {"50", 1950, 1950}, {"49", 1950, 2049},      {"05", 2000, 2005},   {"100", 1950, 100},
                        {"0", 1950, 0},     {"", 1950, 0},           {"ab", 1950, 0},      {"-5", 1950, 0},
                        {" 5", 1950, 0},    {"99999999999", 1950, 0}};
  for (const auto& c : cases) EXPECT_EQ(ExpandTwoDigitYear(c.text, c.pivot), c.expected) << c.text;
}

// Hours do not wrap at a day: 90000 / 3600 is 25, and from 100 hours the field grows to three
// digits.
TEST(CalendarHelpers, SecondsToHMS) {
  EXPECT_EQ(SecondsToHMS(0), "00:00:00");
  EXPECT_EQ(SecondsToHMS(3661), "01:01:01");
  EXPECT_EQ(SecondsToHMS(90000), "25:00:00");
  EXPECT_EQ(SecondsToHMS(360059), "100:00:59");
}

}  // namespace
