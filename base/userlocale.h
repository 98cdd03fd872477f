// The user's locale as the programs see it: its language identifier (the
// 16-bit Windows numbering the texts and modules use) and whether it
// measures in inches. Separators and date formats follow the language
// identifier (localefmt.h).
//
// The locale name comes from the environment: LC_ALL, then LC_MESSAGES,
// then LANG for the language; LC_ALL, then LC_MEASUREMENT, then LANG for
// the measurement system. "C", "POSIX" and an empty name count as English (United Kingdom),
// the product's home locale.
#pragma once

#include <cstdint>
#include <string>

struct LocaleInfo {
  std::uint16_t languageId = 0;  // 0 (neutral) for a language we do not know
  bool usMeasure = false;        // inches rather than centimetres
};

// The facts of a locale name such as "fr_CA.UTF-8" or "en_GB@euro".
LocaleInfo LocaleInfoFor(const std::string& localeName);

// The locale name in effect for the language and for measurement.
std::string UserLocaleName();
std::string UserMeasurementLocaleName();

// The language identifier of the user's locale.
std::uint16_t UserLanguageID();
