/*
 * Builds float patterns for schedule and listing amounts and applies them. Each Format function
 * asks its Pattern function for the text, then formats with a fixed decimal point; schedule values
 * also have their blanks collapsed. The sign of the decimals chooses the fill and its absolute
 * value the number of places.
 */
#include "app/print/schedule/rsinumberformat.h"

#include <cstdlib>

#include "base/numfmt.h"
#include "base/strutil.h"

namespace {

constexpr char kDecimalPoint = '.';
constexpr char kNoGrouping = ',';  // the patterns group by blanks, never by ","
// The inner quotes make the marker literal text; a bare "#" would be a digit placeholder.
constexpr const char* kScheduleNegative = "\"#\"";
constexpr const char* kListingNegative = "\"**\"";
constexpr const char* kListingZero = "\"NA\"";
constexpr const char* kGroupedDigits = "# ### ### ### ##0";
constexpr const char* kPlainDigits = "#0";

// "." and the decimal places, or nothing without decimals.
std::string DecimalPart(int places, char fill) {
  if (places == 0) return {};
  return kDecimalPoint + std::string(static_cast<std::size_t>(places), fill);
}

// "0" keeps trailing zeros and "#" drops them: 3.1 with 2 decimals prints as 3.10, with -2 as 3.1.
char FillChar(std::int16_t decimals, bool hashFill) { return decimals < 0 || hashFill ? '#' : '0'; }

}  // namespace

std::string ScheduleNumberPattern(std::int16_t decimals, bool plainNumber, bool hashFill) {
  const std::string number =
      (plainNumber ? kPlainDigits : kGroupedDigits) + DecimalPart(std::abs(decimals), FillChar(decimals, hashFill));
  // The plain form keeps a blank between the marker and the digits.
  const std::string negative = std::string(kScheduleNegative) + (plainNumber ? " " : "") + number;
  return number + ";" + negative;
}

std::string FormatScheduleNumber(double value, std::int16_t decimals, bool plainNumber, bool hashFill) {
  // The grouping blanks stay where a number has no digits, so -42 needs collapsing to become "#
  // 42".
  return CollapseSeparators(
      FormatFloatSep(ScheduleNumberPattern(decimals, plainNumber, hashFill), kDecimalPoint, kNoGrouping, value));
}

std::string ListingNumberPattern(std::int16_t decimals, bool hashFill, bool notApplicable) {
  const int places = std::abs(decimals);
  std::string positive;
  std::string negative;
  if (places == 0) {
    positive = "0";
    negative = std::string(kListingNegative) + "#";
  } else {
    const std::string number = "#" + DecimalPart(places, FillChar(decimals, hashFill));
    positive = number;
    negative = kListingNegative + number;
  }
  std::string pattern = positive + ";" + negative;
  // A third section applies to zero; without it zero is printed by the positive section.
  if (notApplicable) pattern += std::string(";") + kListingZero;
  return pattern;
}

std::string FormatListingNumber(double value, std::int16_t decimals, bool hashFill, bool notApplicable) {
  return FormatFloatSep(ListingNumberPattern(decimals, hashFill, notApplicable), kDecimalPoint, kNoGrouping, value);
}
