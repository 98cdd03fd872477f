// A sorted map from Int32 keys to texts, stored as a sorted collection of
// (Key, Text) records.
#pragma once

#include <cstdint>
#include <string>

#include "framework/collection.h"

struct TSparseStringItem {
  int32_t Key = 0;  // first, so the item is its own key pointer
  std::string Text;
};

class TSparseStrings : public TSortedOnIntegerCollection {
 public:
  // Owns its items as records.
  TSparseStrings();

  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  Key KeyOf(void* item) override;

  // The text under key, or the empty text.
  std::string GetString(int32_t key);
  // Replaces, inserts, or (empty text) removes the key.
  void SetString(int32_t key, const std::string& text);

  // The Text of the TSparseStringItem at index, or the empty text when index
  // is not below the collection's count.
  static std::string GetCollectionString(const TKBCollection& collection, int32_t index);
};
