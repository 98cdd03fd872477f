// A chained string-to-integer hash and the string list that keeps two hash
// indexes over its lines (whole strings and names), so that looking up a
// section or a value name in a large settings file does not scan the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/stringlist.h"

// Chained hash from string to Int32 with a fixed number of buckets. A new
// item goes to the head of its bucket's chain, so a key added twice is found
// as the later one.
class TStringHash {
 public:
  explicit TStringHash(std::size_t bucketCount = 256);
  ~TStringHash();
  TStringHash(const TStringHash&) = delete;
  TStringHash& operator=(const TStringHash&) = delete;

  void Add(const std::string& key, std::int32_t value);
  void Clear();
  // Removes the first item found for the key.
  void Remove(const std::string& key);
  // Sets the value of the first item found for the key; false when absent.
  bool Modify(const std::string& key, std::int32_t value);
  // The value of the first item found for the key, -1 when absent.
  std::int32_t ValueOf(const std::string& key) const;
  bool Find(const std::string& key) const;

  // Exact maintenance for lists whose keys repeat: act on the item that
  // holds this key with this value, not just the first one of the key.
  void RemoveItem(const std::string& key, std::int32_t value);
  void ModifyItem(const std::string& key, std::int32_t oldValue, std::int32_t newValue);

  // (h rotated left by 2) xor byte over the key's bytes, starting from 0.
  static std::uint32_t HashOf(const std::string& key);

 private:
  struct Item {
    std::string key;
    std::int32_t value;
    Item* next;
  };
  Item** Slot(const std::string& key) const;
  Item** SlotOfItem(const std::string& key, std::int32_t value) const;

  std::vector<Item*> buckets_;
};

// String list with two lazily built hash indexes keyed on upper-cased text:
// one of the whole lines (IndexOf) and one of the names (IndexOfName). Both
// lookups ignore case whatever CaseSensitive says.
class THashedStringList : public TStringList {
 public:
  THashedStringList();
  ~THashedStringList() override;

  using TStringList::Add;
  int AddObject(const std::string& text, void* object) override;
  void Put(int index, const std::string& text) override;
  void Delete(int index) override;
  void Clear() override;
  void Exchange(int index1, int index2) override;

  int IndexOf(const std::string& text) const override;
  int IndexOfName(const std::string& name) const override;

 private:
  static std::string ValueKey(const std::string& line);
  // The name key of a line; false for a line without "=".
  static bool NameKey(const std::string& line, std::string& key);

  void BuildValueHash() const;
  void BuildNameHash() const;

  mutable std::unique_ptr<TStringHash> valueHash_;
  mutable std::unique_ptr<TStringHash> nameHash_;
  mutable bool valueHashValid_ = false;
  mutable bool nameHashValid_ = false;
};
