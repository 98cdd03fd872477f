#include "app/audit/audittarget.h"

#include "app/viewer/view/links.h"
#include "framework/auditfilter.h"
#include "framework/auditrecord.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/sfdforms.h"
#include "framework/pageformat/pagetypes.h"

namespace {

// The language whose form names are searched.
constexpr std::int32_t kDefaultLanguage = 0;

std::int16_t EntryCopy(const TAuditRef& entry) { return static_cast<std::int16_t>(entry.Ref.Copy); }

bool HasLinks(const TAuditRef& entry) { return entry.Definition != nullptr && !entry.Definition->Links.empty(); }

TXRefAndFlags LinkOf(const TAuditLink& link) {
  TXRefAndFlags resolved;
  resolved.Kind = link.Kind;
  resolved.Target = link.Value;
  resolved.Form = -1;
  resolved.PlugInEntry = -1;
  return resolved;
}

// The first form link of the definition whose form applies to the copy; 0
// when none does.
std::int32_t FirstApplyingLink(IKBClient& client, const TAuditRef& entry) {
  const std::vector<TAuditLink>& links = entry.Definition->Links;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].Kind == kLinkForm && FormAppliesToCopy(client, links[i].Value, EntryCopy(entry)))
      return static_cast<std::int32_t>(i);
  }
  return 0;
}

// The supplementary form a category-8 filing error stands for; -1 for none.
std::int32_t SupplementaryForm(IKBClient& client, const TAuditRef& entry) {
  if (entry.Category != acEFILEError || entry.MessageNo < kSupplementaryFormBase) return -1;
  const TSFDFormListAbstract* forms = client.GetSFDForms();
  IKBFormSet* formSet = client.GetFormSet();
  const std::int32_t index = entry.MessageNo / kSupplementaryFormBase - 1;
  if (forms == nullptr || formSet == nullptr || index >= forms->Count()) return -1;
  return formSet->FindUniqueName(forms->Items(index)->Text, kDefaultLanguage);
}

TAuditTarget LinkTarget(const TAuditRef& entry, std::optional<TXRefAndFlags> link) {
  TAuditTarget target;
  target.Link = link;
  target.Copy = EntryCopy(entry);
  target.Row = entry.Ref.Row;
  return target;
}

}  // namespace

std::optional<TXRefAndFlags> FormLink(std::int32_t formNo) {
  if (formNo <= 0) return std::nullopt;
  TXRefAndFlags link;
  link.Kind = kLinkForm;
  link.Target = formNo;
  link.Form = -1;
  link.PlugInEntry = -1;
  return link;
}

bool FormAppliesToCopy(IKBClient& client, std::int32_t formNo, std::int16_t copy) {
  TFormInformationAbstract* form = formNo > 0 ? client.GetFormDef(formNo) : nullptr;
  return form != nullptr && client.CheckFormCondition(form, copy) == kFormApplies;
}

std::int32_t AuditEntryForm(IKBClient& client, const TAuditRef& entry) {
  if (entry.FormNo >= 0) return entry.FormNo;
  if (HasLinks(entry)) {
    const TAuditLink& link = entry.Definition->Links[static_cast<std::size_t>(FirstApplyingLink(client, entry))];
    if (link.Kind == kLinkForm && link.Value > 0) return link.Value;
  }
  if (const std::int32_t form = SupplementaryForm(client, entry); form >= 0) return form;
  const std::vector<TQReference> fields = AuditListedFields(entry);
  IKBFormSet* formSet = client.GetFormSet();
  if (fields.empty() || formSet == nullptr) return -1;
  TFieldDictionaryItem* field = formSet->FindFieldInfo(fields.front());
  TFormInformationAbstract* form = nullptr;
  return field != nullptr ? client.GetFormGroupIndex(field, form, EntryCopy(entry)) : -1;
}

std::vector<TQReference> AuditListedFields(const TAuditRef& entry) {
  std::vector<TQReference> fields;
  if (entry.Definition == nullptr) return fields;
  for (std::int32_t packed : entry.Definition->FieldRefs) {
    if (packed == -1) continue;
    TQReference ref = UnpackQReference(static_cast<std::uint32_t>(packed));
    ref.Copy = entry.Ref.Copy;
    ref.Row = entry.Ref.Row;
    fields.push_back(ref);
  }
  return fields;
}

TAuditTarget AuditTarget(IKBClient& client, const TAuditRef& entry, std::int32_t linkIndex) {
  if (entry.Kind >= kAuditFieldEntry) {
    TAuditTarget target = LinkTarget(entry, FormLink(entry.FormNo));
    target.Highlight.push_back(GetAuditFieldRef(&entry, 0));
    return target;
  }
  if (HasLinks(entry)) {
    const std::vector<TAuditLink>& links = entry.Definition->Links;
    const std::int32_t chosen = linkIndex < 0 ? FirstApplyingLink(client, entry) : linkIndex;
    if (chosen >= static_cast<std::int32_t>(links.size())) return LinkTarget(entry, std::nullopt);
    TAuditTarget target = LinkTarget(entry, LinkOf(links[static_cast<std::size_t>(chosen)]));
    // The definition's fields belong to its first link's form.
    if (chosen == 0) target.Highlight = AuditListedFields(entry);
    return target;
  }
  if (const std::int32_t form = SupplementaryForm(client, entry); form >= 0) {
    TAuditTarget target = LinkTarget(entry, FormLink(form));
    target.Copy = 0;
    return target;
  }
  // A message whose definition lists fields but no links opens the form of
  // its first field, with the fields highlighted.
  TAuditTarget target = LinkTarget(entry, FormLink(AuditEntryForm(client, entry)));
  if (target.Link) target.Highlight = AuditListedFields(entry);
  return target;
}
