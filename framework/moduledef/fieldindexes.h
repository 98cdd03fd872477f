// Indexes over the items of a field dictionary, built by the language set
// after the dictionary is read. None of them owns the items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/collection.h"
#include "framework/fieldref.h"
#include "framework/hashtable.h"
#include "framework/moduledef/fielddictionary.h"

// Dictionary items by Alias. Two aliases are the same when they agree after
// FoldAccentsUpper without regard to case, and the hash is taken over that
// same folded text, so every spelling that compares equal is found.
class TAliasCollection : public TKBHashTable {
 public:
  static constexpr int32_t kRequestedSize = 1024;

  TAliasCollection();

  int Compare(Key key1, Key key2) override;
  int32_t Hash(Key key) override;
  Key KeyOf(void* item) override;

  // The item whose Alias is Alias, or null.
  TFieldDictionaryItem* Find(const std::string& alias);
};

// A line key and the dictionary place of its item.
struct TPlacedLineKey {
  TFieldKey LineKey;
  std::int32_t Place = 0;
};

// Dictionary items by line key: LineForm, then BoxCode without regard to
// case. The language set uses Duplicates 1 (allow). Filled by
// IndexDictionary, the list may hold the line keys of dictionary places
// rather than items: an item is then built when the list first hands it
// out, and an Insert builds them all first.
class TLineInformationList : public TSortedCollection {
 public:
  TLineInformationList();

  int Compare(Key key1, Key key2) override;
  Key KeyOf(void* item) override;
  using TSortedCollection::Insert;
  int32_t Insert(void* item) override;

  // The item at Index.
  TFieldDictionaryItem* Item(int32_t index) const;
  // The (first) item of a line key, or null.
  TFieldDictionaryItem* Find(const TFieldKey& key);

  // Makes the empty list hold Keys, in line-key order, of Dictionary's
  // places.
  void AssignPlaces(TFieldDictionary& dictionary, std::vector<TPlacedLineKey> keys);

 private:
  // Replaces every placed key by its built item.
  void BuildPlaces();

  TFieldDictionary* dictionary_ = nullptr;
  std::vector<TPlacedLineKey> placed_;
};

// Dictionary items whose CT23Number is above 0, by that number (signed
// ascending).
class TCT23InformationList : public TLineInformationList {
 public:
  int Compare(Key key1, Key key2) override;
  Key KeyOf(void* item) override;

  TFieldDictionaryItem* Find(std::int32_t ct23Number);
};

// Fills the indexes (each may be null) from the dictionary's items in slot
// order: an item with a box code goes into Lines, one with a CT23 number
// above 0 into CT23, one with an alias into Aliases, where the first item of
// an alias is kept. With the dictionary's stored index the items of each
// index are taken from its lists, in the same order, without a walk over
// every item.
void IndexDictionary(TFieldDictionary& dictionary, TLineInformationList* lines, TCT23InformationList* ct23,
                     TAliasCollection* aliases);

// The orders a stored index holds, computed from the dictionary's items in
// stored (slot) order: what the module data compiler stores beside it.
TDictionaryOrders ComputeDictionaryOrders(TFieldDictionary& dictionary);
