// The language of the two-language texts (messages, dates, captions).
//
// One locale identifier per program: it follows the user's locale
// (userlocale.h) until a language is chosen with SetModuleLocaleID, as the
// calculation module does when the user picks the language of its forms.
// French (Canada), 3084, selects the French half of every text table.
// The C library's locale is never consulted.
#pragma once

#include <cstdint>

constexpr std::int32_t kLocaleEnglishUK = 2057;
constexpr std::int32_t kLocaleFrenchCanada = 3084;
// The identifier of the module's English language set (its French set is
// kLocaleFrenchCanada).
constexpr std::int32_t kLanguageEnglish = 2308;

// The chosen locale identifier, or the user's while none has been chosen.
std::int32_t ModuleLocaleID();
// Chooses the locale identifier; 0 goes back to following the user's locale.
void SetModuleLocaleID(std::int32_t localeId);

// True when the two language identifiers are equal.
bool SameLanguageID(std::int32_t languageId, std::int32_t reference);

// SameLanguageID(ModuleLocaleID(), kLocaleFrenchCanada).
bool UserLocaleIsFrench();

// 1 when the texts are French, else 0: the half of a two-language table.
int TextLanguageIndex();
