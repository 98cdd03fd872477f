// The data structure of a module: one item per group of fields of a return
// (a page, a table, or a page or table with copies), sorted by group name.
// An item's position is the group number that every field reference carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/recordblock.h"

// Flags of a group.
constexpr std::uint8_t kGroupHasRows = 0x01;    // a table
constexpr std::uint8_t kGroupHasCopies = 0x02;  // copies of a page or table

// The item's attribute block: 10 bytes stored packed in this order.
struct TDataStructureAttributes {
  std::uint8_t Flags = 0;
  std::int16_t GroupId = 0;      // copy family: groups that gain and lose copies together
  std::uint8_t Marker = 0;       // kept as read
  std::int16_t NumberCount = 0;  // amounts ("R")
  std::int16_t TextCount = 0;    // texts ("S")
  std::int16_t ChoiceCount = 0;  // choices ("B")

  bool operator==(const TDataStructureAttributes&) const = default;
};

constexpr int kDataStructureAttributeBytes = 10;

struct TDataStructureItem {
  std::string Name;     // unique group name
  std::string Caption;  // instance name of a copy: a text field number or an expression
  TDataStructureAttributes Attributes;
};

// The attribute block in its stored byte order.
void PackAttributes(const TDataStructureAttributes& attributes, std::uint8_t (&bytes)[kDataStructureAttributeBytes]);
TDataStructureAttributes UnpackAttributes(const std::uint8_t (&bytes)[kDataStructureAttributeBytes]);

// Records keyed by Name without regard to case. Stored: Duplicates byte,
// Ownership byte, Int32 count, then per item Name, Caption and the attribute
// block; loading keeps the stored order, which is the group numbering. The
// items a load into an empty structure reads lie in one block sized from the
// stored count (a module holds a hundred and more); any other item is made
// with NewRecord.
class TDataStructure : public TSortedOnStringCollection {
 public:
  static constexpr std::uint32_t kChecksumNotComputed = 0xFFFFFFFF;
  // The fewest bytes an item is stored in: two empty names and the block.
  static constexpr std::size_t kLeastStoredItemBytes = 2 * sizeof(std::int16_t) + kDataStructureAttributeBytes;

  TDataStructure();
  ~TDataStructure() override;

  void* ReadItem(TKBFiler& filer) override;
  void FreeItem(void* item) override;
  void WriteItem(TKBFiler& filer, void* item) override;
  Key KeyOf(void* item) override;
  // Each of these also drops the cached checksum, so it always describes
  // the items the structure holds.
  using TSortedCollection::Insert;
  int32_t Insert(void* item) override;
  void FreeAll() override;
  void Load(TKBFiler& filer) override;

  TDataStructureItem* Item(int32_t groupNumber) const;
  // The group number of a name, or -1.
  int32_t IndexOfName(const std::string& name);

  // The CRC-32 (table of 0xEDB88320, started at 0xFFFFFFFF, not inverted)
  // over the items from the last to the first: each item's Name bytes, then
  // its 10 attribute bytes. Caption is not part of it. Computed once and
  // kept; a value that equals the not-computed mark is computed again on
  // every call, with the same result.
  std::uint32_t GetChecksum();

 private:
  std::uint32_t checksum_ = kChecksumNotComputed;
  TRecordBlock<TDataStructureItem> block_;
};
