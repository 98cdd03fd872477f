// Hexadecimal digits: the value of one digit or of a byte's two, and the
// digits to write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
inline constexpr char kLowerHexDigits[] = "0123456789abcdef";

// 0 to 15 for a digit in either letter case; -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte that the two digits at text[at] stand for; -1 when the text ends
// before them or either is no digit.
constexpr int HexByteValue(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return -1;
  const int high = HexDigitValue(text[at]);
  const int low = HexDigitValue(text[at + 1]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Appends a byte's two lower-case digits.
inline void AppendHexByte(std::string& out, unsigned char byte) {
  out += kLowerHexDigits[byte >> 4];
  out += kLowerHexDigits[byte & 0xF];
}

}  // namespace platform
