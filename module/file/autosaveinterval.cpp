/*
 * Reads the automatic-save interval from the environment, falling back on the default.
 */
#include "module/file/autosaveinterval.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

double DefaultAutoSaveMinutes() {
  const char* set = std::getenv(kAutoSaveMinutesVariable);
  if (set == nullptr) return kDefaultAutoSaveMinutes;
  const std::string_view text(set);
  double minutes = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  // The whole text must be the number: 2.5 is taken, 5min gives the default.
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && minutes > 0 ? minutes : kDefaultAutoSaveMinutes;
}
