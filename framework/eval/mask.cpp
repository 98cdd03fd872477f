#include "framework/eval/mask.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/asciichar.h"
#include "base/datefmt.h"
#include "base/daycount.h"
#include "base/localefmt.h"
#include "platform/cp1252.h"

namespace {

namespace cp = platform::cp1252;

// ASCII letters, and the bytes above 127 that Windows-1252 counts as
// letters: those with a case partner, and ƒ ª µ º ß.
bool IsAlpha(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 128) return false;
  if (cp::ToUpper(c) != c || cp::ToLower(c) != c) return true;
  return byte == 0x83 || byte == 0xAA || byte == 0xB5 || byte == 0xBA || byte == 0xDF;
}

bool IsAmPmLetter(char c) { return c == 'A' || c == 'P' || c == 'a' || c == 'p'; }

// D M N Y in either case: the letters of a date mask.
bool IsDateLetter(char c) {
  const char u = AsciiUpper(c);
  return u == 'D' || u == 'M' || u == 'N' || u == 'Y';
}

char DateSeparator() { return UserLocaleFormats().dateSeparator; }

// True when the next unescaped placeholder of Mask at or after From would
// take Ch. Literals and escaped characters on the way are skipped.
bool NextPlaceholderTakes(std::string_view mask, std::size_t from, char ch, char prevCh, bool forceUpper) {
  std::size_t m = from;
  while (m < mask.size()) {
    if (mask[m] == kMaskEscape) {
      m += 2;
    } else if (IsPictureLiteral(mask[m])) {
      ++m;
    } else {
      return IsMaskCharValid(mask[m], ch, prevCh, forceUpper);
    }
  }
  return false;
}

// The empty template of the rest of the mask from M on.
void AppendTemplate(std::string& out, std::string_view mask, std::size_t m, const MaskCharMap* table, char blankChar,
                    char dateSeparator) {
  while (m < mask.size()) {
    char c = mask[m++];
    if (c == kMaskEscape) {
      if (m < mask.size()) out += mask[m++];
    } else if (IsPictureLiteral(c)) {
      out += c == '/' ? dateSeparator : c;
    } else if (IsDateLetter(c)) {
      if (table) c = (*table)[static_cast<unsigned char>(c)];
      out += cp::ToLower(c);
    } else {
      out += blankChar;
    }
  }
}

}  // namespace

bool IsPictureLiteral(char maskChar) {
  switch (maskChar) {
    case ' ':
    case '(':
    case ')':
    case ',':
    case '-':
    case '/':
    case ':':
    case '|': return true;
    default: return false;
  }
}

void ForceMaskCase(char maskChar, char& ch, char prevCh, bool forceUpper) {
  if (forceUpper) {
    ch = cp::ToUpper(ch);
    return;
  }
  switch (maskChar) {
    case '!':
    case 'A':
    case 'K':
    case 'N':
    case 'Y':
    case 'T': ch = cp::ToUpper(ch); break;
    case 'L':
    case 'l':
    case 'n':
    case 't': ch = cp::ToLower(ch); break;
    case 'x':
      if (prevCh == '\r' || prevCh == '\n' || prevCh == ' ' || prevCh == '!' || prevCh == '-' || prevCh == '.' ||
          prevCh == '?') {
        ch = cp::ToUpper(ch);
      }
      break;
    default: break;
  }
}

bool IsMaskCharValid(char maskChar, char& ch, char prevCh, bool forceUpper) {
  if (ch == '\0') return false;
  ForceMaskCase(maskChar, ch, prevCh, forceUpper);
  switch (maskChar) {
    case '9':
    case 'D':
    case 'H':
    case 'M':
    case 'S':
    case 'U':
    case 'd':
    case 'h':
    case 'm':
    case 's':
    case 'u': return IsAsciiDigit(ch);
    case '#': return IsAsciiDigit(ch) || ch == '-' || ch == '.';
    case '0': {
      const char decimal = UserLocaleFormats().decimalSeparator;
      if (ch == '.') ch = decimal;
      return IsAsciiDigit(ch) || ch == decimal;
    }
    case 'i': return IsAsciiDigit(ch) || ch == '-';
    case 'K': return IsAsciiDigit(ch) || (ch >= 'A' && ch <= 'F');
    case 'A':
    case 'a':
    case 'l': return IsAlpha(ch);
    case 'N':
    case 'n': return IsAlpha(ch) || ch == ' ' || ch == ',' || ch == '-' || ch == '.';
    case 'f': return IsAlpha(ch) || IsAsciiDigit(ch) || ch == ' ' || ch == ',';
    case 'Y':
    case 'y': return IsAsciiDigit(ch) || ch == ' ' || ch == '\\';
    case 'T':
    case 't':
      if (IsAmPmLetter(prevCh)) return ch == 'M' || ch == 'm';
      return IsAmPmLetter(ch);
    default: return true;
  }
}

std::string ApplyPictureMask(std::string_view text, std::string_view mask, const MaskCharMap* table, bool forceUpper,
                             char blankChar) {
  const char dateSeparator = DateSeparator();
  std::string out;
  out.reserve(mask.size());
  std::size_t m = 0;
  std::size_t t = 0;
  while (m < mask.size() && t < text.size()) {
    char c = mask[m];
    bool literal = IsPictureLiteral(c);
    if (c == kMaskEscape) {
      if (++m >= mask.size()) break;
      c = mask[m];
      literal = true;
    } else if (c == '/') {
      c = dateSeparator;
    }
    if (literal) {
      out += c;
      ++m;
      // A typed separator stays for the next placeholder when that takes it.
      if (text[t] == c && !NextPlaceholderTakes(mask, m, text[t], c, forceUpper)) ++t;
      continue;
    }
    // The character before this one as laid out so far.
    const char prevCh = out.empty() ? ' ' : out.back();
    char ch = text[t++];
    if (IsMaskCharValid(c, ch, prevCh, forceUpper)) {
      out += ch == ' ' ? blankChar : ch;
      ++m;
    }
  }
  if (t >= text.size()) AppendTemplate(out, mask, m, table, blankChar, dateSeparator);
  return out;
}

std::string StripPictureMask(std::string_view text, std::string_view mask, char blankChar) {
  std::string out;
  std::size_t m = 0;
  std::size_t t = 0;
  while (m < mask.size() && t < text.size()) {
    const char c = mask[m];
    if (c == kMaskEscape) {
      m += 2;
    } else if (IsPictureLiteral(c)) {
      ++m;
    } else {
      out += text[t] == blankChar ? ' ' : text[t];
      ++m;
    }
    ++t;
  }
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

namespace {

// The date formatter's picture made from a date mask, and what the mask
// says about the positions of the result.
struct DateFormatPicture {
  std::string copy;       // the mask without escapes, N and n as m
  std::string formatter;  // the copy with escaped characters quoted
  std::string original;   // the mask's character at each position of the copy
  std::vector<bool> escaped;
  int yearLetters = 0;
  std::optional<std::size_t> firstYear;  // position in the copy

  // True when the copy's position I comes from an unescaped Letter.
  bool IsLetter(std::size_t i, char letter) const {
    return i < original.size() && !escaped[i] && original[i] == letter;
  }
};

DateFormatPicture MakeDateFormatPicture(std::string_view mask) {
  DateFormatPicture p;
  for (std::size_t m = 0; m < mask.size(); ++m) {
    char c = mask[m];
    if (c == kMaskEscape) {
      if (++m >= mask.size()) break;
      c = mask[m];
      p.copy += c;
      p.original += c;
      p.escaped.push_back(true);
      // Quoted, the formatter copies the character instead of reading it as
      // an element; the quotes themselves write nothing.
      const char quote = c == '"' ? '\'' : '"';
      p.formatter += quote;
      p.formatter += c;
      p.formatter += quote;
      continue;
    }
    p.original += c;
    if (c == 'N' || c == 'n') c = 'm';
    if (c == 'Y' || c == 'y') {
      if (!p.firstYear) p.firstYear = p.copy.size();
      ++p.yearLetters;
    }
    p.copy += c;
    p.escaped.push_back(false);
    p.formatter += c;
  }
  return p;
}

}  // namespace

std::string FormatDatePicture(std::string_view mask, const MaskCharMap* table, bool forceUpper, double date) {
  const DateFormatPicture picture = MakeDateFormatPicture(mask);
  std::string result;
  if (date != 0) {
    result = FormatDateTimeLang(picture.formatter, date, 0);
    for (std::size_t i = 0; i < result.size() && i < picture.copy.size(); ++i) {
      if (picture.IsLetter(i, 'n')) result[i] = cp::ToLower(result[i]);
    }
    // A single year letter gives one digit: drop the first of the two.
    if (picture.yearLetters % 2 == 1 && picture.firstYear && *picture.firstYear < result.size()) {
      result.erase(*picture.firstYear, 1);
    }
  } else {
    const char dateSeparator = DateSeparator();
    result = picture.copy;
    for (std::size_t i = 0; i < result.size(); ++i) {
      if (picture.escaped[i]) continue;
      // The template's letters are small however the mask writes them, as
      // an empty entry field shows them.
      const char letter = cp::ToUpper(result[i]);
      if (letter == 'D' || letter == 'M' || letter == 'Y') result[i] = cp::ToLower(result[i]);
      if (result[i] == '/') {
        result[i] = dateSeparator;
      } else if (table) {
        result[i] = (*table)[static_cast<unsigned char>(result[i])];
      }
    }
  }
  for (std::size_t i = 0; i < result.size(); ++i) {
    if (forceUpper || picture.IsLetter(i, 'N')) result[i] = cp::ToUpper(result[i]);
  }
  return result;
}

namespace {

constexpr std::int64_t kNumberCap = 1'000'000'000;

// The number formed by the digits at Text[At...]; nothing when there are
// none. Digits is their count; the value stops growing at kNumberCap.
std::optional<std::int64_t> ReadDigits(std::string_view text, std::size_t at, int& digits) {
  digits = 0;
  std::int64_t value = 0;
  while (at < text.size() && IsAsciiDigit(text[at])) {
    value = std::min(value * 10 + (text[at] - '0'), kNumberCap);
    ++digits;
    ++at;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

bool SameNoCase(std::string_view a, std::string_view b) { return cp::SameText(a, b); }

// The month of a name at Text[At...]: the three characters compared with
// the start of each short month name of the user's language; 13 when none
// matches; nothing when the text ends there or still shows the template
// ("mmm" through the viewer's placeholder table, "nnn" without one).
std::optional<std::int64_t> ReadMonthName(std::string_view text, std::size_t at) {
  if (at >= text.size()) return std::nullopt;
  const std::string_view typed = text.substr(at, 3);
  if (SameNoCase(typed, "MMM") || SameNoCase(typed, "NNN")) return std::nullopt;
  for (int month = 1; month <= 12; ++month) {
    const std::string name = FormatDateTimeLang("mmm", static_cast<double>(DayCountOfDate(2000, month, 1)), 0);
    if (SameNoCase(typed, std::string_view(name).substr(0, 3))) return month;
  }
  return 13;
}

struct DateLetters {
  std::optional<std::size_t> day, month, year;  // first mask position of each
};

struct DateReading {
  std::optional<std::int64_t> day, month, year;
  int yearDigits = 0;
};

// Walks mask and text together: a literal, or an escape with the character
// it escapes, is one text position; a run of one placeholder letter reads
// its part of the date at the run's first text position, and both walks
// then skip the run.
void ReadDateParts(std::string_view text, std::string_view mask, DateLetters& letters, DateReading& reading) {
  std::size_t m = 0;
  std::size_t t = 0;
  while (m < mask.size()) {
    const char c = mask[m];
    if (c == kMaskEscape) {
      m += 2;
      ++t;
      continue;
    }
    if (IsPictureLiteral(c)) {
      ++m;
      ++t;
      continue;
    }
    const char letter = AsciiUpper(c);
    std::size_t run = 1;
    while (m + run < mask.size() && AsciiUpper(mask[m + run]) == letter) ++run;
    int digits = 0;
    switch (letter) {
      case 'D':
        if (!letters.day) letters.day = m;
        if (auto v = ReadDigits(text, t, digits)) reading.day = v;
        break;
      case 'M':
        if (!letters.month) letters.month = m;
        if (auto v = ReadDigits(text, t, digits)) reading.month = v;
        break;
      case 'N':
        if (!letters.month) letters.month = m;
        if (auto v = ReadMonthName(text, t)) reading.month = v;
        break;
      case 'Y':
        if (!letters.year) letters.year = m;
        if (auto v = ReadDigits(text, t, digits)) {
          reading.year = v;
          reading.yearDigits = digits;
        }
        break;
      default: break;
    }
    m += run;
    t += run;
  }
}

// The year as read, made a full year: three digits count from 1000 or 2000,
// below 100 in the century that starts at Epoch's century.
std::int64_t FullYear(std::int64_t year, int digits, int epoch) {
  if (digits == 3) return year > 499 ? year + 1000 : year + 2000;
  if (year < 100) {
    std::int64_t century = epoch / 100;
    if (year < epoch % 100) ++century;
    return century * 100 + year;
  }
  return year;
}

}  // namespace

int ParseDatePicture(std::string_view text, std::string_view mask, int epoch, double& date, int& errorPos) {
  date = 0;
  errorPos = -1;
  DateLetters letters;
  DateReading reading;
  ReadDateParts(text, mask, letters, reading);
  if (!letters.day && !letters.month && !letters.year) return kDatePictureNoDate;

  const bool dayGiven = reading.day && *reading.day >= 1;
  const bool monthGiven = reading.month && *reading.month >= 1;
  if (!reading.year && !dayGiven && !monthGiven) return 0;

  std::int64_t day = reading.day.value_or(1);
  const std::int64_t month = reading.month.value_or(1);

  // Each fault with the mask position of its letter; the first one wins.
  struct Fault {
    int code;
    std::size_t position;
  };
  std::optional<Fault> fault;
  auto note = [&fault](int code, std::size_t position) {
    if (!fault || position < fault->position) fault = Fault{code, position};
  };

  std::int64_t year = 0;
  if (!reading.year) {
    if (letters.year) {
      note(kDatePictureBadYear, *letters.year);
    } else {
      year = epoch;
    }
  } else {
    year = FullYear(*reading.year, reading.yearDigits, epoch);
    if (year >= 100 && (year < 1801 || year > 2099)) note(kDatePictureBadYear, *letters.year);
  }
  if (month < 1 || month > 12) note(kDatePictureBadMonth, *letters.month);
  if (!letters.day) {
    day = 1;
  } else {
    const std::int32_t length = MonthLength(static_cast<std::int32_t>(std::clamp<std::int64_t>(year, 1, 9999)),
                                            static_cast<std::int32_t>(month));
    if (day < 1 || day > length) note(kDatePictureBadDay, *letters.day);
  }
  if (fault) {
    errorPos = static_cast<int>(fault->position);
    return fault->code;
  }
  if (year >= 1 && year <= 9999) {
    date = static_cast<double>(DayCountOfDate(year, static_cast<int>(month), static_cast<int>(day)));
  }
  return 0;
}
