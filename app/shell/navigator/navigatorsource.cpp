/*
 * Answers the navigator tree's questions from a form set and a client. Form questions first look
 * up the form's definition, then ask the client about copies, conditions, inclusion or record
 * flags. Several methods use the form set or the client without a null check, so callers must ask
 * HasFormSet and HasClient first, as the tree's Refresh does. Copy numbers arrive as 32-bit values
 * and are narrowed to whichever 16-bit type the called interface takes.
 */
#include "app/shell/navigator/navigatorsource.h"

#include "app/lib/text/stringtable.h"
#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/formgroups.h"

namespace {

// The language argument that asks for the current language.
// The condition answer of a form that applies to the copy.
constexpr std::uint8_t kConditionApplies = 3;
// ParseFieldCode's arguments: no category filter and no attribute mask.
constexpr std::int32_t kNoFilter = -1;
constexpr std::int32_t kNoMask = 0;

}  // namespace

// A category is its position in the form set's list: three entries give 0, 1 and 2. The tree
// compares these numbers with the category in each form's definition, and CategoryCaption looks
// names up by them. No list gives no categories.
std::vector<std::int32_t> TClientNavigatorSource::Categories() {
  std::vector<std::int32_t> categories;
  if (TCategoryList* list = formSet_->GetCategories())
    for (std::int32_t i = 0; i < list->Count(); ++i) categories.push_back(i);
  return categories;
}

std::string TClientNavigatorSource::CategoryCaption(std::int32_t category) {
  return formSet_->GetCategoryInfo(category).Name;
}

std::vector<std::int16_t> TClientNavigatorSource::IndexList() {
  std::vector<std::int16_t> forms;
  if (TIndexList* list = formSet_->GetIndexList())
    for (std::int32_t i = 0; i < list->Count(); ++i) forms.push_back(static_cast<std::int16_t>(list->Value(i)));
  return forms;
}

// The result can be null for a form number without a definition; FormInfo then gives none, and the
// tree skips that form.
TFormInformationAbstract* TClientNavigatorSource::Definition(std::int16_t formNo) {
  return formSet_->GetFormInfo(formNo, kCurrentLanguageSet);
}

std::optional<TNavigatorFormInfo> TClientNavigatorSource::FormInfo(std::int16_t formNo) {
  TFormInformationAbstract* definition = Definition(formNo);
  if (definition == nullptr) return std::nullopt;
  return TNavigatorFormInfo{.MultiCopy = definition->IsMultiCopy(),
                            .Category = definition->GetCategory(),
                            .SortKey = definition->GetOrderKey(),
                            .ImageIndex = definition->GetImageIndex()};
}

const ImageList* TClientNavigatorSource::FormIcons(bool highlighted) {
  if (formSet_ == nullptr) return nullptr;
  return highlighted ? formSet_->GetFormIconsHot() : formSet_->GetFormIcons();
}

// Copies are counted by the definition's group id, not by form number, so forms sharing a group id
// report the same count. The client must be set.
std::int32_t TClientNavigatorSource::CopyCount(std::int16_t formNo) {
  TFormInformationAbstract* definition = Definition(formNo);
  return definition != nullptr ? client_->GetCopyCount(definition->GetGroupId()) : 0;
}

bool TClientNavigatorSource::FormApplies(std::int16_t formNo, std::int32_t copy) {
  TFormInformationAbstract* definition = Definition(formNo);
  // The signed cast keeps the new copy's -1 as -1 for the condition check. Any answer other than
  // kConditionApplies hides the node.
  return definition != nullptr &&
         client_->CheckFormCondition(definition, static_cast<std::int16_t>(copy)) == kConditionApplies;
}

bool TClientNavigatorSource::FormIncluded(std::int16_t formNo, std::int32_t copy) {
  // The null check matters for StateImage, which asks this without calling HasClient.
  if (client_ == nullptr) return false;
  return client_->IsFormIncludedByNo(Definition(formNo), formNo, kIncludedInReturn, static_cast<std::int16_t>(copy));
}

std::string TClientNavigatorSource::FormCaption(std::int32_t style, std::int16_t formNo, std::int32_t copy) {
  // Here the copy goes out unsigned, so the new-copy node's -1 arrives as 65535.
  return formSet_->GetFormCaption(style, Definition(formNo), static_cast<std::uint16_t>(copy), 0, client_);
}

std::optional<std::uint8_t> TClientNavigatorSource::FormRecordFlags(std::int16_t formNo, std::int32_t copy) {
  if (client_ == nullptr) return std::nullopt;
  TFormRef key;
  key.FormNo = formNo;
  key.SlipNo = static_cast<std::int16_t>(copy);
  const TFileFormRecord* record = client_->FindFormRecord(key, false);
  // No record is reported apart from a record whose flags are 0; StateImage treats both alike.
  if (record == nullptr) return std::nullopt;
  return record->Flags;
}

std::optional<TPagePosition> TClientNavigatorSource::ParseFieldCode(const std::string& text) {
  if (formSet_ == nullptr || text.empty()) return std::nullopt;
  TFormRef found;
  formSet_->ParseFieldCode(text, kNoFilter, kNoMask, nullptr, client_, found);
  // A negative form number after parsing means that the text led to no form.
  if (found.FormNo < 0) return std::nullopt;
  TPagePosition position;
  position.FormNo = static_cast<std::int16_t>(found.FormNo);
  // Slip and row are narrowed to 16 unsigned bits, so a slip of -1 becomes 65535, the same value
  // ClickTarget produces for a new copy.
  position.Slip = static_cast<std::uint16_t>(found.SlipNo);
  position.Row = static_cast<std::uint16_t>(found.Row);
  return position;
}

// This caption comes from the program's string table and not from the form set, unlike the
// category names.
std::string TClientNavigatorSource::UsedFormsCaption() { return LoadStr(kStrUsedForms); }
