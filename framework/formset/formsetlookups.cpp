// TKBFormSet: the look-ups of the form set interface over its definition
// lists and its language sets.
#include <cstring>

#include "framework/errors.h"
#include "framework/eval/mask.h"
#include "framework/formset/formset.h"
#include "framework/moduledef/formcaption.h"
#include "framework/moduledef/resourcenames.h"
#include "platform/cp1252.h"

namespace {

// The form titles of a client, as the caption styles ask for them.
class ClientFormTitles : public FormTitleClient {
 public:
  explicit ClientFormTitles(IKBClient& client) : client_(client) {}

  // The copy count comes live from the client; nothing is cached, so a caption reflects the copies
  // present at the time of the call.
  std::int16_t GetCopyCount(std::int16_t groupId) override { return client_.GetCopyCount(groupId); }
  std::string EvaluateTitle(const std::string& expression, std::int32_t formCount, std::int32_t copy) override {
    IClientEvaluator* evaluator = client_.GetEvaluator();
    // A client without an evaluator yields an empty title instead of an error.
    if (!evaluator) return {};
    // The form count is set on the evaluator, not in the context, so it has to be set before the
    // evaluation and stays set afterwards.
    evaluator->SetFormCount(formCount);
    TEvalContext context;
    // The context is initialised first and the copy filled in after it, since the initialisation
    // could otherwise overwrite the override.
    InitEvalContext(context);
    context.CopyOverride = copy;
    return evaluator->EvaluateText(expression, &context);
  }

 private:
  // Only a reference is held, so the client must outlive this object; GetFormCaption meets this by
  // making it on the stack for one call.
  IKBClient& client_;
};

// Discards the user's monitors and fills the list with new copies of the module's own. The copies
// matter: with shared records, changing or freeing a user monitor would damage the module's
// definitions.
void CopyMonitors(TKBLanguageSet& set) {
  set.UserMonitors.FreeAll();
  for (int32_t i = 0; i < set.Monitors.Count(); ++i)
    set.UserMonitors.Add(NewRecord<TMonitorItem>(*set.Monitors.Items(i)));
}

}  // namespace

void TKBFormSet::ResetMonitors(bool allLanguages) {
  // Works on the current language set alone, which must already be chosen, as the pointer is used
  // without a test.
  if (!allLanguages) return CopyMonitors(*currentLanguage_);
  for (int32_t i = 0; i < languageSets_.Count(); ++i) CopyMonitors(*languageSets_.At(i));
}

void TKBFormSet::GetFieldNameList(TStringList& list) {
  // Needs the module's named-field table (SetModuleAliases).
  list.Clear();
  TVariableList& named = *moduleAliases_;
  // The table is walked by slot, up to Size() and not Count(), and a slot may be empty; hence the
  // null test.
  for (int32_t slot = 0; slot < named.Size(); ++slot)
    if (auto* variable = static_cast<TVariable*>(named.At(slot))) list.Add(variable->Name);
  TAliasCollection& aliases = currentLanguage_->Aliases();
  // Aliases whose field has a negative Form are left out of the list, as they point to no form.
  for (int32_t slot = 0; slot < aliases.Size(); ++slot)
    if (auto* item = static_cast<TFieldDictionaryItem*>(aliases.At(slot)); item && item->Field.Form >= 0)
      list.Add(item->Alias);
}

// Adds the two tables' own counts, without the Form test that GetFieldNameList applies to aliases.
// Don't use it as the length of that list.
std::int32_t TKBFormSet::GetNamedFieldCount() { return moduleAliases_->Count() + currentLanguage_->Aliases().Count(); }

// The module's named fields take precedence over an alias of the same name. The former give their
// value's text, the latter its description; an unknown name gives an empty string.
std::string TKBFormSet::GetNamedFieldText(const std::string& name) {
  if (TVariable* variable = moduleAliases_->Find(name)) return variable->Value.Text;
  TFieldDictionaryItem* alias = currentLanguage_->FindAlias(name);
  return alias ? alias->Description : std::string();
}

std::string TKBFormSet::GetFieldCaption(const TQReference& reference) {
  TFieldDictionaryItem* item = currentLanguage_->Dictionary().Find(reference);
  return item ? item->Alias : std::string();
}

TFieldDictionaryItem* TKBFormSet::FindCT23Information(std::int32_t number) {
  return currentLanguage_->CT23Information().Find(number);
}

// Tries the exact number first, then the entry sorted just before it. If element 10 has the bound
// 15, a request for 12 in the same structure returns element 10, while 15 returns null because the
// bound itself is excluded.
TEDIElement* TKBFormSet::FindEDIElement(std::int16_t structure, std::int16_t number) {
  if (TEDIElement* found = EDIElements.Search(structure, number)) return found;
  // An element also covers the numbers below the bound in its bytes 4-5.
  TEDIElement key;
  key.GroupNumber = structure;
  key.ElementNumber = number;
  int32_t index = 0;
  // The base class's search is called for its index, which on a miss is the place where the key
  // would be inserted. The candidate is therefore at index - 1, and index 0 means nothing sorts
  // below the key.
  EDIElements.TSortedCollection::Search(&key, index);
  if (index == 0) return nullptr;
  TEDIElement* before = EDIElements.Items(index - 1);
  std::int16_t bound = 0;
  // The bound is copied out of the raw bytes; a pointer cast could break alignment and aliasing
  // rules.
  std::memcpy(&bound, before->Data, sizeof bound);
  return number < bound ? before : nullptr;
}

// The current language wins; the secondary one is asked only after a miss and may be absent.
TFieldDictionaryItem* TKBFormSet::FindAlias(const std::string& name) {
  if (TFieldDictionaryItem* found = currentLanguage_->FindAlias(name)) return found;
  return secondaryLanguage_ ? secondaryLanguage_->FindAlias(name) : nullptr;
}

TFieldDictionaryItem* TKBFormSet::FindLineInfo(const TFieldKey& key, bool firstOnly) {
  return currentLanguage_->FindLineInfo(key, firstOnly);
}

bool TKBFormSet::FindFieldLine(const TFieldKey& key, std::int16_t formNumber, std::int32_t copy, TQReference& reference,
                               IKBClient* /*client*/) {
  return Resolver().FindFieldLine(key, formNumber, copy, reference);
}

// With a client the search is for a certain copy, narrowed to 16 bits, among the client's forms.
// Without one only the definitions are searched and the copy plays no part.
std::int32_t TKBFormSet::FindBoxCodeForm(const std::string& shortName, std::int32_t copy, IKBClient* client) {
  if (client) return client->FindFormIndex(shortName, static_cast<std::int16_t>(copy), false);
  return FindFormByShortName(shortName, kCurrentLanguageSet);
}

TPriceInformationItem* TKBFormSet::FindPriceInformation(const std::string& name) {
  int32_t index = 0;
  return Prices.Search(&name, index) ? Prices.Items(index) : nullptr;
}

// An unknown context name empties the list and returns -1. Otherwise the numbers found are
// appended to what the caller passed in, and the context's id is returned even if no form uses it.
std::int32_t TKBFormSet::GetHelpTopicForms(const std::string& helpContextName, TFormReferenceList& forms) {
  const std::int32_t context = GetHelpContexts()->GetContextId(helpContextName);
  if (context < 0) {
    forms.clear();
    return -1;
  }
  // The forms, then the field definitions (numbered above them): Number
  // order, the definitions' help contexts read without making them.
  TFormInformationList& list = currentLanguage_->FormInformation;
  auto take = [&forms](std::int32_t number) {
    // Two numbers count as the same form when their low 16 bits agree. After 0x00005, 0x10005
    // isn't added, as both have page 5; the entry kept retains its full number.
    const std::int32_t page = number & 0xFFFF;
    bool held = false;
    for (std::int32_t form : forms) held = held || (form & 0xFFFF) == page;
    if (!held) forms.push_back(number);
  };
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.Entry(i)->HelpContext == context) take(list.Entry(i)->Number);
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i)
    if (list.FieldDefinitionHelpContext(i) == context) take(list.FieldDefinitionNumber(i));
  return context;
}

// Returns the low 16 bits of the first match, with forms searched before field definitions, so
// 0x10005 comes back as 5.
std::int32_t TKBFormSet::FindFormOfHelpContext(std::int32_t helpContext) {
  TFormInformationList& list = currentLanguage_->FormInformation;
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.Entry(i)->HelpContext == helpContext) return list.Entry(i)->Number & 0xFFFF;
  for (int32_t i = 0; i < list.FieldDefinitionCount(); ++i)
    if (list.FieldDefinitionHelpContext(i) == helpContext) return list.FieldDefinitionNumber(i) & 0xFFFF;
  return -1;
}

TContextIDMapper* TKBFormSet::GetHelpContexts() {
  if (!helpContexts_) helpContexts_ = std::make_unique<TContextIDMapper>();
  // The flag is set before the load. If reading the resource throws, later calls don't try again
  // but return the mapper in the state it was left in.
  if (!helpContextsRead_) {
    helpContextsRead_ = true;
    std::unique_ptr<TKBFiler> filer = GetResourceFiler(kHelpContextsResource, 0);
    helpContexts_->Load(*filer);
  }
  return helpContexts_.get();
}

// An index the current language lacks is looked up in the first language set. When the current
// language has ID 0 there is nothing else to fall back on, so the exception goes on to the caller,
// as does one from the second look-up.
TAuditRecord* TKBFormSet::GetAuditDefinition(std::int32_t index) {
  try {
    return currentLanguage_->Audits().Items(index);
  } catch (const EListError&) {
    if (currentLanguage_->LanguageID() == 0) throw;
    return languageSets_.At(0)->Audits().Items(index);
  }
}

// Same fallback as GetAuditDefinition, but the result is a copy, so changing it doesn't touch the
// definition.
TCategoryInfo TKBFormSet::GetCategoryInfo(std::int32_t index) {
  try {
    return *currentLanguage_->Categories.Items(index);
  } catch (const EListError&) {
    if (currentLanguage_->LanguageID() == 0) throw;
    return *languageSets_.At(0)->Categories.Items(index);
  }
}

std::uint8_t TKBFormSet::GetFieldAccess(std::int32_t formNumber, std::int32_t language) {
  TFormInformationAbstract* form = GetFormInfo(formNumber, language);
  if (!form) throw EInvalidFormNo();
  const auto bits = static_cast<std::uint16_t>(form->GetCategoryBits());
  // A high byte of 0xFF is a special case and gives 1. Every other result is even, so 1 can't be
  // confused with it: bits 0x0012 give 2 * 2 + 8 = 12, and the largest possible value is 14.
  if (bits > 0xFEFF) return 1;
  return static_cast<std::uint8_t>((bits & 3) * 2 + ((bits & 0x10) ? 8 : 0));
}

std::int32_t TKBFormSet::FindFormByShortName(const std::string& name, std::int32_t language) {
  return FindNumberByName(name, language, &TKBLanguageSet::FindFormByShortName);
}

std::int32_t TKBFormSet::FindUniqueName(const std::string& name, std::int32_t language) {
  return FindNumberByName(name, language, &TKBLanguageSet::FindUniqueName);
}

// The member pointer lets both name searches share one fallback. Only a result of -1 sends the
// search on to the first language set, and not if that set has just been searched; an unavailable
// language gives -1 at once.
std::int32_t TKBFormSet::FindNumberByName(const std::string& name, std::int32_t language,
                                          std::int32_t (TKBLanguageSet::*find)(const std::string&)) {
  TKBLanguageSet* set = GetLanguageSet(language, true);
  if (!set) return -1;
  const std::int32_t found = (set->*find)(name);
  if (found == -1 && set->LanguageID() != 0 && languageSets_.At(0) != set) return (languageSets_.At(0)->*find)(name);
  return found;
}

std::string TKBFormSet::GetFormCaption(std::int32_t style, TFormInformationAbstract* definition, std::uint16_t copy,
                                       std::uint32_t pages, IKBClient* client) {
  // The copy arrives as 16 bits: 65535 is copy -1, a copy yet to be made
  // (captioned with a bare "#"), not copy 65536.
  const std::int32_t signedCopy = static_cast<std::int16_t>(copy);
  if (!client) return FormCaption(style, definition, signedCopy, pages, nullptr);
  ClientFormTitles titles(*client);
  return FormCaption(style, definition, signedCopy, pages, &titles);
}

std::unique_ptr<TWindowFormListAbstract> TKBFormSet::CreateWindowFormList() {
  auto list = std::make_unique<TWindowFormListAbstract>();
  // Negative entries in the order stand for no form and are skipped.
  for (int32_t i = 0; i < FormOrder.Count(); ++i)
    if (FormOrder.Get(i) >= 0) list->AddForm(MakeFormRef(FormOrder.Get(i), 0, 0), false);
  // The first form becomes current only if the order opens with one; an empty order, or one
  // opening with a negative entry, gives -1.
  list->Current = FormOrder.Count() > 0 && FormOrder.Get(0) >= 0 ? 0 : -1;
  return list;
}

// Searching from the end makes the later of two jobs with the same name win. PrintJobsRead is used
// so that stored settings still pending are loaded before names are compared.
TPrintJob* TKBFormSet::FindPrintJob(const std::string& name) {
  TPrintJobList& jobs = PrintJobsRead();
  for (int32_t i = jobs.Count() - 1; i >= 0; --i)
    if (platform::cp1252::SameText(jobs.Jobs(i)->Name, name)) return jobs.Jobs(i);
  return nullptr;
}

// Selector 1 has no strings. A negative selector is itself the key, so -3 looks up (-3, 0), while
// 0 or 2 looks up the group and field. An empty list is returned as null, leaving callers one case
// to test.
TStringList* TKBFormSet::GetPredictiveStrings(std::int16_t selector, std::int16_t group, std::int16_t field) {
  if (selector == 1) return nullptr;
  TPredictiveStrings* strings = selector < 0 ? PredictiveTyping.Find(selector, 0) : PredictiveTyping.Find(group, field);
  return strings && strings->Count() > 0 ? strings : nullptr;
}

bool TKBFormSet::IsDataLocked(std::uint8_t clientBit, std::uint8_t filingBit) {
  // Shifting a 32-bit value by 32 or more is undefined, so such bit numbers read as not set. With
  // a mask of 5, bits 0 and 2 are locked and bit 1 isn't.
  const auto bitOf = [](std::int32_t mask, std::uint8_t bit) { return bit < 32 && ((mask >> bit) & 1) != 0; };
  return bitOf(DataLockClientMask, clientBit) || bitOf(DataLockEFILEMask, filingBit);
}

// Adds to the caller's list without clearing it, and leaves it untouched when no services are
// available.
void TKBFormSet::ListOtherOpenClients(IKBFile* file, TStringList& list) {
  com::ComPtr<IKBServices> services = GetServices();
  if (!services) return;
  std::vector<com::ComPtr<IUnknown>> open;
  services->ListOpenFiles(open);
  for (const com::ComPtr<IUnknown>& object : open) {
    com::ComPtr<IKBFile> other = object.As<IKBFile>();
    // Skips objects that aren't files, the asking file itself, and files that belong to a
    // different form set.
    if (!other || other.Get() == file || other->GetFormSet() != static_cast<IKBFormSet*>(this)) continue;
    // A file can contribute two lines, one for each spouse. A missing spouse or an empty reference
    // number is passed over.
    for (IKBClient* client : {other->GetClient(), other->GetSpouse()}) {
      if (!client) continue;
      const std::string reference = client->GetTaxReference();
      if (reference.empty()) continue;
      list.Add(ApplyPictureMask(reference, "999 999 999", nullptr, false, '_') + ": " + client->GetClientName());
    }
  }
}
