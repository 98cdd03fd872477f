// Text forms of the typed values that settings files keep as text: integers
// (decimal, or hexadecimal after "0x"), floating-point numbers, currency
// numbers, dates and times.
//
// The separators and patterns come from one small format-settings record so
// that the locale-aware formatting unit can take over later; until then the
// record holds fixed values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TIniFormatSettings {
  char DecimalSeparator = '.';
  // Patterns of d/dd, m/mm, yyyy and of h/hh, n/nn, s/ss; any other
  // character stands for itself (the separator).
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
};

// The settings every settings file starts with.
const TIniFormatSettings& DefaultIniFormatSettings();

namespace inivalues {

// Optional sign and decimal digits, nothing else; nullopt when not a number
// or out of range.
std::optional<std::int32_t> ParseDecimal32(std::string_view text);
std::optional<std::int64_t> ParseDecimal64(std::string_view text);
// As ParseDecimal, but a text of more than 2 characters beginning "0x" or
// "0X" is read as hexadecimal (bits above the width are refused; the top bit
// gives a negative number).
std::optional<std::int32_t> ParseInteger32(std::string_view text);
std::optional<std::int64_t> ParseInteger64(std::string_view text);

// Up to 15 significant digits, no trailing zeros; scientific form
// ("1.5E20", "1E-5") for magnitudes of 10^15 and above or below 0.0001;
// "INF", "-INF" and "NAN" for values that are not finite.
std::string FloatToText(double value, const TIniFormatSettings& format);
// Blanks around the number are allowed; nullopt when not a finite number.
std::optional<double> TextToFloat(std::string_view text, const TIniFormatSettings& format);

// A currency number is value × 10,000. Its text has up to four decimals
// without trailing zeros; reading rounds further decimals half away from zero.
std::string CurrencyToText(std::int64_t value, const TIniFormatSettings& format);
std::optional<std::int64_t> TextToCurrency(std::string_view text, const TIniFormatSettings& format);

// Dates are day counts from 30 December 1899 with the time of day as the
// fraction. The date-and-time text leaves out a time of exactly midnight.
std::string DateToText(double date, const TIniFormatSettings& format);
std::string TimeToText(double time, const TIniFormatSettings& format);
std::string DateTimeToText(double dateTime, const TIniFormatSettings& format);
std::optional<double> TextToDate(std::string_view text, const TIniFormatSettings& format);
std::optional<double> TextToTime(std::string_view text, const TIniFormatSettings& format);
// A date, optionally followed by blanks and a time.
std::optional<double> TextToDateTime(std::string_view text, const TIniFormatSettings& format);

// Two upper-case hexadecimal digits a byte.
std::string BytesToHex(std::string_view bytes);
// One byte for each whole pair of digits (either case); decoding stops at
// the first pair that is not hexadecimal and the bytes after it are zero.
std::string HexToBytes(std::string_view text);

}  // namespace inivalues
