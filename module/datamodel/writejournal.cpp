/*
 * Logs changes to a client's groups and reverses them. Each entry holds just what its own reversal
 * needs, and UndoEntry picks the handler by the entry's type. Undo runs from the newest entry to
 * the oldest, so each handler finds the group as it was right after its change. A removed row
 * belongs to its entry until it goes back into the table or the journal is destroyed.
 */
#include "module/datamodel/writejournal.h"

#include <memory>
#include <utility>

#include "module/datamodel/groupkinds.h"
#include "module/datamodel/links.h"
#include "module/datamodel/singlegroup.h"

namespace {

// An entry's reversal, one overload per kind of change.
template <class... Handlers>
struct Reversal : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Reversal(Handlers...) -> Reversal<Handlers...>;

}  // namespace

// Room for a return's groups and rows and a pass's changes at once, so the
// lists do not grow through a chain of copies.
TWriteJournal::TWriteJournal() {
  entries_.reserve(256);
  groupStates_.reserve(512);
}

TWriteJournal::~TWriteJournal() {
  for (Entry& entry : entries_) {
    if (auto* removed = std::get_if<RowRemoveEntry>(&entry)) delete removed->Row;
  }
}

void TWriteJournal::Record(const FieldPlace& place, const std::string& old) {
  oldTexts_.push_back(old);
  entries_.emplace_back(TextEntry{place, oldTexts_.size() - 1});
}

void TWriteJournal::RestoreFlags(const FieldPlace& place) {
  place.Group->values_.SetFlag(place.Kind, place.Index, place.OldFlags);
}

void TWriteJournal::Refuse() {
  refused_ = true;
  throw TJournalRefusal();
}

void TWriteJournal::RemoveRow(TExpandingGroup& table, std::int32_t index) {
  TSingleGroup* row = table.GetRow(index);
  // As freeing it would, and logged: its links go both ways.
  row->RemoveLinks(kRemoveAllLinks);
  // Makes the room while the table still holds the row, so adding the entry cannot run out of
  // memory once no table owns it. It comes after RemoveLinks, whose own entries would use the room
  // up.
  entries_.reserve(entries_.size() + 1);
  table.rows_.DeleteAt(index);
  entries_.emplace_back(RowRemoveEntry{&table, row, index});
}

void TWriteJournal::KeepGroupState(TPrimativeGroup& group) {
  groupStates_.push_back({&group, group.changeSource_, group.changeMask_});
  if (TExpandingGroup* table = AsTable(&group)) {
    for (std::int32_t i = 0; i < table->GetRowCount(); ++i) KeepGroupState(*table->GetRow(i));
  } else if (TMultiForm* copies = AsCopies(&group)) {
    for (std::int32_t i = 0; i < copies->GetCopyCount(); ++i) KeepGroupState(*copies->GetCopy(i));
  }
}

void TWriteJournal::UndoEntry(Entry& entry) {
  std::visit(Reversal{
                 [](NumberEntry& e) { e.Place.Group->values_.SetNumber(e.Place.Index, e.Old), RestoreFlags(e.Place); },
                 [](ChoiceEntry& e) { e.Place.Group->values_.SetChoice(e.Place.Index, e.Old), RestoreFlags(e.Place); },
                 [this](TextEntry& e) {
                   e.Place.Group->values_.SetText(e.Place.Index, std::move(oldTexts_[e.Old]));
                   RestoreFlags(e.Place);
                 },
                 [](FlagEntry& e) { RestoreFlags(e.Place); },
                 [](RowInsertEntry& e) {
                   const std::int32_t index = e.Table->rows_.IndexOf(ObjectItem(e.Row));
                   e.Table->rows_.FreeAt(index);
                   e.Table->RenumberFrom(index);
                 },
                 [](RowRemoveEntry& e) {
                   e.Table->rows_.InsertAt(e.Index, ObjectItem(e.Row));
                   // The table owns the row again, so the destructor must not find it here.
                   e.Row = nullptr;
                   e.Table->RenumberFrom(e.Index);
                 },
                 [](RowExchangeEntry& e) { e.Table->ExchangeRowsHere(e.A, e.B); },
                 [](LinkAddEntry& e) {
                   TLinkCollection& links = *e.Group->Links();
                   links.DeleteAt(IndexOfGroup(links, e.Linked));
                   e.Group->FreeEmptyLinks();
                 },
                 [](LinkRemoveEntry& e) {
                   // The collection may have gone with its last link, so it is made again before
                   // the link returns to its old index.
                   if (!e.Group->Links()) e.Group->LinkSlot() = std::make_unique<TLinkCollection>();
                   e.Group->Links()->InsertAt(e.Index, ObjectItem(e.Linked));
                 },
             },
             entry);
}

void TWriteJournal::Undo() noexcept {
  // With 0 overwritten by 5 and then by 6, the entries hold 0 and 5: backwards this restores 5,
  // then 0, while forwards it would end at 5.
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) UndoEntry(*entry);
  entries_.clear();
  oldTexts_.clear();
  // By now each removed row is back in its table; where a group was kept twice, its earliest state
  // wins.
  for (auto state = groupStates_.rbegin(); state != groupStates_.rend(); ++state) {
    state->Group->changeSource_ = state->Source;
    state->Group->changeMask_ = state->Mask;
  }
  groupStates_.clear();
}
