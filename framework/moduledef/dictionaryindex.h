// The look-up orders of a field dictionary and where its items lie,
// computed once by the module data compiler and stored beside the
// dictionary, so that a dictionary read in place finds its items and fills
// its line, CT23 and alias indexes without sorting its keys or walking
// every item at load.
//
// A place is an item's position in the dictionary's stored order. Format,
// all integers little-endian:
//   offset  bytes   field
//   0       4       UInt32 N, the dictionary's stored items
//   4       4       UInt32 L, the items with a box code
//   8       4       UInt32 C, the items with a CT23 number above 0
//   12      4       UInt32 A, the items with an alias
//   16      4 * N   UInt32 where each item starts, in place order, counted
//                   from the first item's start (so the first is 0)
//   then    4       UInt32 where the last item ends, counted likewise
//   then    12 * N  by key: the item's 8-byte reference as stored, then
//                   UInt32 its place; ascending by the reference read as a
//                   signed 64-bit value (the dictionary's own key order)
//   then    12 * L  the boxed items in line order: the item's 8-byte line
//                   key as stored (Int16 form, six code bytes), then UInt32
//                   its place; by line key, and among equal keys the later
//                   place first (the order inserting them in stored order
//                   gives)
//   then    4 * N   per place, UInt32 where its item's record lies among the
//                   L above, or kNoLine when the item has no box code
//   then    4 * C   UInt32 places of the CT23-numbered items, ascending
//   then    4 * A   UInt32 places of the items with an alias, ascending
// and nothing after.
//
// The module data compiler computes every order by sorting, so the reader
// does not walk the whole index at load to prove them: that would read
// every page of it for the few look-ups a run makes. At load it checks the
// counts against the bytes (each count backed by exactly the bytes that
// follow, N the dictionary's count), that the first item starts at 0 and
// the last end lies inside the dictionary's bytes, and that the last item
// is the index's own (its bytes end at the last end, its key leads back to
// its place, the lists hold it as its kinds say): an index that fails is
// not taken, and the dictionary walks its items and computes its orders as
// it would with no index. Everything else is checked where it is read, before any
// offset from the index is used:
// - an item when it is first read: it starts at least an item's least size
//   before the next one, which starts no later than the last end; its
//   bytes end where the next starts; its key leads back to its place; and
//   each list holds it exactly when it is of the list's kind (a line record
//   only when its own place's entry names it);
// - a look-up: the place a key leads to is one of the items, and the item
//   there holds that key;
// - the lists, when the dictionary's indexes are made from them (CheckLists):
//   the lines hold box codes in line order, each named by its own place's
//   entry, and the CT23 and alias places ascend over the items.
// A taken index that misstates any of these raises EReadError at that read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/fieldref.h"

inline constexpr const char* kDictionaryIndexResource = "DICTIONARYINDEX";

// A stored dictionary index, read in place.
class TDictionaryIndex {
 public:
  static constexpr std::size_t kHeaderBytes = 16;
  static constexpr std::size_t kStartBytes = 4;
  static constexpr std::size_t kKeyRecordBytes = 12;
  static constexpr std::size_t kLineRecordBytes = 12;
  static constexpr std::size_t kPlaceBytes = 4;
  static constexpr std::uint32_t kNoLine = 0xFFFFFFFF;

  // Takes Bytes as they lie when their counts fit a dictionary of
  // ItemCount items whose first item starts ItemBytes before the end of its
  // resource (see above); otherwise returns false and stays empty.
  bool Take(std::span<const std::uint8_t> bytes, std::uint32_t itemCount, std::size_t itemBytes);
  void Reset() { *this = {}; }
  bool Taken() const { return taken_; }

  std::uint32_t Count() const { return count_; }
  // Where the item at Place starts, counted from the first item's start;
  // ItemStart(N) is where the last one ends.
  std::uint32_t ItemStart(std::uint32_t place) const;
  // Whether the item at Place (below N) starts at least an item's least
  // size before the next one, and that one no later than the last end: its
  // bytes then lie inside the dictionary's.
  bool ItemFits(std::uint32_t place) const;
  // The place of the item whose stored reference reads as Key, or -1;
  // EReadError when the key's record names a place past the items.
  std::int32_t FindPlace(std::int64_t key) const;

  std::uint32_t LineCount() const { return static_cast<std::uint32_t>(lines_.size() / kLineRecordBytes); }
  TFieldKey LineKey(std::uint32_t index) const;
  std::uint32_t LinePlace(std::uint32_t index) const;
  std::uint32_t CT23Count() const { return Count(ct23_); }
  std::uint32_t CT23Place(std::uint32_t index) const { return PlaceAt(ct23_, index); }
  std::uint32_t AliasCount() const { return Count(aliases_); }
  std::uint32_t AliasPlace(std::uint32_t index) const { return PlaceAt(aliases_, index); }

  // Raises EReadError unless the lines hold box codes in line order, each
  // at a place below N whose own entry names it, and the CT23 and alias
  // places ascend below N. Reads every list whole: for whoever walks them.
  void CheckLists() const;

  // Whether the lists hold Place: the lines with the line key Key (through
  // its place's entry, naming a record of that place), the CT23 and alias
  // lists at all.
  bool ListsLine(const TFieldKey& key, std::uint32_t place) const;
  bool ListsCT23(std::uint32_t place) const { return ListsAscending(ct23_, place); }
  bool ListsAlias(std::uint32_t place) const { return ListsAscending(aliases_, place); }

 private:
  static std::uint32_t Count(std::span<const std::uint8_t> places) {
    return static_cast<std::uint32_t>(places.size() / kPlaceBytes);
  }
  static std::uint32_t PlaceAt(std::span<const std::uint8_t> places, std::uint32_t index);
  static bool ListsAscending(std::span<const std::uint8_t> places, std::uint32_t place);

  bool taken_ = false;
  std::uint32_t count_ = 0;
  std::span<const std::uint8_t> starts_, byKey_, lines_, lineOfPlace_, ct23_, aliases_;
};

// What an index stores, as the dictionary computes it without one.
struct TDictionaryOrders {
  struct KeyedPlace {
    std::int64_t Key = 0;
    std::uint32_t Place = 0;
  };
  struct PlacedLine {
    TFieldKey LineKey;
    std::uint32_t Place = 0;
  };
  std::vector<std::uint32_t> Starts;  // one per stored item, then the last one's end
  std::vector<KeyedPlace> ByKey;      // one per stored item
  std::vector<PlacedLine> Lines;
  std::vector<std::uint32_t> CT23, Aliases;
};

// The index's bytes for Orders: the reader's mirror.
std::vector<std::uint8_t> WriteDictionaryIndex(const TDictionaryOrders& orders);
