/*
 * Picks one of two constant text sets; a language other than French (Canada) gets the English one.
 */
#include "app/print/schedule/qt/rsitexts.h"

#include "base/language.h"

namespace {

// Texts are Windows-1252 ("\xE9" is e acute).
constexpr TRSITexts kEnglish = {
    "T2-RETURN AND SCHEDULE INFORMATION", "NAME:", "BN:", "Taxation Year End: ", "SIN:", "%s  Page %d of %d"};
// Literals break after \xE9 because a hex escape would also swallow the following c or e.
constexpr TRSITexts kFrench = {
    "Renseignements de la d\xE9"
    "claration et des annexes T2",
    "NOM :",
    "NE :",
    "Fin de l'ann\xE9"
    "e d'imposition :",
    "NAS :",
    "%s  Page %d de %d"};

}  // namespace

const TRSITexts& RSITexts(std::int32_t languageId) {
  return SameLanguageID(languageId, kLocaleFrenchCanada) ? kFrench : kEnglish;
}
