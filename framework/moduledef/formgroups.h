// The small lists of the module definition that group or index forms: the
// form categories, the divisions, lists of form numbers (the module's index
// list and each keyword's forms) and the field tabs.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/moduledef/recordlist.h"

// A form category; a form's Category is its index in the category list.
struct TCategoryInfo {
  std::string Name;
  std::int32_t CategoryFlags = 0;  // kept as read
};

// Stored as a collection: Ownership byte, Int32 count, then per category its
// Name (string) and CategoryFlags (Int32).
class TCategoryList : public TRecordListOf<TKBCollection, TCategoryInfo> {
 public:
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

struct TDivisionInfo {
  std::string Name;
  std::uint8_t Data[8] = {};  // kept as read
};

// Stored as a collection: Ownership byte, Int32 count, then per division its
// Name (string) and 8 bytes.
class TDivisionList : public TRecordListOf<TKBCollection, TDivisionInfo> {
 public:
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

// Form numbers held directly in the entries (not owned). Stored as an Int32
// count and then the Int32 numbers in one block, with no ownership byte.
// Loading appends to what the list holds.
class TIndexList : public TKBCollection {
 public:
  TIndexList();

  void Load(TKBFiler& filer) override;
  // Writes every entry as it stands (a form number 0 is kept, not packed away).
  void Save(TKBFiler& filer) override;

  std::int32_t Value(std::int32_t index) const;
  std::int32_t Add(std::int32_t formNumber);
};

// The field tabs of the module definition: a plain list with no behaviour of
// its own (filled by the form set's hook).
class TFieldTabs : public TKBCollection {};
