#include "module/client/groupplace.h"

#include <algorithm>

#include "framework/datamodel.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/formcaption.h"
#include "module/client/clientdefs.h"

namespace {

constexpr char kNoFormCaption[] = "a form of the return";

// Whether the form shows the group: among its own groups, or those of the
// combination (copy family) it belongs to.
bool FormHoldsGroup(TClientDefinitions& definitions, TFormInformationAbstract& form, std::int32_t groupIndex) {
  const auto holds = [groupIndex](const TGroupIDList& ids) {
    return std::find(ids.begin(), ids.end(), groupIndex) != ids.end();
  };
  TGroupIDList own;
  form.GetGroupIds(own);
  if (holds(own)) return true;
  const TCombinationGroup* combination = definitions.GetCombination(form.GetGroupId());
  return combination != nullptr && holds(combination->GroupIds);
}

std::string FormCaptionOfGroup(TClientDefinitions& definitions, std::int32_t groupIndex) {
  for (TFormInformationAbstract* form : definitions.GetFormList()) {
    if (form == nullptr || !FormHoldsGroup(definitions, *form, groupIndex)) continue;
    std::string caption = FormCaption(kCaptionCaption, form, -1, 0, nullptr);
    if (!caption.empty()) return caption;
  }
  return kNoFormCaption;
}

}  // namespace

std::string GroupPlaceText(TClientDefinitions& definitions, std::int32_t groupIndex, std::int16_t copy,
                           std::int16_t row) {
  std::string text = FormCaptionOfGroup(definitions, groupIndex);
  if (copy >= 0) text += ", copy " + std::to_string(copy + 1);
  if (row >= 0) text += ", row " + std::to_string(row + 1);
  return text;
}
