// The client's lists around its field groups: every named group, sorted by
// name, and the kept values that the write rule did not store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "framework/amount.h"
#include "framework/collection.h"
#include "framework/fieldref.h"

class TPrimativeGroup;

// The client's groups, owned, ordered by name without regard to case (the
// order of the module's data structure, so a group's position is its group
// index). The client decides the duplicates mode.
class TGroupCollection : public TSortedCollection {
 public:
  TGroupCollection();
  ~TGroupCollection() override;

  // The group's TGroupName.
  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;
  // The sorted search, answered with one compare for a name after the last
  // one: a client creates its groups in name order, so each is appended.
  bool Search(Key key, std::int32_t& index) override;

  TPrimativeGroup* Group(std::int32_t index) const;
  // The group of that name, or null.
  TPrimativeGroup* FindByName(std::string_view name);
};

// A value the client keeps for a field because the group kept its stored
// value: the field, the amount (a choice as a whole-number amount) and the
// text.
class TCaprisaValue : public TObject {
 public:
  TCaprisaValue(const TQReference& reference, ::Amount amount, std::string text)
      : Reference(reference), Amount(amount), Text(std::move(text)) {}

  TQReference Reference;
  ::Amount Amount = 0;
  std::string Text;
};

// The client's kept values, owned, keyed by field reference in the order of
// CompareGroupRefs. The client decides the duplicates mode.
class TFieldCollection : public TSortedCollection {
 public:
  TFieldCollection();
  ~TFieldCollection() override;

  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;

  TCaprisaValue* Value(std::int32_t index) const;
  // The kept value of a field, or null.
  TCaprisaValue* Find(const TQReference& reference);
};
