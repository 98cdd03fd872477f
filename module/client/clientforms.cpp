// The client's form records, the conditions that decide which forms apply,
// the forms in use and the form locks.
#include <algorithm>

#include "framework/module/fieldflags.h"
#include "framework/module/formrecord.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/fielddictionary.h"
#include "framework/moduledef/formdef.h"
#include "framework/object.h"
#include "module/client/client.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/tablegroup.h"
#include "platform/cp1252.h"

namespace {

// Forms numbered above this are extended numbers, never placed in a new return.
constexpr std::int32_t kLastPlainFormNumber = 0xFFFF;

// The audit categories an audit summary form lists, by form kind.
std::int32_t SummaryCategories(std::uint8_t formKind) {
  // The result is a mask with one bit for each category number. 0 means that the form is no
  // summary, and IsFormUsed then goes on to its other tests.
  switch (formKind) {
    case kFormKindAuditSummary: return 0x3C3F3;
    case kFormKindMemoSummary: return 1 << acMemo;
    case kFormKindTapeSummary: return 1 << acTape;
    case kFormKindVarianceSummary: return 1 << acVariance;
    default: return 0;
  }
}

}  // namespace

void TKBClient::InitializeNewClient() {
  CreateAlwaysPresentFormRecords();
  currentSnapShot_ = definitions_.GetVarianceDefault() - 1;
  ApplyDefaultPreparerAndPartner();
}

void TKBClient::CreateAlwaysPresentFormRecords() {
  // The loop breaks instead of skipping, so it relies on the list being in rising order of number.
  // The records are made here without setting kFormSelected.
  for (TFormInformationAbstract* def : definitions_.GetFormList()) {
    if (def->Number > kLastPlainFormNumber) break;
    if (def->IsInEveryNewReturn()) FindFormRecord(MakeFormRef(def->Number, 0, 0), true);
  }
}

TFileFormRecord* TKBClient::FindFormRecord(const TFormRef& key, bool create) {
  // A negative copy, as used for the whole of a form, shares the record of copy 0.
  const std::int16_t copy = std::max<std::int16_t>(key.SlipNo, 0);
  if (TFileFormRecord* found = formSelection_.Find(key.FormNo, copy)) return found;
  if (!create) return nullptr;
  TFormInformationAbstract* def = definitions_.GetFormInfo(key.FormNo);
  if (def == nullptr) return nullptr;
  auto* record = NewRecord<TFileFormRecord>();
  // The form and copy numbers are filled in before the insert because Find looks records up by
  // them. An interview section goes into formSelection_ only and gets no place in formOrder_.
  record->FormNo = key.FormNo;
  record->CopyNo = copy;
  formSelection_.Insert(record);
  if (def->GetFormKind() != kFormKindInterviewSection) {
    record->OrderKey = def->GetOrderKey();
    formOrder_.Insert(record);
  }
  return record;
}

// Makes the record even when the form is being excluded. SetModified is called only when the flag
// changes, so repeating a state does not mark the return as modified.
void TKBClient::SetFormIncluded(const TFormRef& key, bool included) {
  TFileFormRecord* record = FindFormRecord(key, true);
  if (record == nullptr) return;
  const std::uint8_t flags = included ? record->Flags | kFormSelected : record->Flags & ~kFormSelected;
  if (flags == record->Flags) return;
  record->Flags = flags;
  SetModified();
}

void TKBClient::SetFormMarked(TFileFormRecord* record, bool marked) {
  if (record == nullptr) return;
  const std::uint8_t flags = marked ? record->Flags | kFormMarked : record->Flags & ~kFormMarked;
  if (flags == record->Flags) return;
  record->Flags = flags;
  SetModified();
}

// Any value but 0 is true, negative ones included. Evaluation errors pass through, and each caller
// decides what a failure means.
bool TKBClient::EvaluatesTrue(const std::string& expression, std::int32_t copy) {
  return Evaluate(expression, copy) != 0;
}

// The tests run from the definition's fixed masks to the expression, and the first that fails
// gives the state returned. An empty condition applies to whatever copy is asked for; whether that
// copy exists is not checked here.
std::uint8_t TKBClient::GetFormCondition(TFormInformationAbstract* def, std::int32_t copy) {
  if (def == nullptr) return kFormNotApplicable;
  if ((def->GetCategoryBits() & definitions_.GetCategoryMask()) == 0) return kFormOutsideCategories;
  if ((def->DataCategories & GetDataCategoryMask()) == 0) return kFormOutsideData;
  const std::string condition = def->GetConditionExpression();
  if (def->IsMultiCopy() && (copy & kWholeFormCopy) != 0) return WholeFormCondition(def, condition);
  if (condition.empty()) return kFormApplies;
  try {
    return EvaluatesTrue(condition, copy) ? kFormApplies : kFormNotApplicable;
  } catch (const std::exception&) {
    // A page whose condition fails to evaluate is shown; a copy is not.
    return def->IsMultiCopy() ? kFormNotApplicable : kFormApplies;
  }
}

// The whole of a multi-copy form applies when its general condition holds
// and none of its copies does.
std::uint8_t TKBClient::WholeFormCondition(TFormInformationAbstract* def, const std::string& condition) {
  const std::int16_t copies = GetFormCopyCount(def->GetGroupId());
  // With no condition to evaluate, the whole form stands in only while there are no copies.
  if (condition.empty()) return copies == 0 ? kFormApplies : kFormNotApplicable;
  std::uint8_t result = kFormApplies;
  // The flag leaves out the general test for copy -1, so the copies alone decide. A general
  // condition that fails to evaluate counts as holding.
  if ((def->GetFlags() & kFormFlagNoConditionForCopyMinus1) == 0) {
    try {
      if (!EvaluatesTrue(condition, -1)) result = kFormNotApplicable;
    } catch (const std::exception&) {
    }
  }
  // Stops at the first copy that holds: of three copies with copy 1 holding, copy 2 is not
  // evaluated. A copy that fails to evaluate counts as not holding, in line with GetFormCondition.
  for (std::int32_t c = 0; c < copies && result == kFormApplies; ++c) {
    try {
      if (EvaluatesTrue(condition, c)) result = kFormNotApplicable;
    } catch (const std::exception&) {
    }
  }
  return result;
}

std::int32_t TKBClient::FindApplicableForm(const TFieldDictionaryItem* field, TFormInformationAbstract*& def,
                                           std::int32_t copy) {
  def = nullptr;
  if (field == nullptr) return -1;
  return FindApplicableForm(TFieldLinks(field->Links), def, copy);
}

std::int32_t TKBClient::FindApplicableForm(const TFieldDictionaryItem* field, std::int32_t copy) {
  TFormInformationAbstract* def = nullptr;
  return FindApplicableForm(field, def, copy);
}

// The order of the links is their priority, and links of every kind are considered. If a field
// links to forms 12 and 40 and only 40 applies to the copy, the result is 40. On -1 def is null.
std::int32_t TKBClient::FindApplicableForm(const TFieldLinks& links, TFormInformationAbstract*& def,
                                           std::int32_t copy) {
  def = nullptr;
  for (std::size_t i = 0; i < links.Count(); ++i) {
    const TXRef link = links.At(i);
    TFormInformationAbstract* form = definitions_.GetFormInfo(link.Form);
    if (form != nullptr && GetFormCondition(form, copy) == kFormApplies) {
      def = form;
      return link.Form;
    }
  }
  return -1;
}

std::int32_t TKBClient::FindApplicableForm(const std::optional<TFieldLinks>& links, std::int32_t copy) {
  TFormInformationAbstract* def = nullptr;
  return links ? FindApplicableForm(*links, def, copy) : -1;
}

bool TKBClient::IsFormIncluded(const TFormRef& item, std::uint8_t mask) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(item.FormNo);
  // GetFormCondition answers kFormNotApplicable for a null definition, so def can be used freely
  // after this line.
  if (GetFormCondition(def, item.SlipNo) != kFormApplies) return false;
  TFileFormRecord* record = FindFormRecord(item, false);
  bool result = false;
  if ((mask & kConditionMaskInUse) != 0) {
    const std::string use = def->GetUseExpression();
    // A use expression is evaluated only for a copy that exists; for other copies of a multi-copy
    // form the record's flags alone decide.
    const bool copyExists =
        !def->IsMultiCopy() || (item.SlipNo >= 0 && item.SlipNo < GetFormCopyCount(def->GetGroupId()));
    if (!use.empty() && copyExists) {
      try {
        result = EvaluatesTrue(use, item.SlipNo);
      } catch (const std::exception&) {
        result = false;
      }
    } else if (use.empty()) {
      result = record != nullptr && (record->Flags & kFormSelected) != 0;
    }
  }
  // A flag in the mask is enough by itself: a form whose use expression gives 0 still counts as
  // included when its record carries such a flag.
  if (!result) result = record != nullptr && (record->Flags & mask) != 0;
  return result;
}

bool TKBClient::IsFormUsed(const TFormRef& key) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(key.FormNo);
  if (def == nullptr) return false;
  const std::uint8_t kind = def->GetFormKind();
  // A notes form is used when it holds a document; this host makes no
  // document objects, so a notes form never counts as used.
  if (kind == kFormKindNotes) return false;
  // The kinds of evidence are tried in a fixed order: audit state for a summary, then the print
  // condition, then the selected flag. The first that exists for the form settles the answer.
  if (const std::int32_t categories = SummaryCategories(kind); categories != 0) {
    return (GetAuditState(categories, -1, 0) & 1) != 0;
  }
  const std::string printCondition = def->GetPrintCondition();
  if (!printCondition.empty()) {
    try {
      return EvaluatesTrue(printCondition, key.SlipNo);
    } catch (const std::exception&) {
      return false;
    }
  }
  // Asking with create set can leave a new record behind, though it does not itself select the
  // form.
  TFileFormRecord* record = FindFormRecord(key, true);
  return record != nullptr && (record->Flags & kFormSelected) != 0;
}

std::int32_t TKBClient::CountFormCopiesInUse(std::int32_t formNo) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(formNo);
  if (def == nullptr) return 0;
  const bool hasCombination = definitions_.GetCombination(def->GetGroupId()) != nullptr;
  // Copies are counted only for a multi-copy form whose group has a combination; any other form
  // counts as a single copy, so the result is 0 or 1.
  const std::int32_t copies = def->IsMultiCopy() && hasCombination ? GetFormCopyCount(def->GetGroupId()) : 1;
  const std::string use = def->GetUseExpression();
  const std::string condition = def->GetConditionExpression();
  std::int32_t count = 0;
  for (std::int32_t c = 0; c < copies; ++c) {
    // Without a use expression the selected flag decides alone, and the condition is not
    // consulted.
    if (use.empty()) {
      const TFileFormRecord* record = formSelection_.Find(formNo, static_cast<std::int16_t>(c));
      if (record != nullptr && (record->Flags & kFormSelected) != 0) ++count;
      continue;
    }
    // A copy whose expressions cannot be evaluated is not counted.
    try {
      // Both expressions must hold for the same copy. If three copies meet the condition and their
      // use gives 1, 0 and 1, the count is 2.
      if (!condition.empty() && !EvaluatesTrue(condition, c)) continue;
      if (EvaluatesTrue(use, c)) ++count;
    } catch (const std::exception&) {
    }
  }
  return count;
}

std::int32_t TKBClient::SumTableRowsInUse(std::int32_t formNo, const std::vector<TMultiForm*>& groups) {
  if (groups.empty()) return 0;
  // With no form given, the first link that is not a secondary place names it. The first group
  // stands for all of them, so the groups passed in should belong to one combination.
  if (formNo < 0) {
    const TCombinationGroup* combination = definitions_.GetCombination(groups.front()->GetGroupId());
    if (combination == nullptr) return 0;
    for (const TXRef& link : combination->Links) {
      if (link.Kind != kXRefSecondaryPlace) {
        formNo = link.Form;
        break;
      }
    }
  }
  TFormInformationAbstract* def = definitions_.GetFormInfo(formNo);
  if (def == nullptr) return 0;
  const std::string use = def->GetUseExpression();
  std::int32_t sum = 0;
  // With no use expression there is nothing to choose copies by, so the changed rows of all copies
  // count.
  if (use.empty()) {
    for (TMultiForm* group : groups) sum += group->CountChangedRowsOfCopies();
    return sum;
  }
  const std::int32_t copies = def->IsMultiCopy() ? GetFormCopyCount(def->GetGroupId()) : 1;
  for (std::int32_t c = 0; c < copies; ++c) {
    try {
      if (!EvaluatesTrue(use, c)) continue;
    } catch (const std::exception&) {
      continue;
    }
    for (TMultiForm* group : groups) {
      // A group may have fewer copies than the form, so the copy is checked for each group. With
      // changed rows of 4, 7 and 1 in three copies and the middle one not in use, one group adds
      // 5.
      if (c >= group->GetCopyCount()) continue;
      if (auto* table = AsTable(group->GetCopy(c))) sum += table->CountChangedRows();
    }
  }
  return sum;
}

bool TKBClient::IsFormLocked(std::int32_t formNo, std::int32_t copy) {
  TFormInformationAbstract* def = formNo >= 0 ? definitions_.GetFormInfo(formNo) : nullptr;
  if (def == nullptr) return GetLocked();
  // A form without the lockable flag stays open even when the client is locked.
  if ((def->GetFlags() & kFormFlagLockable) == 0) return false;
  const TCombinationGroup* combination = definitions_.GetCombination(def->GetGroupId());
  TKBClient* spouse = GetSpouseClient();
  if (combination == nullptr || combination->Shared == 0 || spouse == nullptr) return GetLocked();
  if ((copy & kWholeFormCopy) != 0) return GetLocked() || spouse->GetLocked();
  // The spouse's lock reaches a shared form only for a copy that applies to the spouse too. For
  // the whole form, handled above, either lock is enough.
  return GetLocked() || (spouse->GetLocked() && spouse->GetFormCondition(def, copy) == kFormApplies);
}

void TKBClient::SetFormIncludedByField(const TQReference& ref, bool included) {
  const std::optional<TFieldLinks> links = definitions_.FindFieldLinks(ref);
  const std::int32_t formNo = FindApplicableForm(links, ref.Copy);
  if (formNo >= 0) SetFormIncluded(MakeFormRef(formNo, ref.Copy, 0), included);
  if (!links) return;
  for (std::size_t i = 0; i < links->Count(); ++i) {
    const TXRef link = links->At(i);
    // The first secondary place follows the same state without its condition being tested; later
    // secondary links are left alone.
    if (link.Kind != kXRefSecondaryPlace) continue;
    SetFormIncluded(MakeFormRef(link.Form, ref.Copy, 0), included);
    break;
  }
}

// Prefers the form's own groups and falls back to those of its combination, which other forms may
// show as well. ownIds tells the two apart, but with a null definition neither output is set, so
// callers start with ownIds false.
bool TKBClient::FormGroups(TFormInformationAbstract* def, TGroupIDList& ids, bool& ownIds) {
  if (def == nullptr) return false;
  def->GetGroupIds(ids);
  ownIds = !ids.empty();
  if (ownIds) return true;
  const TCombinationGroup* combination = definitions_.GetCombination(def->GetGroupId());
  if (combination == nullptr) return false;
  ids = combination->GroupIds;
  return true;
}

// A multi-copy group gives its copy; null for a copy that does not exist.
TPrimativeGroup* TKBClient::GroupCopy(std::int16_t groupIndex, std::int16_t copy) {
  if (groupIndex < 0 || groupIndex >= groups_.Count()) return nullptr;
  TPrimativeGroup* group = groups_.Group(groupIndex);
  if (auto* multi = AsCopies(group)) {
    // A group without copies is returned whatever copy is asked for.
    return copy >= 0 && copy < multi->GetCopyCount() ? multi->GetCopy(copy) : nullptr;
  }
  return group;
}

void TKBClient::RemoveForm(const TFormRef& key) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(key.FormNo);
  TGroupIDList ids;
  bool ownIds = false;
  const bool hasGroups = FormGroups(def, ids, ownIds);
  const std::int16_t copy = std::max<std::int16_t>(key.SlipNo, 0);
  if (ownIds || !hasGroups) {
    SetFormIncluded(key, false);
  } else {
    // Groups taken from a combination serve all its linked forms, so all of them are deselected
    // before the shared values are cleared. The combination cannot be null here, since FormGroups
    // returned true without own ids only after finding it.
    for (const TXRef& link : definitions_.GetCombination(def->GetGroupId())->Links) {
      SetFormIncluded(MakeFormRef(link.Form, copy, 0), false);
    }
  }
  for (std::int16_t id : ids) {
    if (TPrimativeGroup* group = GroupCopy(id, copy)) group->ClearValues();
  }
  // Recalculates once, after the last group is cleared, so no calculation sees the form half
  // emptied.
  if (file_ != nullptr) file_->Recalculate();
}

// Finds its groups as RemoveForm does but clears only the review mark bits. With a combination's
// groups this also affects the other forms that show them.
void TKBClient::ResetFormFlags(const TFormRef& key) {
  TGroupIDList ids;
  bool ownIds = false;
  if (!FormGroups(definitions_.GetFormInfo(key.FormNo), ids, ownIds)) return;
  const std::int16_t copy = std::max<std::int16_t>(key.SlipNo, 0);
  for (std::int16_t id : ids) {
    if (TPrimativeGroup* group = GroupCopy(id, copy)) group->ClearFlagBits(ffReviewMarkMask);
  }
  if (file_ != nullptr) file_->Recalculate();
}

std::uint8_t TKBClient::GetFormPrintState(const TFormRef& item, std::int32_t selectionType) {
  // A form that does not apply returns its own reason, such as being outside the categories, and
  // not a plain refusal.
  const std::uint8_t condition = GetFormCondition(definitions_.GetFormInfo(item.FormNo), item.SlipNo);
  if (condition != kFormApplies) return condition;
  std::uint8_t mask = 0;
  switch (selectionType) {
    case -5: mask = 2; break;
    case -4: mask = 4; break;
    case -3: mask = 1; break;
    case -2: mask = 0x40; break;
    // Any other selection type asks for nothing beyond the condition. The masks above go to
    // IsFormIncluded, where the use expression counts only if the mask includes
    // kConditionMaskInUse.
    default: return kFormApplies;
  }
  return IsFormIncluded(item, mask) ? kFormApplies : kFormNotApplicable;
}

namespace {

// Whether a form's alternative codes (code byte, text, NUL ..., ended by a
// further NUL) hold the name.
bool HasAlternativeCode(const std::string& codes, const std::string& name) {
  std::size_t at = 0;
  while (at + 1 < codes.size() && codes[at] != '\0') {
    // The search starts past the code byte. For A, K1, NUL, B, K2, NUL, NUL the first end is 3 and
    // gives K1; at then moves to 4, and the next end, 7, gives K2. A last entry without its NUL is
    // still compared.
    const std::size_t end = codes.find('\0', at + 1);
    const std::string text = codes.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    if (platform::cp1252::SameText(text, name)) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

}  // namespace

// Several forms may share a short name, and the condition chooses among them. If forms 10 and 25
// match and only 25 applies, the result is 25; if neither applies it is 10, the first match. -1
// means that the name is unknown.
std::int32_t TKBClient::FindFormIndex(const std::string& shortName, std::int16_t copy, bool searchAlternatives) {
  const std::vector<TFormInformationAbstract*> forms = definitions_.GetFormList();
  std::int32_t firstMatch = -1;
  for (TFormInformationAbstract* def : forms) {
    if (!platform::cp1252::SameText(def->ShortName(), shortName)) continue;
    if (firstMatch < 0) firstMatch = def->Number;
    if (GetFormCondition(def, copy) == kFormApplies) return def->Number;
  }
  if (searchAlternatives) {
    // Alternative codes are searched from the end of the list, so the last applicable form wins. A
    // short name match that did not apply stays the fallback, but an applicable form found here
    // goes before it.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
      if (!HasAlternativeCode((*it)->GetText1(), shortName)) continue;
      if (firstMatch < 0) firstMatch = (*it)->Number;
      if (GetFormCondition(*it, copy) == kFormApplies) return (*it)->Number;
    }
  }
  return firstMatch;
}
