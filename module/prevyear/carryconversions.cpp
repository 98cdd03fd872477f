#include "module/prevyear/carryconversions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/daycount.h"
#include "module/calc/textchecks.h"
#include "platform/trim.h"

namespace {

constexpr std::size_t kDateLength = 10;
constexpr std::size_t kAddressFields = 4;
constexpr char kBlankOldDate[] = "  /  /    ";
constexpr std::string_view kNINumberSeparators = "/\\-";

// Halves go to the even neighbour under the default rounding mode.
Amount RoundToAmount(double value) { return static_cast<Amount>(std::nearbyint(value)); }

bool ReadDigits(std::string_view text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

Amount CarriedAmount(double pounds) { return RoundToAmount(pounds * kAmountScale); }

std::optional<std::int64_t> OldDateDayCount(std::string_view text) {
  text = platform::Trim(text);
  int day = 0, month = 0, year = 0;
  if (text.size() != kDateLength || !ReadDigits(text, 0, 2, day) || !ReadDigits(text, 3, 2, month) ||
      !ReadDigits(text, 6, 4, year)) {
    return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return DayCountOfDate(year, month, day);
}

std::int64_t CarriedDate(std::string_view text) { return OldDateDayCount(text).value_or(0); }

std::optional<std::int64_t> DateOneYearOn(std::string_view text) {
  const std::int64_t dayCount = CarriedDate(text);
  if (dayCount <= 0) return std::nullopt;
  std::int64_t year = 0;
  int month = 0, day = 0;
  DateOfDayCount(dayCount, year, month, day);
  ++year;
  if (day > DaysInMonth(year, month)) day = DaysInMonth(year, month);
  return DayCountOfDate(year, month, day);
}

bool IsBlankOldDate(std::string_view text) { return text == kBlankOldDate; }

std::vector<std::string> AddressFields(const TStringList& lines) {
  std::vector<std::string> fields;
  for (int i = 0; i < lines.Count() && fields.size() < kAddressFields; ++i) {
    fields.emplace_back(platform::Trim(lines.Strings(i)));
  }
  const int fifth = static_cast<int>(kAddressFields);
  if (lines.Count() > fifth && !lines.Strings(fifth).empty()) {
    fields.back() += ' ' + lines.Strings(fifth);
  }
  return fields;
}

std::string CarriedNINumber(std::string_view text) {
  std::string number(text);
  if (IsValidNINumber(number)) return number;
  std::erase_if(number, [](char c) { return kNINumberSeparators.find(c) != std::string_view::npos; });
  return number;
}

std::optional<Amount> PropertyLossBroughtForward(const TProperty& p) {
  if (p.Value3 != 0 || p.Value41 != 0) return std::nullopt;
  const auto scaled = [](double pounds) { return pounds * kAmountScale; };
  Amount a = RoundToAmount(scaled(p.Value6 - p.Value19 + (p.Value13 + p.Value14)));
  a = RoundToAmount(a - scaled(p.Value15));
  a = RoundToAmount(a + scaled(p.Value21 + p.Value23 + p.Value40));
  a = RoundToAmount(a - scaled(p.Value39));
  a = RoundToAmount(a + scaled(p.Value30 + p.Value31) - scaled(p.Value32 + p.Value33 + p.Value34 + p.Value18));
  Amount b = 0;
  if (a < 0) {
    b = -a;
    a = 0;
  }
  const Amount w = RoundToAmount(scaled(p.LossBroughtForward));
  Amount loss = 0;
  if (a >= w) loss = 0;
  else if (a == 0 && b > 0) loss = w + b;
  else loss = w - a;
  if (loss <= 0) return std::nullopt;
  return loss;
}
