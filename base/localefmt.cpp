/*
 * Holds one process-wide record of separators and format pictures. It is built from the user's
 * language identifier on first use. Readers get a copy and writers replace the whole record, both
 * under one mutex, so a reader never sees half of a change.
 */
#include "base/localefmt.h"

#include <mutex>

#include "base/userlocale.h"

namespace {

std::mutex& FormatsMutex() {
  static std::mutex mutex;
  return mutex;
}

// Taken from the user's locale on first use.
LocaleFormats& CurrentFormats() {
  // The caller gets a reference to the shared record and must hold FormatsMutex for as long as it
  // uses it.
  static LocaleFormats formats = LocaleFormatsFor(UserLanguageID());
  return formats;
}

}  // namespace

LocaleFormats LocaleFormatsFor(std::int32_t localeId) {
  LocaleFormats f;  // English (United Kingdom)
  // Each case sets only what differs from the defaults.
  switch (localeId) {
    case 1033:  // English (United States)
      f.shortDateFormat = "m/d/yyyy";
      f.longDateFormat = "dddd, mmmm dd, yyyy";
      f.shortTimeFormat = "h:nn AMPM";
      f.longTimeFormat = "h:nn:ss AMPM";
      break;
    case 1036:  // French (France)
      f.decimalSeparator = ',';
      f.thousandSeparator = ' ';
      f.longDateFormat = "dddd d mmmm yyyy";
      f.timeAMString.clear();
      f.timePMString.clear();
      break;
    case 3084:  // French (Canada)
      f.decimalSeparator = ',';
      f.thousandSeparator = ' ';
      f.dateSeparator = '-';
      f.shortDateFormat = "yyyy/mm/dd";
      f.longDateFormat = "d mmmm yyyy";
      f.timeAMString.clear();
      f.timePMString.clear();
      break;
    default: break;
  }
  return f;
}

LocaleFormats UserLocaleFormats() {
  std::lock_guard<std::mutex> lock(FormatsMutex());
  return CurrentFormats();
}

void SetUserLocaleFormats(const LocaleFormats& formats) {
  std::lock_guard<std::mutex> lock(FormatsMutex());
  CurrentFormats() = formats;
}
