// A collection whose entries are plain records of one type, allocated with
// NewRecord. Entries are released as records whatever Ownership byte a
// stored list carried, so a damaged byte can neither leak the records nor
// free them as objects; the byte itself is kept and written back.
#pragma once

#include <cstdint>

#include "framework/collection.h"
#include "framework/object.h"

template <class Base, class Item>
class TRecordListOf : public Base {
 public:
  TRecordListOf() { this->SetOwnership(kOwnsRecords); }
  ~TRecordListOf() override { this->FreeAll(); }

  void FreeItem(void* item) override { DisposeRecord(item); }

  Item* Items(std::int32_t index) const { return static_cast<Item*>(this->At(index)); }
  // Takes a record made with NewRecord<Item>; returns its index.
  std::int32_t Add(Item* item) { return this->Insert(item); }
};
