// Copies of multi-copy forms (kept alike on both clients of a couple when
// the form is shared) and the rows of tables.
#include <algorithm>

#include "framework/errors.h"
#include "framework/module/fieldflags.h"
#include "framework/module/messagerecords.h"
#include "framework/moduledef/combination.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/formdef.h"
#include "module/client/client.h"
#include "module/client/copyentries.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/tablegroup.h"

namespace {

// Null both for an index outside the collection and for a group without copies, so callers can
// pass the ids of a combination unchecked and skip what comes back null.
TMultiForm* AsMultiForm(TGroupCollection& groups, std::int32_t index) {
  if (index < 0 || index >= groups.Count()) return nullptr;
  return AsCopies(groups.Group(index));
}

// The group at Index, the copy asked for of a multi-copy group; null when
// there is no such group or copy (a saved return whose copies disagree).
TPrimativeGroup* FindGroupCopy(TGroupCollection& groups, std::int32_t index, std::int16_t copy) {
  if (index < 0 || index >= groups.Count()) return nullptr;
  TPrimativeGroup* group = groups.Group(index);
  auto* multi = AsCopies(group);
  if (multi == nullptr) return group;
  return copy >= 0 && copy < multi->GetCopyCount() ? multi->GetCopy(copy) : nullptr;
}

}  // namespace

// The first group with copies answers for the whole combination. This holds because inserting and
// deleting go through all its groups, which keeps their counts level; changing one group alone
// would break it.
std::int16_t TKBClient::GetFormCopyCount(std::int16_t combination) {
  const TCombinationGroup* group = definitions_.GetCombination(combination);
  if (group == nullptr) return 0;
  for (std::int16_t id : group->GroupIds) {
    if (TMultiForm* multi = AsMultiForm(groups_, id)) return multi->GetCopyCount();
  }
  return 0;
}

std::int16_t TKBClient::GetGroupCopyCount(std::int32_t groupIndex) {
  TMultiForm* multi = AsMultiForm(groups_, groupIndex);
  return multi != nullptr ? multi->GetCopyCount() : 0;
}

// The groups of the group's combination, or the group alone without one.
std::vector<std::int32_t> TKBClient::CopyFamily(std::int32_t groupIndex) {
  // An index outside the collection, or a group without a combination, comes back as a list of
  // just that index, so callers must still check it.
  TPrimativeGroup* group = groupIndex >= 0 && groupIndex < groups_.Count() ? groups_.Group(groupIndex) : nullptr;
  const TCombinationGroup* combination = group != nullptr ? definitions_.GetCombination(group->GetGroupId()) : nullptr;
  if (combination == nullptr) return {groupIndex};
  return {combination->GroupIds.begin(), combination->GroupIds.end()};
}

// One group with user entries is enough, so a copy whose own page is blank still counts as filled
// when another page of the combination holds an entry.
bool TKBClient::CopyHoldsUserEntries(std::int32_t groupIndex, std::int16_t copy) {
  for (const std::int32_t member : CopyFamily(groupIndex)) {
    // A page of the combination without copies is no part of the copy.
    if (member != groupIndex && AsMultiForm(groups_, member) == nullptr) continue;
    TPrimativeGroup* group = FindGroupCopy(groups_, member, copy);
    if (group != nullptr && GroupHoldsUserEntries(*group)) return true;
  }
  return false;
}

// A copy notice names the client by its interface, which the program's
// windows compare with the client they show.
TOpenFormInfo TKBClient::CopyNotice(std::int32_t formNo, std::int32_t copy, std::int32_t combination) {
  TOpenFormInfo info;
  info.Client = &Interface();
  info.Group = combination;
  info.FormNo = formNo;
  info.Slip = static_cast<std::int16_t>(copy);
  return info;
}

// The data is inserted in all groups before any notice goes out, so a form that reacts to the
// notice finds the copy complete. An unknown combination is ignored.
void TKBClient::InsertFormCopy(std::int16_t combination, std::int16_t position, std::int32_t source, bool withSpouse) {
  const TCombinationGroup* group = definitions_.GetCombination(combination);
  if (group == nullptr) return;
  for (auto id = group->GroupIds.rbegin(); id != group->GroupIds.rend(); ++id) {
    if (TMultiForm* multi = AsMultiForm(groups_, *id)) multi->InsertCopy(position, source);
  }
  if (file_ != nullptr) {
    for (const TXRef& link : group->Links) {
      // The notice carries a pointer to this local record, which is gone after the loop step, so a
      // receiver must not keep it.
      TOpenFormInfo info = CopyNotice(link.Form, position, combination);
      msg::Deliver(*file_, &TClientFile::Notify, msg::TCopyAdded{&info});
    }
  }
  TKBClient* spouse = GetSpouseClient();
  // Passing false stops the spouse from inserting back into this client, which would never end.
  // The spouse's copy is made with source 0, not the caller's source.
  if (withSpouse && group->Shared != 0 && spouse != nullptr) spouse->InsertFormCopy(combination, position, 0, false);
}

// Copies count from 0, so the old count is the number of the new copy: with copies 0 and 1, the
// new one is 2.
std::int16_t TKBClient::AddFormCopy(std::int16_t combination, std::int32_t source) {
  const std::int16_t count = GetFormCopyCount(combination);
  InsertFormCopy(combination, count, source, true);
  return count;
}

// The order matters: both clients' notices go out while the copy still exists on both, then the
// data goes, and the recalculation comes last so that it sees both clients without the copy.
void TKBClient::DeleteFormCopy(std::int32_t combination, std::int32_t copy, bool recalculate) {
  const TCombinationGroup* group = definitions_.GetCombination(combination);
  if (group == nullptr) return;
  BeforeDeleteFormCopy(combination, copy);
  TKBClient* spouse = group->Shared != 0 ? GetSpouseClient() : nullptr;
  NotifyCopyDeleting(*group, combination, copy);
  if (spouse != nullptr) spouse->NotifyCopyDeleting(*group, combination, copy);
  DeleteCopyHere(*group, copy);
  if (spouse != nullptr) spouse->DeleteCopyHere(*group, copy);
  SetModified();
  if (recalculate && file_ != nullptr) file_->Recalculate();
}

void TKBClient::NotifyCopyDeleting(const TCombinationGroup& combination, std::int32_t index, std::int32_t copy) {
  if (file_ == nullptr) return;
  for (const TXRef& link : combination.Links) {
    // Links that are a secondary place get no notice of their own; the closing notice for the
    // whole combination still covers them.
    if (link.Kind == kXRefSecondaryPlace) continue;
    TOpenFormInfo info = CopyNotice(link.Form, copy, index);
    msg::Deliver(*file_, &TClientFile::Notify, msg::TCopyDeleting{&info});
  }
  TOpenFormInfo whole = CopyNotice(kWholeCombination, copy, index);
  msg::Deliver(*file_, &TClientFile::Notify, msg::TCopyDeleting{&whole});
}

void TKBClient::DeleteCopyHere(const TCombinationGroup& combination, std::int32_t copy) {
  for (std::int16_t id : combination.GroupIds) DeleteGroupCopy(id, static_cast<std::int16_t>(copy));
  std::vector<std::int32_t> forms;
  for (const TXRef& link : combination.Links) {
    forms.push_back(link.Form);
    // The record is found through the selection, so it must leave the order list before RemoveCopy
    // takes it from the selection.
    if (TFileFormRecord* record = formSelection_.Find(link.Form, static_cast<std::int16_t>(copy))) {
      formOrder_.Remove(record);
    }
    formSelection_.RemoveCopy(link.Form, static_cast<std::int16_t>(copy));
  }
  topicStack_.RemoveCopy(forms, static_cast<std::int16_t>(copy));
}

// A bad index raises, but a group without copies is passed over, since a combination may contain
// such pages. The snapshots of the copy go with its data.
void TKBClient::DeleteGroupCopy(std::int32_t groupIndex, std::int16_t copy) {
  if (groupIndex < 0 || groupIndex >= groups_.Count()) throw EInvalidFormNo();
  TMultiForm* multi = AsMultiForm(groups_, groupIndex);
  if (multi == nullptr) return;
  multi->DeleteCopy(copy);
  snapShots_.RemoveCopy(static_cast<std::int16_t>(groupIndex), static_cast<std::uint8_t>(copy));
}

bool TKBClient::InsertRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row) {
  auto* table = AsTable(GetGroup(groupIndex, copy));
  if (table == nullptr) return false;
  // An empty table first gets a row 0, so one call on it leaves two rows, and inserting at row 1
  // is possible there.
  if (table->GetRowCount() == 0) table->InsertRow(0);
  table->InsertRow(row);
  return true;
}

bool TKBClient::DeleteTableRow(std::int32_t groupIndex, std::int16_t copy, std::int16_t row) {
  auto* table = AsTable(GetGroup(groupIndex, copy));
  if (table == nullptr) return false;
  table->DeleteRow(row);
  return true;
}

// A group or copy that does not exist has no rows: the counts answer 0.
std::int16_t TKBClient::GetRowCount(std::int32_t groupIndex, std::int32_t copy) {
  if ((copy & kWholeFormCopy) != 0) return 0;
  auto* table = AsTable(FindGroupCopy(groups_, groupIndex, static_cast<std::int16_t>(copy)));
  return table != nullptr ? table->GetRowCount() : 0;
}

// Only empty rows at the end are cut off: with 5 rows of which 0 and 2 are filled, the answer is
// 3. A group that is no table counts as one row unless it is empty.
std::int32_t TKBClient::GetUsedRowCount(std::int32_t groupIndex, std::int32_t copy) {
  if ((copy & kWholeFormCopy) != 0) return 0;
  TPrimativeGroup* group = FindGroupCopy(groups_, groupIndex, static_cast<std::int16_t>(copy));
  if (group == nullptr) return 0;
  auto* table = AsTable(group);
  if (table == nullptr) return group->IsEmpty() ? 0 : 1;
  std::int32_t used = table->GetRowCount();
  while (used > 0 && table->GetRow(used - 1)->IsEmptyRow(false)) --used;
  return used;
}

// Looks at copy 0 only. A row counts when its number in the column is not zero; a row too short to
// have the column is treated as unused.
std::int32_t TKBClient::GetUsedColumnRowCount(std::int32_t groupIndex, std::int32_t column) {
  auto* table = AsTable(GetGroup(groupIndex, 0));
  if (table == nullptr || column < 0) return 0;
  std::int32_t used = table->GetRowCount();
  while (used > 0) {
    TSingleGroup* row = table->GetRow(used - 1);
    if (column < row->GetNumberCount() && row->GetNumber(column) != 0) break;
    --used;
  }
  return used;
}

// Adds at most one copy, so the result can differ from the number asked for: with 2 copies, asking
// for 5 adds copy 2 and returns 2. Callers must use the returned number. A form without copies
// gives 0.
std::int16_t TKBClient::EnsureFormCopy(std::int32_t formNo, std::int16_t copy) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(formNo);
  if (def == nullptr || !def->IsMultiCopy()) return 0;
  if (copy >= 0 && copy < GetFormCopyCount(def->GetGroupId())) return copy;
  const std::int16_t added = AddFormCopy(def->GetGroupId(), changeSource_);
  if (file_ != nullptr) file_->Recalculate();
  return added;
}

// Unlike EnsureFormCopy, this adds copies until the one asked for exists: with 2 copies, asking
// for 5 adds 2 to 5 and returns 5. A negative number adds one copy. It does not recalculate, which
// is left to the caller.
std::int16_t TKBClient::EnsureFormCopyByIndex(std::int32_t structureIndex, std::int16_t copy) {
  const TDataStructureItem* item = definitions_.GetDataStructureItem(structureIndex);
  if (item == nullptr || (item->Attributes.Flags & kGroupHasCopies) == 0) return 0;
  const std::int16_t combination = item->Attributes.GroupId;
  // For an unknown combination the count stays 0 and nothing is added, so without this check the
  // loop below would not end.
  if (definitions_.GetCombination(combination) == nullptr) return 0;
  if (copy < 0) return AddFormCopy(combination, changeSource_);
  while (GetFormCopyCount(combination) <= copy) AddFormCopy(combination, changeSource_);
  return copy;
}

// A negative count is treated as 0. Surplus copies are deleted without asking whether they hold
// user entries.
void TKBClient::SetFormCount(std::int32_t formNo, std::int32_t count) {
  TFormInformationAbstract* def = definitions_.GetFormInfo(formNo);
  if (def == nullptr || !def->IsMultiCopy()) return;
  const std::int16_t combination = def->GetGroupId();
  while (GetFormCopyCount(combination) < count) AddFormCopy(combination, kSourceEntry);
  // Deletes from the highest copy down, so the numbers of the copies still to go do not shift:
  // from 4 to 2 removes copy 3, then 2. Each deletion recalculates the file.
  for (std::int32_t copy = GetFormCopyCount(combination) - 1; copy >= std::max(count, 0); --copy) {
    DeleteFormCopy(combination, copy, true);
  }
}
