// The link operations of TPrimativeGroup.
#include <algorithm>

#include "framework/errors.h"
#include "module/datamodel/groupclient.h"
#include "module/datamodel/groupcollection.h"
#include "module/datamodel/groupkinds.h"
#include "module/datamodel/multiform.h"
#include "module/datamodel/primativegroup.h"
#include "module/datamodel/singlegroup.h"
#include "module/datamodel/tablegroup.h"
#include "module/datamodel/writejournal.h"

// An exact match comes first. Failing that, the link at the place where the key would go is
// accepted if client and group agree and the copy agrees or the key's copy is negative. The row is
// not compared, so the key of a table can find a linked row of it. On success index is the place
// of the link returned, whose key may differ from the one asked for.
TPrimativeGroup* TPrimativeGroup::FindLink(const TLinkKey& key, std::int32_t& index) {
  index = 0;
  if (!Links()) return nullptr;
  if (Links()->Search(&key, index)) return Links()->Group(index);
  if (index >= Links()->Count()) return nullptr;
  TPrimativeGroup* near = Links()->Group(index);
  const TLinkKey& found = near->LinkKey();
  bool sameGroup = found.ClientNo == key.ClientNo && found.GroupIndex == key.GroupIndex;
  bool copyFits = found.CopyNo == key.CopyNo || key.CopyNo < 0;
  return sameGroup && copyFits ? near : nullptr;
}

TPrimativeGroup* TPrimativeGroup::FindLinkTo(const TPrimativeGroup& group) {
  std::int32_t index = 0;
  return FindLink(group.LinkKey(), index);
}

// Makes one side of a link. Add may leave the list as it was, so the journal hears of the link
// only if the count grew.
void TPrimativeGroup::InsertLink(TPrimativeGroup* group) {
  if (!Links()) LinkSlot() = std::make_unique<TLinkCollection>();
  const std::int32_t count = Links()->Count();
  Links()->Add(group);
  TWriteJournal* journal = Journal();
  if (journal != nullptr && Links()->Count() != count) journal->LinkAdded(*this, *group);
}

void TPrimativeGroup::LinkGroup(TPrimativeGroup* group) {
  // Both refusals come before the first insertion, so a refused link leaves neither side changed.
  if (group == nullptr || group == this) throw EInvalidLink();
  TPrimativeGroup* found = FindLinkTo(*group);
  if (found == group) return;
  if (found != nullptr) throw EInvalidLink();
  InsertLink(group);
  group->InsertLink(this);
}

// A group without links holds no collection, so Links() must be tested before use, and a pointer
// to it must not be kept across a removal.
void TPrimativeGroup::FreeEmptyLinks() {
  if (Links() && Links()->Count() == 0) LinkSlot().reset();
}

void TPrimativeGroup::RemoveLinkAt(std::int32_t index) {
  if (!Links()) TKBCollection::Error(index);
  // The journal is told first, while the linked group can still be read at this index.
  if (TWriteJournal* journal = Journal()) journal->LinkRemoved(*this, index, *Links()->Group(index));
  Links()->DeleteAt(index);
  FreeEmptyLinks();
}

std::int16_t TPrimativeGroup::GetLinkCount() const {
  return Links() ? static_cast<std::int16_t>(Links()->Count()) : std::int16_t{0};
}

void TPrimativeGroup::DropBackLink(const TPrimativeGroup& group) {
  if (!Links()) return;
  std::int32_t index = 0;
  // Unlike FindLink this takes only the exact key, and the pointer must agree too, so a link to
  // another group under the same key stays.
  if (Links()->Search(&group.LinkKey(), index) && Links()->Group(index) == &group) RemoveLinkAt(index);
}

TPrimativeGroup* TPrimativeGroup::UnlinkGroup(const TPrimativeGroup& group) {
  std::int32_t index = 0;
  TPrimativeGroup* linked = FindLink(group.LinkKey(), index);
  if (linked == nullptr) return nullptr;
  RemoveLinkAt(index);
  // The link found may be a near match, such as a row when the table was given, so the back link
  // is dropped from linked and not from group.
  linked->DropBackLink(*this);
  return linked;
}

TPrimativeGroup* TPrimativeGroup::UnlinkGroups(const std::vector<TPrimativeGroup*>& groups) {
  TPrimativeGroup* result = nullptr;
  // Runs from the last entry to the first and overwrites the result, so the earliest entry that
  // had a link decides it: given A, B and C with B and C linked, both are unlinked and B is
  // returned.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (*it == nullptr) continue;
    if (TPrimativeGroup* linked = UnlinkGroup(**it)) result = linked;
  }
  return result;
}

TSingleGroup* TPrimativeGroup::GetOrAddLinkedRow(TExpandingGroup& table) {
  // Relies on FindLink's near match, by which the table's key finds a linked row.
  if (auto* row = AsPage(FindLinkTo(table))) return row;
  TSingleGroup* row = table.GetRow(table.AddRow());
  LinkGroup(row);
  return row;
}

void TPrimativeGroup::RemoveLinks(std::int32_t mode) {
  if (!Links()) return;
  // Downwards, because deleting entry i shifts the later ones, which have been dealt with by then.
  for (std::int32_t i = Links()->Count() - 1; i >= 0; --i) {
    TPrimativeGroup* linked = Links()->Group(i);
    bool remove = false;
    bool both = false;
    if (mode == kRemoveAllLinks) {
      remove = both = true;
    } else if (mode == kRemoveOneSidedLinks) {
      std::int32_t index = 0;
      // The linked group has no link back in this case, so both stays false and only this side
      // changes.
      remove = !linked->Links() || !linked->Links()->Search(&LinkKey(), index);
    } else {
      remove = both = linked->ClientNo() != ClientNo();
    }
    if (!remove) continue;
    if (TWriteJournal* journal = Journal()) journal->LinkRemoved(*this, i, *linked);
    Links()->DeleteAt(i);
    if (both) linked->DropBackLink(*this);
  }
  // Must wait until the loop is over, since the loop reads Links() on each turn.
  FreeEmptyLinks();
}

// Without a file any number leads to the group's own client. With one, 1 leads to client 1 and any
// other number to client 0.
TGroupClient* TPrimativeGroup::LinkTargetClient(std::int16_t clientNo) const {
  if (client_ == nullptr) return nullptr;
  if (!client_->HasFile()) return client_;
  return client_->GetFileClient(clientNo == 1 ? 1 : 0);
}

void TPrimativeGroup::ResolveLinks() {
  if (!LinkFixUps()) return;
  // Taken out of the group first, so a record is tried once and a later call finds nothing to
  // repeat.
  std::unique_ptr<TLinkFixUpCollection> fixUps = std::move(extras_->LinkFixUps);
  // A saved file names only the groups and clients it holds (0 and 1): a
  // record naming anything else is damage, dropped and told.
  const bool fromFile = client_ != nullptr && client_->ReadingFileLinks();
  for (std::int32_t i = fixUps->Count() - 1; i >= 0; --i) {
    const TLinkFixUp& entry = *fixUps->Items(i);
    // Outside a file read a drop is silent. GroupIndex stays -1 when no group was found for the
    // name.
    const auto drop = [&](const TPrimativeGroup* named) {
      if (!fromFile) return;
      TLinkKey to{entry.ClientNo, -1, entry.CopyNo, entry.RowNo};
      if (named != nullptr) to.GroupIndex = named->GroupIndex();
      client_->LinkDropped({LinkKey(), to, entry.Name, TLinkDrop::NotHeld});
    };
    TGroupClient* client = LinkTargetClient(entry.ClientNo);
    // LinkTargetClient would lead a number such as 7 to an existing client, where the name might
    // match, so the number itself is checked for records from a file.
    if (client == nullptr || (fromFile && entry.ClientNo != 0 && entry.ClientNo != 1)) {
      drop(nullptr);
      continue;
    }
    try {
      TPrimativeGroup* group = client->FindGroupByName(entry.Name, entry.CopyNo, entry.RowNo);
      // Only this side changes: the linked group's own record holds the
      // opposite link. A link to itself is never made.
      if (group != nullptr && group != this) InsertLink(group);
      else drop(group);
    } catch (const Exception&) {
      // An entry that cannot be resolved is dropped.
      drop(nullptr);
    }
  }
}

namespace {

// Tells the client of each link of Group whose linked group holds no link
// back to it.
void TellOneSidedLinksOf(const TPrimativeGroup& group) {
  TLinkCollection* links = group.Links();
  if (links == nullptr || group.Client() == nullptr) return;
  const TLinkKey& key = group.LinkKey();
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    const TPrimativeGroup& linked = *links->Group(i);
    // Links to the other client of a couple are resolved and dropped with
    // that client's records (and again on every calculation): not damage.
    if (linked.ClientNo() != key.ClientNo) continue;
    std::int32_t index = 0;
    // Searches for the exact key, so a link back to another row or copy of this group does not
    // count.
    if (linked.Links() != nullptr && linked.Links()->Search(&key, index)) continue;
    group.Client()->LinkDropped({key, linked.LinkKey(), {}, TLinkDrop::OneSided});
  }
}

}  // namespace

void TellOneSidedLinks(TPrimativeGroup& group) {
  TellOneSidedLinksOf(group);
  // Rows and copies hold links of their own. The recursion would also reach the rows of a copy
  // that is a table.
  if (TExpandingGroup* table = AsTable(&group)) {
    for (std::int32_t i = 0; i < table->GetRowCount(); ++i) TellOneSidedLinks(*table->GetRow(i));
  }
  if (TMultiForm* copies = AsCopies(&group)) {
    for (std::int32_t i = 0; i < copies->GetCopyCount(); ++i) TellOneSidedLinks(*copies->GetCopy(i));
  }
}

IPrimativeGroup* TPrimativeGroup::GetNamedGroup(const std::string& name) {
  if (client_ == nullptr) return nullptr;
  TPrimativeGroup* named = client_->GetGroups().FindByName(name);
  if (named == nullptr) return nullptr;
  // Copy -1 lets FindLink accept a link to whichever copy it meets, so the result is the linked
  // group and not necessarily the one found by name.
  TLinkKey key{named->ClientNo(), named->GroupIndex(), -1, named->RowNo()};
  std::int32_t index = 0;
  return FindLink(key, index);
}

// Returns the matching entry of forms, not a group index, or -1 with copy and row left untouched.
// Forms are tried in the given order and links from the last, so the earliest form with a link
// wins, and within it the last link.
std::int32_t TPrimativeGroup::FindLinkedGroupIndex(const std::vector<std::int32_t>& forms, std::int32_t& copy,
                                                   std::int32_t& row) {
  if (!Links() || client_ == nullptr) return -1;
  for (std::int32_t form : forms) {
    TGroupIDList groupIndexes;
    if (!client_->GetFormGroupIndexes(form, groupIndexes)) continue;
    for (std::int32_t i = Links()->Count() - 1; i >= 0; --i) {
      TPrimativeGroup* linked = Links()->Group(i);
      // The form's group indexes come from this client, so a group of another client could match
      // by number alone.
      if (linked->ClientNo() != ClientNo()) continue;
      if (std::find(groupIndexes.begin(), groupIndexes.end(), linked->GroupIndex()) == groupIndexes.end()) continue;
      copy = linked->CopyNo();
      row = linked->RowNo();
      return form;
    }
  }
  return -1;
}

Amount SumOverLinkedGroups(const TPrimativeGroup& group, std::int16_t groupIndex, std::int16_t copyNo,
                           const std::vector<std::int32_t>& fields) {
  TLinkCollection* links = group.Links();
  if (links == nullptr) return 0;
  Amount total = 0;
  for (std::int32_t i = 0; i < links->Count(); ++i) {
    // Tables and copy containers are passed over; only linked pages are summed. A negative copyNo
    // takes all copies.
    auto* linked = AsPage(links->Group(i));
    if (linked == nullptr || linked->GroupIndex() != groupIndex) continue;
    if (copyNo >= 0 && linked->CopyNo() != copyNo) continue;
    if (__builtin_add_overflow(total, linked->SumList(fields), &total)) throw EAmountOverflow();
  }
  return total;
}
