/*
 * Keeps one process-wide atomic locale identifier and derives the text language from it on every
 * call, so a choice made with SetModuleLocaleID shows at the next lookup.
 */
#include "base/language.h"

#include <atomic>

#include "base/userlocale.h"

namespace {

std::atomic<std::int32_t> chosenLocale{0};  // 0: follow the user's locale

}  // namespace

std::int32_t ModuleLocaleID() {
  // A single load serves both the test and the result; a second one could return 0 after a reset.
  const std::int32_t chosen = chosenLocale.load(std::memory_order_relaxed);
  return chosen != 0 ? chosen : UserLanguageID();
}

void SetModuleLocaleID(std::int32_t localeId) { chosenLocale.store(localeId, std::memory_order_relaxed); }

bool SameLanguageID(std::int32_t languageId, std::int32_t reference) { return languageId == reference; }

bool UserLocaleIsFrench() { return SameLanguageID(ModuleLocaleID(), kLocaleFrenchCanada); }

int TextLanguageIndex() { return UserLocaleIsFrench() ? 1 : 0; }
