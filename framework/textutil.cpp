/*
 * Stateless text helpers that build a new string or number from their arguments. The character
 * filters share RemoveChars, and the mask functions and the text counter work digit by digit in
 * place, so the other characters keep their positions. Only the search in a packed list folds
 * accents and case; the rest compares plain bytes.
 */
#include "framework/textutil.h"

#include <limits>
#include <string>

#include "base/asciichar.h"
#include "platform/cp1252.h"

namespace {

std::string RemoveChars(std::string_view text, std::string_view unwanted) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (unwanted.find(c) == std::string_view::npos) result += c;
  }
  return result;
}

// Strips control characters as well as blanks. The cast matters where char is signed: accented
// Windows-1252 bytes would be negative there and be stripped too.
void TrimRightBlanks(std::string& text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
}

}  // namespace

std::string MakeOneLine(std::string_view text, int maxLength) {
  std::string result;
  size_t next = 0;
  while (next < text.size() && (maxLength < 0 || result.size() < static_cast<size_t>(maxLength))) {
    const char c = text[next++];
    if (c == '\r' || c == '\n') {
      // For CR LF the first character adds the blank and the second finds it already there, so
      // "a\r\nb" gives "a b".
      if (!result.empty() && result.back() != ' ') result += ' ';
    } else {
      result += c;
    }
  }
  // The dots come on top of the limit, so the result can be three characters longer than
  // maxLength.
  if (next < text.size()) result += "...";
  return result;
}

std::string RemoveLineBreaks(std::string_view text) { return RemoveChars(text, "\r\n"); }

std::string StripBlanksAndHyphens(std::string_view text) { return RemoveChars(text, "\r -"); }

std::string StripPathChars(std::string_view text) { return RemoveChars(text, "./:<>\\"); }

std::string FormatPersonName(std::string_view lastName, std::string_view firstName, std::string_view initial,
                             std::string_view defaultName) {
  if (lastName.empty() && firstName.empty()) return std::string(defaultName);
  std::string result(lastName);
  if (!lastName.empty() && !firstName.empty()) result += ", ";
  result += firstName;
  // Added even when the initial is empty; the trimming below removes it again.
  result += ' ';
  result += initial;
  TrimRightBlanks(result);
  return result;
}

std::int64_t ReadMaskDigits(std::string_view mask, std::string_view text) {
  const size_t length = std::min(mask.size(), text.size());
  std::int64_t number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (mask[i] != '#') continue;
    if (!IsAsciiDigit(text[i])) return 0;
    const int digit = text[i] - '0';
    // Tests before multiplying, since signed overflow is undefined: number * 10 + digit fits
    // exactly when number is not above this quotient.
    if (number > (std::numeric_limits<std::int64_t>::max() - digit) / 10) return 0;
    number = number * 10 + digit;
  }
  return number;
}

// With the mask "##-##", 12345 gives "23-45" and 7 gives "00-07".
std::string FillMaskDigits(std::string_view mask, std::int64_t number) {
  std::string result(mask);
  // The magnitude as unsigned, so the smallest 64-bit number has one too.
  std::uint64_t rest = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  // The decrement sits in the condition so that index 0 is still visited and the unsigned index is
  // not used after it wraps.
  for (size_t i = result.size(); i-- > 0;) {
    if (result[i] != '#') continue;
    result[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return result;
}

std::string IncrementTextNumber(std::string_view text) {
  // Adding 1 to the number of the digit positions is a decimal carry from the
  // rightmost digit; a carry out of the leftmost digit is dropped (9 gives 0).
  std::string result(text);
  // Other characters are stepped over and the carry passes across them: "1-9" becomes "2-0".
  for (size_t i = result.size(); i-- > 0;) {
    if (!IsAsciiDigit(result[i])) continue;
    if (result[i] != '9') {
      ++result[i];
      return result;
    }
    result[i] = '0';
  }
  return result;
}

int FindPackedTextExact(std::string_view list, std::string_view text) {
  if (list.empty() || text.empty()) return -1;
  const std::string wanted = platform::cp1252::FoldAccentsUpper(text);
  size_t position = 0;
  while (position + 1 < list.size()) {
    const auto code = static_cast<unsigned char>(list[position]);
    const size_t captionStart = position + 1;
    // The search starts behind the code byte, so a code of zero is not taken for the end of a
    // caption.
    const size_t captionEnd = list.find('\0', captionStart);
    // An unterminated caption ends the search just as the empty one does, and is not compared.
    if (captionEnd == std::string_view::npos || captionEnd == captionStart) break;
    const std::string_view caption = list.substr(captionStart, captionEnd - captionStart);
    if (platform::cp1252::SameText(platform::cp1252::FoldAccentsUpper(caption), wanted)) return code;
    position = captionEnd + 1;
  }
  return -1;
}
