/*
 * Finds the form that a field's dictionary entry leads to and packs it into a link.
 * FieldCrossReference runs up to three searches in order, each only while the target is still
 * negative. They share the same copy and row variables, which a successful search leaves set for
 * the link.
 */
#include "app/viewer/view/crossref.h"

#include "framework/module/ikbformset.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/pageformat/pagetypes.h"

std::vector<TLinkedFieldItem> CrossReferenceItems(const TFieldDictionaryItem& definition) {
  std::vector<TLinkedFieldItem> items;
  items.reserve(definition.QRefs.size());
  // The second member stays 0 because a packed reference has no flag word to give.
  for (const TQReference& ref : definition.QRefs) items.push_back({static_cast<int32_t>(PackQReference(ref)), 0});
  return items;
}

namespace {

// A page plug-in's form reference to a form of the field's group, with the
// field's row mapped into that form; -1 when none.
int32_t PlugInCrossReference(IKBClient& client, TFieldPlugIn& plugIn, const TQReference& fieldRef, int16_t& copy,
                             int16_t& row) {
  TFieldRefs refs;
  plugIn.GetFormRefs(&client, 0, refs);
  for (const TFormRef& ref : refs) {
    if (ref.FormNo < 0) continue;
    TFormInformationAbstract* form = client.GetFormDef(ref.FormNo);
    // Only forms of the group that the field itself belongs to can show the field's row.
    if (!form || form->GetGroupId() != fieldRef.Form) continue;
    int32_t mapped = fieldRef.Row;
    const int32_t answer = client.MapRowIndex(mapped, ref.FormNo, fieldRef.Form, copy, nullptr);
    if (answer < 0) continue;
    row = static_cast<int16_t>(answer);
    // Replaced only after MapRowIndex has used the page's own copy, and only on success, so a
    // rejected form doesn't pass its slip on to the next.
    copy = ref.SlipNo;
    return ref.FormNo;
  }
  return -1;
}

}  // namespace

TXRefAndFlags FieldCrossReference(IKBClient* client, IKBFormSet* formSet, TFieldPlugIn* pagePlugIn,
                                  const TQReference& fieldRef, int16_t copy) {
  TXRefAndFlags link;
  link.Target = -1;
  link.PlugInEntry = -1;
  if (!client) return link;
  // The caller's form set wins; the client's own is the fallback.
  if (!formSet) formSet = client->GetFormSet();
  TFieldDictionaryItem* definition = formSet ? formSet->FindFieldInfo(fieldRef) : nullptr;
  if (!definition) return link;
  int16_t row = 0;
  int32_t target = -1;
  const std::vector<TLinkedFieldItem> items = CrossReferenceItems(*definition);
  if (!items.empty()) target = client->FindLinkedGroupOfList(items, fieldRef, row, copy);
  if (target < 0 && pagePlugIn) target = PlugInCrossReference(*client, *pagePlugIn, fieldRef, copy, row);
  if (target < 0 && !definition->Links.empty() && client->GetFormDef(definition->Links.front().Form)) {
    TFormInformationAbstract* form = nullptr;
    target = client->GetFormGroupIndex(definition, form, copy);
  }
  link.Target = target;
  if (target < 0) return link;
  link.Kind = kLinkForm;
  link.Copy = copy;
  link.Row = static_cast<uint16_t>(row);
  return link;
}
