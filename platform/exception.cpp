/*
 * Fills the first "%s" or "%d" of a message with a text or a number; a pattern without either
 * comes back unchanged.
 */
#include "platform/exception.h"

namespace {

std::string ReplaceFirstPlaceholder(const std::string& pattern, const std::string& text) {
  for (size_t i = 0; i + 1 < pattern.size(); ++i) {
    if (pattern[i] == '%' && (pattern[i + 1] == 's' || pattern[i + 1] == 'd')) {
      // The inserted text is not scanned again, so a "%s" inside it stays.
      return pattern.substr(0, i) + text + pattern.substr(i + 2);
    }
  }
  return pattern;
}

}  // namespace

std::string FormatMessage1(const std::string& pattern, const std::string& argument) {
  return ReplaceFirstPlaceholder(pattern, argument);
}

std::string FormatMessage1(const std::string& pattern, long long argument) {
  return ReplaceFirstPlaceholder(pattern, std::to_string(argument));
}
