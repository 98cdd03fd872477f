// TWriteJournal: what a run of writes changed in a client's groups, kept so
// that Undo puts every group back as it was. A client whose journal is open
// (TGroupClient::SetJournal) has its groups report each change before they
// make it (a write that changes nothing is not kept): a field's value and
// flag word, a table's rows inserted, deleted or exchanged, a link added or
// removed. A deleted row is not freed but kept by the journal until Undo
// puts it back, so links and pointers to it stay good. A change the journal cannot undo (a copy of a page added or
// deleted, an attachment, a whole group cleared) is refused before it is made: Refuse raises TJournalRefusal, which is
// not one of the module's errors, so no step's error handling takes it for its own; the journal also remembers it
// (Refused) in case a step catches it anyway.
//
// Change sources and masks are not logged write by write: KeepGroupState
// records them for a group, its rows and its copies before the run, and Undo
// restores them last.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "framework/amount.h"
#include "framework/module/fieldflags.h"

class TExpandingGroup;
class TPrimativeGroup;
class TSingleGroup;

// A change refused by an open journal.
class TJournalRefusal : public std::exception {
 public:
  const char* what() const noexcept override { return "the change cannot be undone by the write journal"; }
};

class TWriteJournal {
 public:
  TWriteJournal();
  // Frees the rows deleted and never put back (Undo not run).
  ~TWriteJournal();
  TWriteJournal(const TWriteJournal&) = delete;
  TWriteJournal& operator=(const TWriteJournal&) = delete;

  // --- what the groups report ----------------------------------------------
  // A field's stored value and flag word (Stored, Flags), before the write
  // rule stores Value under Source. Nothing is recorded for a write that
  // changes neither: the same value under a source without the transfer bit.
  template <class T>
  void Write(TSingleGroup& group, std::uint8_t kind, std::int32_t index, const T& stored, std::int32_t flags,
             const T& value, std::int32_t source) {
    if (value == stored && (source & kSourceTransferBit) == 0) return;
    Record(FieldPlace{&group, kind, index, flags}, stored);
  }
  // A field's flag word, before it becomes Value; nothing when it stays.
  void Flags(TSingleGroup& group, std::uint8_t kind, std::int32_t index, std::int32_t flags, std::int32_t value) {
    if (value != flags) entries_.emplace_back(FlagEntry{FieldPlace{&group, kind, index, flags}});
  }
  void RowInserted(TExpandingGroup& table, TSingleGroup& row) { entries_.emplace_back(RowInsertEntry{&table, &row}); }
  // Takes the row at Index out of the table (not freed) and keeps it; its
  // links are removed as freeing it would remove them.
  void RemoveRow(TExpandingGroup& table, std::int32_t index);
  void RowsExchanged(TExpandingGroup& table, std::int32_t a, std::int32_t b) {
    entries_.emplace_back(RowExchangeEntry{&table, a, b});
  }
  void LinkAdded(TPrimativeGroup& group, TPrimativeGroup& linked) {
    entries_.emplace_back(LinkAddEntry{&group, &linked});
  }
  // Before Group's link at Index is removed.
  void LinkRemoved(TPrimativeGroup& group, std::int32_t index, TPrimativeGroup& linked) {
    entries_.emplace_back(LinkRemoveEntry{&group, &linked, index});
  }
  // Raises TJournalRefusal.
  [[noreturn]] void Refuse();

  // --- the run -------------------------------------------------------------
  // Records the change source and mask of Group, its rows and its copies.
  void KeepGroupState(TPrimativeGroup& group);
  bool Refused() const { return refused_; }
  // Reverses every change in the opposite order, then restores the kept
  // sources and masks; the journal is empty afterwards. The client's
  // journal must be closed first, so the reversal is not logged.
  void Undo() noexcept;

 private:
  // A field of a group and its flag word before the change. The place is
  // kept by group and index, not by address: a group makes its value block
  // on its first write, so the addresses of its values can change.
  struct FieldPlace {
    TSingleGroup* Group;
    std::uint8_t Kind;
    std::int32_t Index;
    std::int32_t OldFlags;
  };
  struct NumberEntry {
    FieldPlace Place;
    Amount Old;
  };
  struct ChoiceEntry {
    FieldPlace Place;
    std::uint8_t Old;
  };
  struct TextEntry {
    FieldPlace Place;
    std::size_t Old;  // in oldTexts_
  };
  struct FlagEntry {
    FieldPlace Place;
  };
  struct RowInsertEntry {
    TExpandingGroup* Table;
    TSingleGroup* Row;
  };
  struct RowRemoveEntry {
    TExpandingGroup* Table;
    TSingleGroup* Row;  // owned until put back
    std::int32_t Index;
  };
  struct RowExchangeEntry {
    TExpandingGroup* Table;
    std::int32_t A;
    std::int32_t B;
  };
  struct LinkAddEntry {
    TPrimativeGroup* Group;
    TPrimativeGroup* Linked;
  };
  struct LinkRemoveEntry {
    TPrimativeGroup* Group;
    TPrimativeGroup* Linked;
    std::int32_t Index;
  };
  struct GroupStateEntry {
    TPrimativeGroup* Group;
    std::int32_t Source;
    std::int32_t Mask;
  };
  using Entry = std::variant<NumberEntry, ChoiceEntry, TextEntry, FlagEntry, RowInsertEntry, RowRemoveEntry,
                             RowExchangeEntry, LinkAddEntry, LinkRemoveEntry>;

  void Record(const FieldPlace& place, Amount old) { entries_.emplace_back(NumberEntry{place, old}); }
  void Record(const FieldPlace& place, std::uint8_t old) { entries_.emplace_back(ChoiceEntry{place, old}); }
  void Record(const FieldPlace& place, const std::string& old);
  // Puts the field's flag word back.
  static void RestoreFlags(const FieldPlace& place);
  void UndoEntry(Entry& entry);

  std::vector<Entry> entries_;
  std::vector<std::string> oldTexts_;
  std::vector<GroupStateEntry> groupStates_;
  bool refused_ = false;
};
