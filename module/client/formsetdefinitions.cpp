/*
 * Answers a client's questions about its module from the module's form set, held by reference as
 * formSet_. Forms, dictionary, module strings and audits come from the form set's current
 * language, which is asked for again on each call; without one the result is null or empty.
 * Combinations, groups and audits taken by index are checked against their count here, and the
 * remaining calls mostly pass on what the form set finds. Field lookups first reduce the reference
 * to its dictionary key.
 */
#include "module/client/formsetdefinitions.h"

#include "framework/formset/formset.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlist.h"
#include "framework/moduledef/printjob.h"
#include "platform/cp1252.h"

std::int32_t TFormSetDefinitions::GetCombinationCount() { return formSet_.Combinations.Count(); }

// An index outside 0 to Count - 1 gives null, so a form's group id can be passed unchecked, as
// groupplace.cpp does, if the result is tested.
TCombinationGroup* TFormSetDefinitions::GetCombination(std::int32_t index) {
  return index >= 0 && index < formSet_.Combinations.Count() ? formSet_.Combinations.Item(index) : nullptr;
}

TFormInformationAbstract* TFormSetDefinitions::GetFormInfo(std::int32_t number) { return formSet_.GetFormInfo(number); }

std::vector<TFormInformationAbstract*> TFormSetDefinitions::GetFormList() {
  std::vector<TFormInformationAbstract*> forms;
  TKBLanguageSet* language = formSet_.CurrentLanguage();
  if (language == nullptr) return forms;
  // The list is in Number order, its field definitions (numbered above the
  // forms) loaded with the dictionary after them: thousands of entries that
  // no caller of the form list wants.
  const TFormInformationList& list = language->FormInformation;
  // Ends as the count of forms: the walk stops at the first Number above kLastFormNumber. It rests
  // on the Number order, as a form placed after a field definition would be left out.
  std::int32_t end = 0;
  while (end < list.Count() && list.Entry(end)->Number <= TFieldInformation::kLastFormNumber) ++end;
  forms.reserve(static_cast<std::size_t>(end));
  for (std::int32_t i = 0; i < end; ++i) forms.push_back(list.Entry(i));
  return forms;
}

std::int32_t TFormSetDefinitions::FindUniqueName(const std::string& name) { return formSet_.FindUniqueName(name); }

std::int32_t TFormSetDefinitions::GetGroupCount() { return formSet_.DataStructure.Count(); }

const TDataStructureItem* TFormSetDefinitions::GetDataStructureItem(std::int32_t groupIndex) {
  return groupIndex >= 0 && groupIndex < formSet_.DataStructure.Count() ? formSet_.DataStructure.Item(groupIndex)
                                                                        : nullptr;
}

// The number is the group's place in the data structure, the index that GetDataStructureItem
// takes.
std::int32_t TFormSetDefinitions::FindGroupNumber(const std::string& name) {
  return formSet_.DataStructure.IndexOfName(name);
}

TFieldDefaultCollection* TFormSetDefinitions::GetFieldDefaults() { return &formSet_.FieldDefaults; }

// The two zeros drop the other parts of the reference, so references that differ only there find
// the same entry.
TFieldDictionaryItem* TFormSetDefinitions::FindFieldInfo(const TQReference& ref) {
  // The dictionary keys a field by its group, field and value kind.
  return formSet_.FindFieldInfo(MakeQReference(ref.Form, 0, 0, ref.Field, QRefValueKind(ref)));
}

// Needs the same key as FindFieldInfo; a full reference would carry parts the dictionary does not
// key by.
std::optional<TFieldLinks> TFormSetDefinitions::FindFieldLinks(const TQReference& ref) {
  return formSet_.FindFieldLinks(MakeQReference(ref.Form, 0, 0, ref.Field, QRefValueKind(ref)));
}

std::optional<std::string_view> TFormSetDefinitions::FindFieldFormatText(const TQReference& ref) {
  return formSet_.FindFieldFormatText(MakeQReference(ref.Form, 0, 0, ref.Field, QRefValueKind(ref)));
}

std::vector<TFieldDictionaryItem*> TFormSetDefinitions::GetFieldDictionary() {
  std::vector<TFieldDictionaryItem*> items;
  TKBLanguageSet* language = formSet_.CurrentLanguage();
  if (language == nullptr) return items;
  TFieldDictionary& dictionary = language->Dictionary();
  for (std::int32_t place = 0; place < dictionary.Places(); ++place) {
    // A place may be empty and is skipped, so an index into the result is not a place in the
    // dictionary.
    if (TFieldDictionaryItem* item = dictionary.ItemAtPlace(place)) items.push_back(item);
  }
  return items;
}

std::string TFormSetDefinitions::GetFieldDescription(const TQReference& ref) {
  const TFieldDictionaryItem* item = FindFieldInfo(ref);
  return item != nullptr ? item->Description : std::string();
}

// A Form at or past the group count has no group to name and gives empty text before the form set
// is asked.
std::string TFormSetDefinitions::GetFieldCode(const TQReference& ref) {
  if (ref.Form >= formSet_.DataStructure.Count()) return {};
  return formSet_.GetFieldReferenceText(ref, false);
}

// Only a reference to the text value has a mask; for another value kind the result is empty even
// when the entry is found.
std::string TFormSetDefinitions::GetPictureMask(const TQReference& ref) {
  const TFieldDictionaryItem* item = FindFieldInfo(ref);
  return item != nullptr && QRefValueKind(ref) == kQRefText ? item->EditMask : std::string();
}

std::string TFormSetDefinitions::GetModuleString(std::int32_t number) {
  TKBLanguageSet* language = formSet_.CurrentLanguage();
  return language != nullptr ? language->ModuleString(number) : std::string();
}

const TAuditRecord* TFormSetDefinitions::GetAuditDefinition(std::int32_t messageNo) {
  TKBLanguageSet* language = formSet_.CurrentLanguage();
  if (language == nullptr) return nullptr;
  TAuditCollection& audits = language->Audits();
  return messageNo >= 0 && messageNo < audits.Count() ? audits.Items(messageNo) : nullptr;
}

// Only the low 16 bits of Divisions count: 65537 asks for the same names as 1.
std::string TFormSetDefinitions::GetDivisionFormat(std::int32_t divisions) {
  TKBLanguageSet* language = formSet_.CurrentLanguage();
  return language != nullptr ? language->Audits().GetCategoryNames(static_cast<std::int16_t>(divisions))
                             : std::string();
}

// Searches in list order, and the first job whose name CompareText finds equal wins. The null for
// an unknown name matters: TClientPrintJobList::Load drops a client's job when its definition is
// not found.
TPrintJob* TFormSetDefinitions::FindPrintJob(const std::string& name) {
  TPrintJobList& jobs = formSet_.PrintJobsRead();
  for (std::int32_t i = 0; i < jobs.Count(); ++i) {
    TPrintJob* job = jobs.Jobs(i);
    if (platform::cp1252::CompareText(job->Name, name) == 0) return job;
  }
  return nullptr;
}

std::vector<TPrintJob*> TFormSetDefinitions::GetPrintJobs() {
  TPrintJobList& read = formSet_.PrintJobsRead();
  std::vector<TPrintJob*> jobs;
  for (std::int32_t i = 0; i < read.Count(); ++i) jobs.push_back(read.Jobs(i));
  return jobs;
}

std::int32_t TFormSetDefinitions::GetVarianceDefault() { return formSet_.VarianceDefault; }

Amount TFormSetDefinitions::GetVarianceMinimumDollar() { return formSet_.VarianceMinimumDollar; }

Amount TFormSetDefinitions::GetVarianceMinimumPercent() { return formSet_.VarianceMinimumPercent; }

bool TFormSetDefinitions::IsGeneralOptionChecked(const std::string& name, bool defaultValue) {
  return formSet_.IsGeneralOptionChecked(name, defaultValue);
}

// The form set may have no answer for the two statuses; that counts as not locked.
bool TFormSetDefinitions::IsDataLocked(std::int32_t clientStatus, std::int32_t efileStatus) {
  return formSet_.IsDataLocked(clientStatus, efileStatus).value_or(false);
}
