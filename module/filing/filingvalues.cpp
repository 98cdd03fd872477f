/*
 * Formats stored amounts, texts and day counts as the strings placed in the filing document. The
 * functions keep no state, and an empty optional tells the caller to write no element, which
 * differs from a value such as "0.00". Texts go through TextValue, which cleans and trims before
 * it hands over to EscapedValue. The number writers share Magnitude and take the sign separately.
 */
#include "module/filing/filingvalues.h"

#include <cstdio>
#include <string>

#include "base/daycount.h"
#include "framework/textutil.h"
#include "framework/xml/schemapattern.h"
#include "platform/trim.h"

namespace {
namespace filing_filingvalues {

// An amount holds 10,000 units to the whole, so a penny is 100 units.
constexpr Amount kPenny = kAmountScale / 100;
constexpr unsigned char kLastControl = 31;

// Controls an XML document cannot carry: all below the blank but tab, CR, LF.
bool IsForbiddenControl(char c) {
  // The cast matters where char is signed: Windows-1252 letters above 127 would compare as
  // negative and be dropped as controls.
  return static_cast<unsigned char>(c) <= kLastControl && c != '\t' && c != '\r' && c != '\n';
}

std::uint64_t Magnitude(Amount value) {
  // Negating after the cast keeps the lowest Amount defined, since its positive counterpart does
  // not fit the signed type.
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace filing_filingvalues
}  // namespace

std::optional<std::string> AmountValue(Amount value, bool allowNegative, bool forced) {
  using namespace filing_filingvalues;
  if (value == 0 && !forced) return std::nullopt;
  // The sign is taken from the rounded value, so -40 units gives "0.00" and not "-0.00", while
  // -12,345 gives "-1.23".
  const Amount rounded = value < 0 && !allowNegative ? 0 : RoundToPenny(value);
  const std::uint64_t pence = Magnitude(rounded) / kPenny;
  std::string text = rounded < 0 ? "-" : "";
  const std::string cents = std::to_string(pence % 100);
  text += std::to_string(pence / 100) + "." + (cents.size() < 2 ? "0" + cents : cents);
  return text;
}

std::string EscapedValue(std::string_view text) {
  using namespace filing_filingvalues;
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!IsForbiddenControl(c)) kept += c;
  }
  return EscapedXmlText(kept);
}

std::optional<std::string> TextValue(std::string_view text) {
  using namespace filing_filingvalues;
  const std::string joined = RemoveLineBreaks(text);
  const std::string_view trimmed = platform::Trim(joined);
  if (trimmed.empty()) return std::nullopt;
  return EscapedValue(trimmed);
}

std::vector<std::string> SplitTextPieces(std::string_view text, int maxCount, int width) {
  // A width of zero or less must leave here, because a step of zero would never advance the loop
  // below.
  if (width <= 0 || text.size() <= static_cast<std::size_t>(width)) return {std::string(text)};
  std::vector<std::string> pieces;
  const auto step = static_cast<std::size_t>(width);
  for (std::size_t start = 0; start < text.size() && static_cast<int>(pieces.size()) < maxCount; start += step) {
    pieces.emplace_back(text.substr(start, step));
  }
  return pieces;
}

std::vector<std::string> SplitText(std::string_view text, int maxCount, char delimiter) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Allowing start to equal the size yields the empty part after a closing delimiter: "a b " split
  // at blanks gives "a", "b" and "".
  while (static_cast<int>(parts.size()) < maxCount && start <= text.size()) {
    std::size_t end = text.find(delimiter, start);
    if (end == std::string_view::npos) end = text.size();
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> DateValue(Amount dateField) {
  const Amount dayCount = dateField / kAmountScale;
  // The range check keeps the year within four digits, so the ten characters and the terminator
  // fit the buffer.
  if (dayCount <= 0 || dayCount > kLastDayCount) return std::nullopt;
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  DateOfDayCount(dayCount, year, month, day);
  char text[16];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), month, day);
  return std::string(text);
}

std::string WholeNumberValue(Amount value) {
  using namespace filing_filingvalues;
  const Amount whole = value / kAmountScale;
  return (whole < 0 ? "-" : "") + std::to_string(Magnitude(whole));
}

std::string GeneralNumberValue(Amount value) {
  using namespace filing_filingvalues;
  std::string text = WholeNumberValue(value);
  // The integer part has lost its sign here: -5,000 units would otherwise read "0.5" instead of
  // "-0.5".
  if (value < 0 && value > -kAmountScale) text = "-0";
  std::string fraction = std::to_string(Magnitude(value) % kAmountScale);
  if (fraction == "0") return text;
  // Restores leading zeros before trailing ones go: 20,500 units leaves "500", then "0500", then
  // "05", giving "2.05".
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.back() == '0') fraction.pop_back();
  return text + "." + fraction;
}
