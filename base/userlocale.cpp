/*
 * Turns a locale name into a language identifier and a measurement choice by searching fixed
 * tables. The name comes from the first environment variable that is set and not empty, and
 * LocaleInfoFor then cuts it into language and country.
 */
#include "base/userlocale.h"

#include <cstdlib>
#include <string_view>

namespace {

struct CountryEntry {
  std::string_view locale;  // language_COUNTRY
  std::uint16_t languageId;
};

// Language identifiers of the country variants we distinguish.
constexpr CountryEntry kCountries[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129}, {"en_IE", 6153},
    {"en_ZA", 7177}, {"fr_FR", 1036}, {"fr_BE", 2060}, {"fr_CA", 3084}, {"fr_CH", 4108}, {"fr_LU", 5132},
    {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079}, {"es_ES", 3082}, {"es_MX", 2058}, {"es_US", 21514},
    {"it_IT", 1040}, {"it_CH", 2064}, {"nl_NL", 1043}, {"nl_BE", 2067}, {"pt_BR", 1046}, {"pt_PT", 2070},
};

struct LanguageEntry {
  std::string_view language;
  std::uint16_t defaultId;  // the language's primary country
};

constexpr LanguageEntry kLanguages[] = {
    {"en", 1033}, {"fr", 1036}, {"de", 1031}, {"es", 3082}, {"it", 1040}, {"nl", 1043},
    {"pt", 2070}, {"cy", 1106}, {"ga", 2108}, {"pl", 1045}, {"ja", 1041}, {"zh", 2052},
};

// Countries that measure in inches.
constexpr std::string_view kInchCountries[] = {"US", "LR", "MM"};

// A variable set to an empty text counts as unset, so the next name is tried. The result is never
// null, which lets callers build a std::string from it directly.
const char* FirstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace

LocaleInfo LocaleInfoFor(const std::string& localeName) {
  std::string_view name = localeName;
  // Drops encoding and modifier: "fr_CA.UTF-8" becomes "fr_CA".
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") name = "en_GB";
  const std::string_view language = name.substr(0, name.find('_'));
  const std::string_view country = name.find('_') == std::string_view::npos ? "" : name.substr(name.find('_') + 1);

  LocaleInfo info;
  // The language default must come before the country search, which overrides it. "fr_CA" first
  // gets 1036 and then 3084; a French locale with an unlisted country keeps 1036.
  for (const auto& entry : kLanguages) {
    if (entry.language == language) info.languageId = entry.defaultId;
  }
  for (const auto& entry : kCountries) {
    if (entry.locale == name) info.languageId = entry.languageId;
  }
  // The country decides alone, so "es_US" measures in inches too.
  for (const auto& inchCountry : kInchCountries) {
    if (country == inchCountry) info.usMeasure = true;
  }
  return info;
}

std::string UserLocaleName() { return FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}); }

std::string UserMeasurementLocaleName() { return FirstSet({"LC_ALL", "LC_MEASUREMENT", "LANG"}); }

std::uint16_t UserLanguageID() { return LocaleInfoFor(UserLocaleName()).languageId; }
