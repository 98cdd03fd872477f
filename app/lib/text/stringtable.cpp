// The table is written here in UTF-8 and converted once, on first use, to
// Windows-1252.
#include "app/lib/text/stringtable.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/language.h"
#include "platform/cp1252.h"

namespace {

// One text in both languages, as UTF-8 literals; LoadStr finds it by id, so the ids need not be in
// order or without gaps.
struct TStringEntry {
  int id;
  const char* english;
  const char* french;
};

// The size is written out and must grow with each new entry. Too many entries fail to compile, but
// too few leave null text pointers at the end, which Texts would then pass to the conversion.
constexpr std::array<TStringEntry, 16> kEntries{{
    {kStrNumberBetween, "Please enter a valid number between %s and %s.",
     "Veuillez entrer un nombre valide entre %s et %s."},
    {kStrValidNumber, "Please enter a valid number.", "Veuillez entrer un nombre valide."},
    {kStrRequiredField, "Please enter this required field.", "Veuillez remplir ce champ obligatoire."},
    {kStrValidDate, "Please enter a valid date.", "Veuillez entrer une date valide."},
    {kStrValidTime, "Please enter a valid time.", "Veuillez entrer une heure valide."},
    {kStrValidItem, "Please enter a valid item.", "Veuillez entrer un élément valide."},
    {kStrValidDay, "Please enter a valid day.", "Veuillez entrer un jour valide."},
    {kStrValidMonth, "Please enter a valid month.", "Veuillez entrer un mois valide."},
    {kStrValidYear, "Please enter a valid year.", "Veuillez entrer une année valide."},
    {kStrValidMeasure, "Please enter a valid measure.", "Veuillez entrer une mesure valide."},
    {kStrMeasureBetween, "Please enter a valid measure between %s and %s.",
     "Veuillez entrer une mesure valide entre %s et %s."},
    {kStrTextTooLong, "Please enter no more than %s characters.", "Veuillez entrer au plus %s caractères."},
    {kStrUsedForms, "Used forms", "Formulaires utilisés"},
    {kStrModified, "Modified", "Modifié"},
    {kStrMonitorError, "ERROR", "ERREUR"},
    {kStrForm, "form", "formulaire"},
}};

// English texts at [n], French at [size + n], in the order of kEntries.
const std::vector<std::string>& Texts() {
  // A local static is built on the first call, once even if threads race for it, and lives until
  // the program ends, so the returned reference stays valid.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> table(2 * kEntries.size());
    for (std::size_t n = 0; n < kEntries.size(); ++n) {
      table[n] = platform::cp1252::FromUtf8(kEntries[n].english);
      table[kEntries.size() + n] = platform::cp1252::FromUtf8(kEntries[n].french);
    }
    return table;
  }();
  return texts;
}

}  // namespace

std::string LoadStr(int id) {
  const auto entry = std::find_if(kEntries.begin(), kEntries.end(), [id](const TStringEntry& e) { return e.id == id; });
  // Leaves before the table is indexed, as an unknown id has no position in it.
  if (entry == kEntries.end()) return {};
  const auto n = static_cast<std::size_t>(entry - kEntries.begin());
  // Language index 0 picks the English half and 1 the French. With 16 entries, kStrUsedForms at
  // position 12 is read from 12 or from 16 + 12 = 28.
  return Texts()[static_cast<std::size_t>(TextLanguageIndex()) * kEntries.size() + n];
}
