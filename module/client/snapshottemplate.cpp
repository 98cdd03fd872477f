/*
 * Finds where a field of one client stands in another client's layout. PlaceInTemplate takes one
 * of two routes: a field without a line key is matched by group name and index, a field with one
 * by that key and the form it stands on first. Both give nothing when there is no exact place.
 * SnapShotTemplateOf collects from a form set what the two routes search.
 */
#include "module/client/snapshottemplate.h"

#include "framework/formset/formset.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/fieldindexes.h"

namespace {

// An unknown kind counts as no fields, so the range test in PlaceByGroup refuses every index.
std::int32_t FieldsOfKind(const TDataStructureItem& group, std::uint8_t kind) {
  switch (kind) {
    case kQRefNumber: return group.Attributes.NumberCount;
    case kQRefText: return group.Attributes.TextCount;
    case kQRefChoice: return group.Attributes.ChoiceCount;
    default: return 0;
  }
}

std::optional<TQReference> PlaceByGroup(TDataStructure& structure, const TQReference& ref,
                                        const std::string& groupName) {
  const std::int32_t group = structure.IndexOfName(groupName);
  const TDataStructureItem* item = group >= 0 ? structure.Item(group) : nullptr;
  // With a NumberCount of 3, number fields 0 to 2 have a place and field 3 has none.
  if (item == nullptr || ref.Field < 0 || ref.Field >= FieldsOfKind(*item, QRefValueKind(ref))) return std::nullopt;
  TQReference placed = ref;
  // Only the group number changes, since the same name may have another index in the template.
  placed.Form = static_cast<std::int16_t>(group);
  return placed;
}

std::optional<TQReference> PlaceByLineKey(TLineInformationList& lines, const TFieldKey& key, std::int32_t formNo,
                                          const TQReference& ref) {
  if (formNo < 0) return std::nullopt;
  std::int32_t index = 0;
  if (!lines.Search(&key, index)) return std::nullopt;
  // Entries of one key stand side by side, so the walk passes those of other forms until the key
  // changes.
  for (; index < lines.Count() && CompareFieldKeys(lines.Item(index)->LineKey, key) == 0; ++index) {
    const TFieldDictionaryItem* entry = lines.Item(index);
    // Links must be tested for empty before front() is called.
    if (entry->Links.empty() || entry->Links.front().Form != formNo) continue;
    TQReference placed = entry->Field;
    placed.Copy = ref.Copy;
    return placed;
  }
  return std::nullopt;
}

}  // namespace

TSnapShotTemplate SnapShotTemplateOf(IKBFormSet& formSet) {
  TSnapShotTemplate snapShotTemplate;
  snapShotTemplate.Structure = formSet.GetDataStructure();
  snapShotTemplate.Lines = formSet.GetLineInformation();
  // The function keeps a reference to the form set, which must therefore outlive the template.
  snapShotTemplate.FindUniqueName = [&formSet](const std::string& name) {
    return formSet.FindUniqueName(name, kCurrentLanguageSet);
  };
  return snapShotTemplate;
}

std::optional<TQReference> PlaceInTemplate(const TSnapShotTemplate& snapShotTemplate,
                                           const TFieldDictionaryItem& definition, const TQReference& ref,
                                           const std::string& groupName, const std::string& formTemplateName) {
  if (!FieldKeyAssigned(definition.LineKey)) {
    return snapShotTemplate.Structure ? PlaceByGroup(*snapShotTemplate.Structure, ref, groupName) : std::nullopt;
  }
  if (snapShotTemplate.Lines == nullptr || !snapShotTemplate.FindUniqueName) return std::nullopt;
  return PlaceByLineKey(*snapShotTemplate.Lines, definition.LineKey, snapShotTemplate.FindUniqueName(formTemplateName),
                        ref);
}
