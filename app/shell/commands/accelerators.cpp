/*
 * Reads and writes the "&" marks of menu captions byte by byte; letters are compared in lower
 * case, so "S" and "s" count as the same mark.
 */
#include "app/shell/commands/accelerators.h"

#include <cctype>

namespace {

char Lower(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }
bool IsLetterOrDigit(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; }

}  // namespace

char AcceleratorLetter(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // an ampersand shown
      continue;
    }
    return Lower(caption[i + 1]);
  }
  return 0;
}

std::string WithAcceleratorLetter(std::string_view caption, std::string_view taken) {
  std::string result;
  bool marked = false;
  for (const char ch : caption) {
    // Doubled before any mark is placed, so "R&D" with "r" taken becomes "R&&&D", which
    // AcceleratorLetter reads as "d".
    if (ch == '&') {
      result += "&&";
      continue;
    }
    if (!marked && IsLetterOrDigit(ch) && taken.find(Lower(ch)) == std::string_view::npos) {
      result += '&';
      marked = true;
    }
    result += ch;
  }
  return result;
}
