/*
 * Works out which form an audit entry leads to and which fields it lists. AuditEntryForm goes
 * through its sources in a fixed order and returns at the first that yields a form; the other
 * functions are the single steps of that search or the tests guarding them. Nothing is kept
 * between calls: each answer comes from the entry and the client passed in.
 */
#include "app/lib/audit/auditentry.h"

#include "framework/auditfilter.h"
#include "framework/auditrecord.h"
#include "framework/module/formcondition.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/module/sfdforms.h"
#include "framework/pageformat/pagetypes.h"

namespace {

// The language whose form names are searched.
constexpr std::int32_t kDefaultLanguage = 0;

std::int16_t EntryCopy(const TAuditRef& entry) { return static_cast<std::int16_t>(entry.Ref.Copy); }

}  // namespace

bool FormAppliesToCopy(IKBClient& client, std::int32_t formNo, std::int16_t copy) {
  TFormInformationAbstract* form = formNo > 0 ? client.GetFormDef(formNo) : nullptr;
  return form != nullptr && client.CheckFormCondition(form, copy) == kFormApplies;
}

bool HasAuditLinks(const TAuditRef& entry) { return entry.Definition != nullptr && !entry.Definition->Links.empty(); }

std::int32_t FirstApplyingLink(IKBClient& client, const TAuditRef& entry) {
  const std::vector<TAuditLink>& links = entry.Definition->Links;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].Kind == kLinkForm && FormAppliesToCopy(client, links[i].Value, EntryCopy(entry)))
      return static_cast<std::int32_t>(i);
  }
  // 0 is also the index of a first link that does apply, so AuditEntryForm looks at the link's
  // kind and value again before using it.
  return 0;
}

std::int32_t SupplementaryForm(IKBClient& client, const TAuditRef& entry) {
  if (entry.Category != acEFILEError || entry.MessageNo < kSupplementaryFormBase) return -1;
  const TSFDFormListAbstract* forms = client.GetSFDForms();
  IKBFormSet* formSet = client.GetFormSet();
  // The test above keeps this from going negative: 100000 to 199999 give index 0, 250000 gives 1.
  const std::int32_t index = entry.MessageNo / kSupplementaryFormBase - 1;
  if (forms == nullptr || formSet == nullptr || index >= forms->Count()) return -1;
  return formSet->FindUniqueName(forms->Items(index)->Text, kDefaultLanguage);
}

std::int32_t AuditEntryForm(IKBClient& client, const TAuditRef& entry) {
  if (entry.FormNo >= 0) return entry.FormNo;
  if (HasAuditLinks(entry)) {
    const TAuditLink& link = entry.Definition->Links[static_cast<std::size_t>(FirstApplyingLink(client, entry))];
    if (link.Kind == kLinkForm && link.Value > 0) return link.Value;
  }
  if (const std::int32_t form = SupplementaryForm(client, entry); form >= 0) return form;
  // An entry without a definition gets here too; its list is empty, so the answer is -1.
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
    // The entry's copy and row replace whatever the packed reference held.
    ref.Copy = entry.Ref.Copy;
    ref.Row = entry.Ref.Row;
    fields.push_back(ref);
  }
  return fields;
}
