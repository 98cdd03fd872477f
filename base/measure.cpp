/*
 * Turns lengths in tenths of a millimetre into text in the user's unit and back. The short
 * FormatMeasure and ParseMeasure fetch the metric flag and the locale's decimal separator, then
 * call the overloads that do the work. Both directions share kMeasureUnits, whose tenthsPerUnit
 * divides on the way out and multiplies on the way in. The metric flag is shared state, replaced
 * by each DetectMeasureSystem call.
 */
#include "base/measure.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/localefmt.h"
#include "base/userlocale.h"
#include "platform/cp1252.h"

namespace {

bool metricFlag = true;

// The flag is read from the user's locale on its first use, not as the
// program starts: most programs that carry this code never format a measure.
bool MetricFlag() {
  // The initialiser runs once; later calls only read metricFlag. DetectMeasureSystem must not call
  // MetricFlag, which would re-enter the initialiser.
  [[maybe_unused]] static const bool detected = [] {
    DetectMeasureSystem();
    return true;
  }();
  return metricFlag;
}

// Relies on the table's order, inch at 0 and centimetre at 1.
const MeasureUnit& UserUnit(bool metric) { return kMeasureUnits[metric ? 1 : 0]; }

bool IsSpace(char c) { return c == ' '; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The number of a run of digits and decimal separators; nothing when the
// run is empty or not one valid number.
bool ParseDecimalRun(const std::string& run, bool negative, char decimalSeparator, double& value) {
  if (run.empty()) return false;
  std::string plain;
  int separators = 0;
  int digits = 0;
  for (char c : run) {
    if (c == decimalSeparator) {
      ++separators;
      plain.push_back('.');
    } else {
      ++digits;
      plain.push_back(c);
    }
  }
  // A lone separator is refused, while ".5" and "5." pass.
  if (separators > 1 || digits == 0) return false;
  value = std::strtod(plain.c_str(), nullptr);
  if (negative) value = -value;
  return true;
}

}  // namespace

void DetectMeasureSystem() { metricFlag = !LocaleInfoFor(UserMeasurementLocaleName()).usMeasure; }

bool MeasureIsMetric() { return MetricFlag(); }

std::string FormatMeasure(std::int32_t length) {
  return FormatMeasure(length, MetricFlag(), UserLocaleFormats().decimalSeparator);
}

std::string FormatMeasure(std::int32_t length, bool metric, char decimalSeparator) {
  const MeasureUnit& unit = UserUnit(metric);
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*f", unit.decimals, static_cast<double>(length) / unit.tenthsPerUnit);
  std::string text = buffer;
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  // Stripping zeros stops at the separator, which is there because each unit shows at least one
  // decimal: "10.00" becomes "10." and then "10".
  if (!text.empty() && text.back() == decimalSeparator) text.pop_back();
  if (IsAsciiLetter(unit.name[0])) text += ' ';
  return text + unit.name;
}

std::int32_t ParseMeasure(const std::string& text, bool& ok) {
  return ParseMeasure(text, ok, MetricFlag(), UserLocaleFormats().decimalSeparator);
}

std::int32_t ParseMeasure(const std::string& text, bool& ok, bool metric, char decimalSeparator) {
  ok = true;
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;

  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::string run;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == decimalSeparator)) {
    run.push_back(text[at++]);
  }
  double number = 0;
  if (!ParseDecimalRun(run, negative, decimalSeparator, number)) {
    number = 0;
    ok = false;
  }

  while (at < text.size() && IsSpace(text[at])) ++at;
  std::string unitName;
  while (at < text.size() && !IsSpace(text[at])) unitName.push_back(text[at++]);

  int factor = UserUnit(metric).tenthsPerUnit;
  if (!unitName.empty()) {
    factor = 0;
    for (const MeasureUnit& unit : kMeasureUnits) {
      if (platform::cp1252::SameText(unitName, unit.name)) factor = unit.tenthsPerUnit;
    }
    if (factor == 0) {
      ok = false;
      return 0;
    }
  }
  // Fractions of a tenth are cut toward zero: 1.25 inches is 317.5 and gives 317.
  const double result = std::trunc(number * factor);
  // Compared as a double, because converting an out-of-range value to an integer is undefined. A
  // run of digits too long for a double gives infinity and ends here too.
  if (!(result >= std::numeric_limits<std::int32_t>::min() && result <= std::numeric_limits<std::int32_t>::max())) {
    ok = false;
    return 0;
  }
  return static_cast<std::int32_t>(result);
}
