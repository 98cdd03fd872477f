// Tests: the module language (SetModuleLocaleID) and the user's locale
// formats (SetUserLocaleFormats) pinned for the object's lifetime; both come
// back as they were when it goes. A language that only followed the user's
// locale goes back to following it.
#pragma once

#include <cstdint>

#include "base/language.h"
#include "base/localefmt.h"
#include "base/userlocale.h"

namespace base::testing {

class LocaleScope {
 public:
  LocaleScope()
      : savedLanguage_(ModuleLocaleID() == UserLanguageID() ? 0 : ModuleLocaleID()),
        savedFormats_(UserLocaleFormats()) {}
  // The module language only.
  explicit LocaleScope(std::int32_t languageId) : LocaleScope() { SetLanguage(languageId); }
  // The formats only.
  explicit LocaleScope(const LocaleFormats& formats) : LocaleScope() { SetFormats(formats); }
  LocaleScope(std::int32_t languageId, const LocaleFormats& formats) : LocaleScope() {
    SetLanguage(languageId);
    SetFormats(formats);
  }

  ~LocaleScope() {
    SetModuleLocaleID(savedLanguage_);
    SetUserLocaleFormats(savedFormats_);
  }

  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  void SetLanguage(std::int32_t languageId) { SetModuleLocaleID(languageId); }
  void SetFormats(const LocaleFormats& formats) { SetUserLocaleFormats(formats); }

 private:
  std::int32_t savedLanguage_;  // 0: follow the user's locale
  LocaleFormats savedFormats_;
};

}  // namespace base::testing
