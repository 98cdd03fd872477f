// The look-up orders of a field dictionary, computed once by the module data
// compiler and stored beside the dictionary, so that a dictionary read in
// place finds its items and fills its line, CT23 and alias indexes without
// sorting its keys or walking every item at load.
//
// A place is an item's position in the dictionary's stored order. Format,
// all integers little-endian:
//   offset  bytes   field
//   0       4       UInt32 N, the dictionary's stored items
//   4       4       UInt32 L, the items with a box code
//   8       4       UInt32 C, the items with a CT23 number above 0
//   12      4       UInt32 A, the items with an alias
//   16      12 * N  by key: the item's 8-byte reference as stored, then
//                   UInt32 its place; ascending by the reference read as a
//                   signed 64-bit value (the dictionary's own key order)
//   then    4 * L   UInt32 places of the boxed items in line order: by line
//                   key, and among equal keys the later place first (the
//                   order inserting them in stored order gives)
//   then    4 * C   UInt32 places of the CT23-numbered items, ascending
//   then    4 * A   UInt32 places of the items with an alias, ascending
// and nothing after.
//
// The reader takes the bytes as they lie only when they index the
// dictionary they sit beside exactly: every count agrees with what the
// dictionary's own pass over its items counted, every place is in range,
// every key is the stored key of its place and the keys strictly ascend
// (so the N places are N different ones: all of them), and each list is in
// its order and holds only items of its kind. An index that fails any check
// is not taken and the dictionary computes its orders as it would with no
// index: every look-up finds the same item either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

inline constexpr const char* kDictionaryIndexResource = "DICTIONARYINDEX";

// What the dictionary's pass over its stored items found: how many items of
// each kind, and each item's stored bytes (its 32-byte block, then the rest).
struct TStoredDictionaryItems {
  std::uint32_t Count = 0;
  std::uint32_t Boxed = 0;
  std::uint32_t Numbered = 0;
  std::uint32_t Named = 0;
  std::function<std::span<const std::uint8_t>(std::uint32_t place)> Bytes;
};

// A stored dictionary index, read in place.
class TDictionaryIndex {
 public:
  static constexpr std::size_t kHeaderBytes = 16;
  static constexpr std::size_t kKeyRecordBytes = 12;
  static constexpr std::size_t kPlaceBytes = 4;

  // Takes Bytes as they lie when they index Items exactly (see above);
  // otherwise returns false and stays empty.
  bool Take(std::span<const std::uint8_t> bytes, const TStoredDictionaryItems& items);
  void Reset() { *this = {}; }
  bool Taken() const { return taken_; }

  // The place of the item whose stored reference reads as Key, or -1.
  std::int32_t FindPlace(std::int64_t key) const;

  std::uint32_t LineCount() const { return Count(lines_); }
  std::uint32_t LinePlace(std::uint32_t index) const { return PlaceAt(lines_, index); }
  std::uint32_t CT23Count() const { return Count(ct23_); }
  std::uint32_t CT23Place(std::uint32_t index) const { return PlaceAt(ct23_, index); }
  std::uint32_t AliasCount() const { return Count(aliases_); }
  std::uint32_t AliasPlace(std::uint32_t index) const { return PlaceAt(aliases_, index); }

 private:
  static std::uint32_t Count(std::span<const std::uint8_t> places) {
    return static_cast<std::uint32_t>(places.size() / kPlaceBytes);
  }
  static std::uint32_t PlaceAt(std::span<const std::uint8_t> places, std::uint32_t index);

  bool taken_ = false;
  std::span<const std::uint8_t> byKey_, lines_, ct23_, aliases_;
};

// The orders an index stores, as the dictionary computes them without one.
struct TDictionaryOrders {
  struct KeyedPlace {
    std::int64_t Key = 0;
    std::uint32_t Place = 0;
  };
  std::vector<KeyedPlace> ByKey;  // one per stored item
  std::vector<std::uint32_t> Lines, CT23, Aliases;
};

// The index's bytes for Orders: the reader's mirror.
std::vector<std::uint8_t> WriteDictionaryIndex(const TDictionaryOrders& orders);
