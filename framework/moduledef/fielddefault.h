// The field defaults of a module: the value a field takes in a new return.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/fieldref.h"

struct TFieldDefault {
  TQReference Field;        // the key
  std::int64_t Amount = 0;  // default of a number field (value x 10,000)
  std::string Text;         // default of a text field
  std::uint8_t Choice = 0;  // default of a choice field
};

// Records (TFieldDefault made with NewRecord) ordered by Form, Copy, Row,
// Field and Kind, each ascending; the key is the item's TQReference, so a
// default is found by Search with a field reference. Stored: Duplicates
// byte, Ownership byte, Int32 count, then per item Field (8 bytes), Amount
// (8 bytes), Text and Choice. Loading enters each item in its sorted place
// under the stored Duplicates rule (2: a repeated field raises "Duplicate
// Object index"; what was read before stays in the list).
class TFieldDefaultCollection : public TSortedCollection {
 public:
  TFieldDefaultCollection();

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  Key KeyOf(void* item) override;
  int Compare(Key key1, Key key2) override;
  void Load(TKBFiler& filer) override;

  TFieldDefault* Item(int32_t index) const { return static_cast<TFieldDefault*>(At(index)); }
  // The default of a field, or null.
  TFieldDefault* Find(const TQReference& field);
};
