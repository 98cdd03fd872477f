/*
 * Holds digit, check-digit and year arithmetic that depends on its arguments alone, with no state
 * between calls.
 */
#include "app/viewer/frames/checkdigit.h"

#include <charconv>

bool IsAllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int CheckDigit(std::string_view text) {
  int sum = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    // A doubled 8 gives 16 and adds 1 + 6 = 7.
    const int product = (text[i] - '0') * (i % 2 == 0 ? 1 : 2);
    sum += product % 10 + product / 10;
  }
  return (10 - sum % 10) % 10;
}

bool IsNineDigitNumber(std::string_view text) {
  // The order matters: text[8] is read after the length is known, and CheckDigit sees nothing but
  // digits.
  return text.size() == 9 && IsAllDigits(text) && CheckDigit(text) == text[8] - '0';
}

int32_t EpochRule(int32_t epoch) { return epoch >= 100 ? epoch : epoch + 1900; }

int32_t YearRule(std::string_view text, int32_t epoch) {
  int32_t year = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  if (error != std::errc() || stop != end || year <= 0) return 0;
  if (year >= 100) return year;
  // With an epoch of 1950, 49 becomes 2049 and 50 becomes 1950.
  const int32_t century = epoch / 100 + (year < epoch % 100 ? 1 : 0);
  return year + 100 * century;
}
