// Lengths in tenths of a millimetre shown and read in the user's unit:
// centimetres with the metric system, inches otherwise.
#pragma once

#include <cstdint>
#include <string>

struct MeasureUnit {
  const char* name;   // the inch sign, "cm" or "mm"
  int tenthsPerUnit;  // tenths of a millimetre per unit
  int decimals;       // decimals shown
};

// Page units, margins and design units are all tenths of a millimetre.
inline constexpr std::int32_t kTenthsOfMillimetrePerInch = 254;
// Font sizes are points, 72 to the inch.
inline constexpr std::int32_t kPointsPerInch = 72;

inline constexpr MeasureUnit kMeasureUnits[3] = {{"\"", kTenthsOfMillimetrePerInch, 2}, {"cm", 100, 2}, {"mm", 10, 1}};

// Sets the metric flag from the user's locale: metric unless the locale
// measures in inches (a US one). Runs on the flag's first use; call it to
// read the locale again.
void DetectMeasureSystem();
bool MeasureIsMetric();

// The length in the user's unit, with the locale's decimal separator:
// 635 in inches gives 2.5", 250 metric 2.5 cm, 1000 10 cm, 0 0 cm.
std::string FormatMeasure(std::int32_t length);
std::string FormatMeasure(std::int32_t length, bool metric, char decimalSeparator);

// Reads a number with an optional unit (the inch sign, "cm" or "mm" in any
// case; none means the user's unit) into tenths of a millimetre, truncated.
// ok is false, and the result 0, for an unknown unit or a value out of
// range; a text without a valid number reads as 0 with ok false.
std::int32_t ParseMeasure(const std::string& text, bool& ok);
std::int32_t ParseMeasure(const std::string& text, bool& ok, bool metric, char decimalSeparator);
