#include "module/client/groupplace.h"

#include <algorithm>

#include "framework/datamodel.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/formcaption.h"
#include "module/client/clientdefs.h"

namespace {

constexpr char kNoFormCaption[] = "a form of the return";

bool HoldsGroup(const TGroupIDList& ids, std::int32_t groupIndex) {
  return std::find(ids.begin(), ids.end(), groupIndex) != ids.end();
}

// Whether the form shows the group among its own groups (Own) or among
// those of the combination (copy family) it belongs to.
bool FormHoldsGroup(TClientDefinitions& definitions, TFormInformationAbstract& form, std::int32_t groupIndex,
                    bool own) {
  if (own) {
    TGroupIDList ids;
    form.GetGroupIds(ids);
    return HoldsGroup(ids, groupIndex);
  }
  const TCombinationGroup* combination = definitions.GetCombination(form.GetGroupId());
  return combination != nullptr && HoldsGroup(combination->GroupIds, groupIndex);
}

// The caption of the form that shows the group as its own, else of the
// first of its copy family; quoted, as captions hold commas and colons.
std::string FormCaptionOfGroup(TClientDefinitions& definitions, std::int32_t groupIndex) {
  for (const bool own : {true, false}) {
    for (TFormInformationAbstract* form : definitions.GetFormList()) {
      if (form == nullptr || !FormHoldsGroup(definitions, *form, groupIndex, own)) continue;
      const std::string caption = FormCaption(kCaptionCaption, form, -1, 0, nullptr);
      if (!caption.empty()) return "\"" + caption + "\"";
    }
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

std::string FormPlaceText(TClientDefinitions& definitions, std::int32_t formNo, std::int16_t copy) {
  TFormInformationAbstract* form = formNo >= 0 ? definitions.GetFormInfo(formNo) : nullptr;
  const std::string caption = form != nullptr ? FormCaption(kCaptionCaption, form, -1, 0, nullptr) : std::string();
  if (caption.empty()) return kNoFormCaption;
  std::string text = "\"" + caption + "\"";
  if (form->IsMultiCopy()) text += ", copy " + std::to_string(copy + 1);
  return text;
}
