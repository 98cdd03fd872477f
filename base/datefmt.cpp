/*
 * Lays out a day count as text by walking a format string from left to right, and adds small
 * helpers for months, years and seconds. FormatDateTimeLang decodes the value once, chooses the
 * name table and the locale settings, and lends all three to a DateWriter. Append handles one
 * element per turn and calls itself for the locale's own formats. Nested calls add to the same
 * output, but each keeps its own 12-hour state and last letter.
 */
#include "base/datefmt.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "base/asciichar.h"
#include "base/daycount.h"
#include "base/language.h"
#include "base/localefmt.h"

namespace {

// The parts of a date and time; all zero for a value that is not a date.
using DateParts = DayCountParts;

// The result of DecodeDayCount can be ignored because it leaves the parts untouched on failure, so
// their zero defaults remain. Month 0 and weekday 0 then give empty names.
DateParts DecodeDateTime(double dateTime) {
  DateParts parts;
  DecodeDayCount(dateTime, parts);
  return parts;
}

// ---- Names (Windows-1252) ----

struct DateNames {
  std::array<const char*, 12> shortMonths;
  std::array<const char*, 12> longMonths;
  std::array<const char*, 7> shortDays;  // Sunday first
  std::array<const char*, 7> longDays;
};

const DateNames kEnglishNames = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
};

// The December names are split after \xE9 because a hex escape takes in every hex digit that
// follows, and the "c" is one.
const DateNames kFrenchNames = {
    {"jan", "f\xE9v", "mars", "avril", "mai", "juin", "juil", "ao\xFBt", "sept", "oct", "nov",
     "d\xE9"
     "c"},
    {"janvier", "f\xE9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\xFBt", "septembre", "octobre", "novembre",
     "d\xE9"
     "cembre"},
    {"dim", "lun", "mar", "mer", "jeu", "ven", "sam"},
    {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
};

constexpr std::size_t kMaxResult = 256;
// The caller's format runs at level 0 and a locale format inside it at level 1; anything nested
// deeper writes nothing. This also ends the recursion when a locale format refers to itself.
constexpr int kMaxNesting = 2;

// The prefix must be given in upper case, since only the text is converted. The position must not
// lie past the end of the text, or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiUpper(text[at + i]) != prefix[i]) return false;
  }
  return true;
}

class DateWriter {
 public:
  DateWriter(const DateParts& parts, const DateNames& names, const LocaleFormats& locale)
      : p_(parts), names_(names), locale_(locale) {}

  void Append(std::string_view format, int level);
  const std::string& Result() const { return out_; }

 private:
  void Put(std::string_view text) {
    // Every addition to the output passes through here, so its size never exceeds the limit and
    // the subtraction cannot wrap. Text that does not fit is cut.
    std::size_t room = kMaxResult - out_.size();
    out_.append(text.substr(0, room));
  }
  void PutChar(char c) { Put(std::string_view(&c, 1)); }
  // At least `digits` digits, with leading zeros.
  void PutNumber(int value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*d", digits, value);
    Put(buffer);
  }
  const char* MonthName(bool longForm) const {
    // Month 0 marks a value that could not be decoded; without this test the index below would be
    // -1. DayName guards its weekday in the same way.
    if (p_.month < 1) return "";
    return (longForm ? names_.longMonths : names_.shortMonths)[static_cast<std::size_t>(p_.month - 1)];
  }
  const char* DayName(bool longForm) const {
    if (p_.dayOfWeek < 1) return "";
    return (longForm ? names_.longDays : names_.shortDays)[static_cast<std::size_t>(p_.dayOfWeek - 1)];
  }
  bool TwelveHourClockFollows(std::string_view format, std::size_t from) const;
  bool PutAmPmElement(std::string_view format, std::size_t& i);

  const DateParts& p_;
  const DateNames& names_;
  const LocaleFormats& locale_;
  std::string out_;
};

// True when the next "a" element after an hour (before any further "h")
// is am/pm, a/p or ampm.
bool DateWriter::TwelveHourClockFollows(std::string_view format, std::size_t from) const {
  bool quoted = false;
  for (std::size_t i = from; i < format.size(); ++i) {
    char c = format[i];
    if (c == '"' || c == '\'') {
      quoted = !quoted;
    } else if (!quoted && (c == 'a' || c == 'A')) {
      return StartsWithNoCase(format, i, "AM/PM") || StartsWithNoCase(format, i, "A/P") ||
             StartsWithNoCase(format, i, "AMPM");
    } else if (!quoted && (c == 'h' || c == 'H')) {
      return false;
    }
  }
  return false;
}

// The element at format[i - 1], an "a": am/pm, a/p, ampm, aaaa, aaa or a
// plain letter. Leaves i after the element; true for a 12-hour clock element.
bool DateWriter::PutAmPmElement(std::string_view format, std::size_t& i) {
  // Append has already stepped past the "a", so the element starts one back and each branch adds
  // its length less one. "AAAA" has to be tested before "AAA", which would match it too.
  std::size_t at = i - 1;
  bool pm = p_.hour >= 12;
  if (StartsWithNoCase(format, at, "AM/PM")) {
    // For "am/pm" at hour 15 this skips three characters and copies "pm"; at hour 9 it copies
    // "am".
    Put(format.substr(pm ? at + 3 : at, 2));  // in the letter case written
    i += 4;
    return true;
  } else if (StartsWithNoCase(format, at, "A/P")) {
    Put(format.substr(pm ? at + 2 : at, 1));
    i += 2;
    return true;
  } else if (StartsWithNoCase(format, at, "AMPM")) {
    Put(pm ? locale_.timePMString : locale_.timeAMString);
    i += 3;
    return true;
  } else if (StartsWithNoCase(format, at, "AAAA")) {
    Put(DayName(true));
    i += 3;
  } else if (StartsWithNoCase(format, at, "AAA")) {
    Put(DayName(false));
    i += 2;
  } else {
    PutChar(format[at]);
  }
  return false;
}

void DateWriter::Append(std::string_view format, int level) {
  if (level >= kMaxNesting) return;
  char lastToken = ' ';
  // Once set, this holds for the rest of this call, so later hours also use the 12-hour clock.
  bool twelveHour = false;
  std::size_t i = 0;
  while (i < format.size()) {
    const char starter = format[i++];
    // The length of the run of the same character that starts here.
    auto runLength = [&]() {
      std::size_t start = i;
      while (i < format.size() && format[i] == starter) ++i;
      return static_cast<int>(i - start) + 1;
    };
    char token = AsciiUpper(starter);
    if (token >= 'A' && token <= 'Z') {
      // Only letters change lastToken, so separators and quoted text may stand between the hour
      // and the minutes. In "hh:mm mm" the first "mm" is minutes and becomes N, so the second is
      // the month again.
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
    }
    switch (token) {
      case 'Y': {
        int count = runLength();
        if (count <= 2) {
          PutNumber(p_.year % 100, 2);
        } else {
          PutNumber(p_.year, 4);
        }
        break;
      }
      case 'G':
        runLength();
        Put(locale_.eraName);
        break;
      case 'E': {
        int count = runLength();
        // Without an era name the element is consumed but writes nothing.
        if (!locale_.eraName.empty()) {
          if (count >= 2) {
            PutNumber(p_.year % 100, 2);
          } else {
            PutNumber(p_.year, 1);
          }
        }
        break;
      }
      case 'M': {
        int count = runLength();
        if (count <= 2) {
          PutNumber(p_.month, count);
        } else {
          Put(MonthName(count > 3));
        }
        break;
      }
      case 'D': {
        int count = runLength();
        if (count <= 2) {
          PutNumber(p_.day, count);
        } else if (count <= 4) {
          Put(DayName(count == 4));
        } else {
          // Five letters take the short date format, six or more the long one.
          Append(count == 5 ? locale_.shortDateFormat : locale_.longDateFormat, level + 1);
        }
        break;
      }
      case 'H': {
        int count = runLength();
        // Covers a marker after the hour; one before it, as in "am/pm h", has already set the flag
        // through PutAmPmElement. Hour 0 then shows as 12, 12 stays, and 15 becomes 3.
        if (TwelveHourClockFollows(format, i)) twelveHour = true;
        int hour = p_.hour;
        if (twelveHour) {
          if (hour == 0) {
            hour = 12;
          } else if (hour > 12) {
            hour -= 12;
          }
        }
        PutNumber(hour, count > 2 ? 2 : count);
        break;
      }
      case 'N': {
        int count = runLength();
        PutNumber(p_.minute, count > 2 ? 2 : count);
        break;
      }
      case 'S': {
        int count = runLength();
        PutNumber(p_.second, count > 2 ? 2 : count);
        break;
      }
      case 'Z': {
        int count = runLength();
        PutNumber(p_.millisecond, count > 3 ? 3 : count);
        break;
      }
      case 'T': {
        int count = runLength();
        Append(count == 1 ? locale_.shortTimeFormat : locale_.longTimeFormat, level + 1);
        break;
      }
      case 'A':
        if (PutAmPmElement(format, i)) twelveHour = true;
        break;
      case 'C':
        runLength();
        Append(locale_.shortDateFormat, level + 1);
        // At midnight only the date is shown. Milliseconds are not tested, so a time below one
        // second is left out too.
        if (p_.hour != 0 || p_.minute != 0 || p_.second != 0) {
          PutChar(' ');
          Append(locale_.longTimeFormat, level + 1);
        }
        break;
      case '/':
        // A zero separator means the locale has none, and nothing is written.
        if (locale_.dateSeparator != '\0') PutChar(locale_.dateSeparator);
        break;
      case ':':
        if (locale_.timeSeparator != '\0') PutChar(locale_.timeSeparator);
        break;
      case '"':
      case '\'': {
        // Only the same kind of quote closes the text, so the other kind can stand inside it.
        // Without a closing quote the rest of the format is copied.
        std::size_t close = format.find(starter, i);
        if (close == std::string_view::npos) close = format.size();
        Put(format.substr(i, close - i));
        i = close < format.size() ? close + 1 : close;
        break;
      }
      default: PutChar(starter); break;
    }
  }
}

}  // namespace

std::string FormatDateTimeLang(std::string_view format, double dateTime, std::uint16_t languageId) {
  // A language other than 0 overrides the user's locale for the names alone; formats, separators
  // and AM/PM texts still come from the locale.
  bool french = languageId != 0 ? SameLanguageID(languageId, kLocaleFrenchCanada) : UserLocaleIsFrench();
  const LocaleFormats locale = UserLocaleFormats();
  const DateParts parts = DecodeDateTime(dateTime);
  // The writer keeps references, so parts and locale must outlive it.
  DateWriter writer(parts, french ? kFrenchNames : kEnglishNames, locale);
  writer.Append(format.empty() ? std::string_view("C") : format, 0);
  return writer.Result();
}

std::int32_t MonthLength(std::int32_t year, std::int32_t month) {
  static constexpr std::array<std::int32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps the table index below within 0 to 11.
  if (month < 1 || month > 12) return 31;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[static_cast<std::size_t>(month - 1)];
}

// December rolls over into January of the next year: day 1 (31 December 1899) gives day 2 (1
// January 1900).
std::int32_t StartOfNextMonth(std::int32_t date) {
  std::int64_t year = 0;
  int month = 0, day = 0;
  DateOfDayCount(date, year, month, day);
  ++month;
  if (month > 12) {
    month = 1;
    ++year;
  }
  return static_cast<std::int32_t>(DayCountOfDate(year, month, 1));
}

std::int32_t ExpandTwoDigitYear(std::string_view text, std::int32_t pivot) {
  if (text.empty()) return 0;
  std::int64_t year = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    year = year * 10 + (c - '0');
    // Tested after each digit, so a long run of digits cannot overflow the 64-bit sum.
    if (year > INT32_MAX) return 0;
  }
  if (year <= 0) return 0;
  if (year >= 100) return static_cast<std::int32_t>(year);
  // Rounds the pivot down to a multiple of 100; the double remainder keeps this right for a
  // negative pivot. With pivot 1950 the century is 1900, so 50 gives 1950, while 49 gives 1949,
  // which is below the pivot and becomes 2049.
  std::int64_t century = pivot - ((pivot % 100) + 100) % 100;
  std::int64_t result = century + year;
  if (result < pivot) result += 100;
  return static_cast<std::int32_t>(result);
}

// Hours are not reduced to a day: 90000 seconds give "25:00:00".
std::string SecondsToHMS(std::int32_t seconds) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%2.2d:%2.2d:%2.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
  return buffer;
}
