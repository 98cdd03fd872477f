/*
 * Names what prints on one printer class, in two passes over the form set. The first pass goes
 * through the index list and finds the categories that lie wholly on the class, which are then
 * named in ascending category number. The second goes through all form information and adds the
 * captions of forms not covered by such a category.
 */
#include "app/print/setup/printerclassforms.h"

#include <map>
#include <set>

#include "app/print/run/formprintinfo.h"
#include "framework/datamodel.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formdef.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/formlist.h"

namespace {

// Form pages, schedule pages and the list printouts; other kinds print nothing.
bool PrintsPages(TFormInformationAbstract& form) {
  const std::uint8_t kind = form.GetFormKind();
  return kind <= fkLastFormPage || (kind >= fkAuditReport && kind <= fkSchedulePage);
}

// The categories every listed form of which prints on the class.
std::set<std::int16_t> WholeCategories(IKBFormSet& formSet, std::int32_t printerClass) {
  // Holds a running answer per category. For class 1, a category whose forms have classes 1, 1 and
  // 2 goes true, true, false and is dropped; one with no listed form never gets an entry.
  std::map<std::int16_t, bool> whole;
  if (TIndexList* listed = formSet.GetIndexList()) {
    for (std::int32_t i = 0; i < listed->Count(); ++i) {
      TFormInformationAbstract* form = formSet.GetFormInfo(listed->Value(i), -1);
      if (form == nullptr) continue;
      // Emplace leaves an existing entry alone, so an earlier false is not reset to true.
      const auto [entry, added] = whole.emplace(form->GetCategory(), true);
      entry->second = entry->second && form->GetPrinterCategory() == printerClass;
    }
  }
  std::set<std::int16_t> categories;
  for (const auto& [category, all] : whole)
    if (all) categories.insert(category);
  return categories;
}

}  // namespace

std::vector<std::string> FormsPrintedOn(IKBFormSet& formSet, std::int32_t printerClass) {
  const std::set<std::int16_t> whole = WholeCategories(formSet, printerClass);
  std::vector<std::string> printed;
  TCategoryList* categories = formSet.GetCategories();
  for (std::int16_t category : whole)
    if (categories != nullptr && category >= 0 && category < categories->Count())
      printed.push_back(categories->Items(category)->Name);
  TFormInformationList* forms = formSet.GetFormInformationList();
  for (std::int32_t i = 0; forms != nullptr && i < forms->Count(); ++i) {
    TFormInformationAbstract* form = forms->Entry(i);
    if (form == nullptr || form->Number > TFieldInformation::kLastFormNumber ||
        form->GetFormKind() == kFormKindInterviewSection)
      continue;
    // The last test keeps a form from being named again beside its category.
    if (form->GetPrinterCategory() != printerClass || !PrintsPages(*form) || whole.count(form->GetCategory())) continue;
    printed.push_back(form->Caption());
  }
  return printed;
}
