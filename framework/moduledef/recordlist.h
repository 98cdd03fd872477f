// A collection whose entries are plain records of one type, allocated with
// NewRecord and owned as records.
#pragma once

#include <cstdint>

#include "framework/collection.h"
#include "framework/object.h"

template <class Base, class Item>
class TRecordListOf : public Base {
 public:
  TRecordListOf() { this->SetOwnership(kOwnsRecords); }

  Item* Items(std::int32_t index) const { return static_cast<Item*>(this->At(index)); }
  // Takes a record made with NewRecord<Item>; returns its index.
  std::int32_t Add(Item* item) { return this->Insert(item); }
};
