// Display and parsing of amounts and numbers with explicit decimal and
// thousands characters, so page fields, worksheets and the expression
// evaluator (which always uses ".") format and parse alike on every machine.
//
// Amounts are signed 64-bit counts of ten-thousandths (value × 10,000) and
// are formatted from their exact digits; floating-point values are first cut
// to 15 significant digits. Shown digits round half away from zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/exception.h"

// How an amount of exactly zero is shown.
enum TZeroDisplay : std::uint8_t { zdBlank, zdZero, zdNil, zdPartial };

// Bits of the options byte of the amount formatters.
inline constexpr std::uint8_t kNegativeInBrackets = 1;   // "(" text ")"
inline constexpr std::uint8_t kNegativeDashBlank = 2;    // "- " text (bit 1 wins)
inline constexpr std::uint8_t kBlanksAroundDecimal = 4;  // "12 . 50"

// Raised by the number-format patterns.
class FISCORA_EXPORT EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The text of an amount. MinDigits: the least number of integer digits
// (1 or less means one). Decimals: above 0 that many fixed decimals, 0 none,
// below 0 up to -Decimals decimals with trailing zeros dropped. A zero
// ThousandsChar means no grouping. Zero is shown as ZeroDisplay says; the
// texts of zdZero and zdPartial use the locale's decimal separator, except
// that zdZero with MinDigits 2 or more formats the zero like any amount.
std::string FormatCurrencyText(std::int32_t minDigits, std::int32_t decimals, TZeroDisplay zeroDisplay,
                               std::int64_t amount, std::uint8_t options, char decimalChar, char thousandsChar);

// The same for a floating-point value with one minimum integer digit;
// options bits 1 and 2 only. zdPartial has no zero text of its own here: the
// zero is formatted like any value. Infinite values give "INF" or "-INF",
// not-a-number "NAN".
std::string FormatFloatText(std::int16_t decimals, TZeroDisplay zeroDisplay, std::uint8_t options, double value,
                            char decimalChar, char thousandsChar);

// General format: up to 15 significant digits, no grouping, no trailing
// zeros; scientific ("1.5E+15", "1E-5") for magnitudes of 10^15 and above or
// below 0.0001. "INF", "-INF", "NAN" for values that are not finite.
std::string FloatToStrDec(char decimalChar, double value);

// A number-format pattern applied with the given characters: "0" and "#"
// digit placeholders, "." the decimal point, "," grouping, up to three
// sections "positive;negative;zero", quoted texts and other characters
// copied. An empty pattern gives the general format. A pattern longer than
// 224 characters raises EConvertError "Format string too long".
std::string FormatFloatSep(std::string_view format, char decimalChar, char thousandsChar, double value);
std::string FormatCurrencySep(std::string_view format, char decimalChar, char thousandsChar, std::int64_t amount);

// Parses blanks, an optional sign, digits with an optional DecimalChar part
// (at least a digit or the decimal character), an optional exponent ("E" or
// "e", sign, digits; reading stops once the exponent reaches 500) and
// blanks. False, with Value untouched, when the text is not such a number or
// the value overflows. The amount form rounds to the nearest ten-thousandth,
// ties to even, computed exactly on the digits.
bool TextToFloatSep(std::string_view text, double& value, char decimalChar);
bool TextToFloatSep(std::string_view text, std::int64_t& amount, char decimalChar);

// TextToFloatSep into an amount (what the expression evaluator calls with ".").
bool TextToAmount(std::string_view text, std::int64_t& value, char decimalChar);

// The first 28 characters of Text without the locale's thousands separator,
// "+" and blanks; a leading "(" becomes "-"; a "0" goes after a leading "-"
// or in front otherwise; then a trailing ")" and a trailing locale decimal
// separator are dropped.
std::string CleanNumberText(std::string_view text);

// CleanNumberText, then parsed with the locale's decimal separator; 0 for
// empty or invalid text.
std::int64_t TextToCurrency(std::string_view text);
// The same reading; false, with Amount untouched, when the text does not
// read as an amount.
bool TryTextToCurrency(std::string_view text, std::int64_t& amount);
double TextToExtended(std::string_view text);

// The first 28 characters without "," and "+" as a decimal integer; 0 when
// invalid or out of the 32-bit range.
std::int32_t TextToInteger(std::string_view text);
