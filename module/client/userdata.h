// A client's user data: name/value texts that automation reads and writes,
// stored with the client. Names differing only in case are the same name.
//
// Stored as a sorted collection: UInt8 duplicates mode, UInt8 ownership,
// Int32 count, then per pair Name and Value as wide strings (Int32 count,
// then UTF-16 units).
#pragma once

#include <string>

#include "framework/collection.h"

struct TUserDataItem {
  std::u16string Name;
  std::u16string Value;
};

class TUserDataList : public TSortedCollection {
 public:
  TUserDataList();

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  // Case-insensitive comparison of the names as single-byte text.
  int Compare(Key key1, Key key2) override;
  // Reads the pairs, then orders them by name; of pairs with the same name
  // the last read wins.
  void Load(TKBFiler& filer) override;

  TUserDataItem* Item(std::int32_t index) const { return static_cast<TUserDataItem*>(At(index)); }
  // The value of a name; empty (and nothing added) when absent.
  std::u16string Get(const std::u16string& name);
  // Replaces the value of the name, adding the pair when absent.
  void Put(const std::u16string& name, const std::u16string& value);

 private:
  void Reorder();
};
