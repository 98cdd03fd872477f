// Where the field definitions that continue a stored dictionary lie, and the
// dictionary item whose description each shows, computed once by the module
// data compiler and stored beside the dictionary: a form list read in place
// then finds a definition without walking every stored one into a table of
// its own, and links a definition without walking the dictionary.
//
// Offsets are into the dictionary resource (the dictionary, then the form
// list of the field definitions). Format, all integers little-endian:
//   offset  bytes   field
//   0       4       UInt32 N, the entries of the form list
//   4       4       UInt32 S, where the form list (its Int32 count) starts
//   8       12 * N  per field definition, ascending by Number: Int32 Number,
//                   UInt32 where its kind byte lies, UInt32 the place of the
//                   dictionary item whose description it shows (the first in
//                   stored order, an item's links from the last, that links
//                   to it and has a description), or kNoCaptionPlace
// and nothing after.
//
// The module data compiler writes the entries in the list's order, so the
// reader does not walk them all at load (that would read a page of the
// resource for every few definitions). It takes the bytes as they lie when
// their counts fit the list they sit beside (the list starts at S and
// counts N entries, the records fill the bytes exactly), the first entry's
// kind byte follows the count and its number, and the last entry is the
// list's own;
// an index that fails is not taken and the list reads its definitions one
// by one as with no index. Each other entry is checked when it is first
// read (CheckEntry): a field definition (Number above 65,535) whose number
// is the one stored just ahead of its kind byte, after the entry before it
// and with numbers rising to its neighbours, filling exactly the bytes up
// to the next one's number; and a caption place when it is read: one of
// the dictionary's stored items. A taken index that misstates an entry
// raises EReadError at that read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TFieldDictionary;
class TFormInformationList;

inline constexpr const char* kFieldDefinitionIndexResource = "FIELDDEFINITIONINDEX";
inline constexpr std::uint32_t kNoCaptionPlace = 0xFFFFFFFF;

// A stored field-definition index, read in place.
class TFieldDefinitionIndex {
 public:
  static constexpr std::size_t kHeaderBytes = 8;
  static constexpr std::size_t kRecordBytes = 12;

  // Takes Bytes as they lie when they fit the list at ListStart of
  // Resource, whose caption places must lie below Places (see above);
  // otherwise returns false and stays empty.
  bool Take(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> resource, std::size_t listStart,
            std::uint32_t places);
  void Reset() { *this = {}; }
  bool Taken() const { return taken_; }

  std::uint32_t Count() const { return static_cast<std::uint32_t>(records_.size() / kRecordBytes); }
  std::int32_t Number(std::uint32_t index) const;
  std::uint32_t Stored(std::uint32_t index) const;
  // EReadError for a place that is not one of the dictionary's items.
  std::uint32_t CaptionPlace(std::uint32_t index) const;
  // Where the list ends in the resource.
  std::size_t ListEnd() const { return listEnd_; }
  // Raises EReadError unless the entry at Index is what the index says (see
  // above); checks each entry once.
  void CheckEntry(std::uint32_t index) const;

 private:
  // Whether the entry's number is a field definition's and is stored just
  // ahead of its kind byte, inside the resource.
  bool NumberLeads(std::uint32_t index) const;

  bool taken_ = false;
  std::span<const std::uint8_t> records_;
  std::span<const std::uint8_t> resource_;
  std::size_t listEnd_ = 0;
  std::uint32_t places_ = 0;
  // Per entry, whether CheckEntry has passed it.
  mutable std::vector<bool> checked_;
};

// One field definition as the index stores it.
struct TFieldDefinitionPlace {
  std::int32_t Number = 0;
  std::uint32_t Stored = 0;
  std::uint32_t CaptionPlace = kNoCaptionPlace;
};

// The index's bytes: the reader's mirror.
std::vector<std::uint8_t> WriteFieldDefinitionIndex(std::uint32_t listStart,
                                                    const std::vector<TFieldDefinitionPlace>& places);

// The index of a dictionary resource (the dictionary, then a form list of
// field definitions), as the reader computes it without one; empty when the
// resource holds no field definition. EReadError when the resource does not
// read.
std::vector<std::uint8_t> ComputeFieldDefinitionIndex(std::span<const std::uint8_t> resource);

// Per field definition of List (by index), the place of the item of
// Dictionary whose description it shows, or kNoCaptionPlace.
std::vector<std::uint32_t> ComputeCaptionPlaces(const TFieldDictionary& dictionary, const TFormInformationList& list);

// Whether the item of Dictionary at Place has a description and links to
// the field definition Number (what a stored caption place must hold).
bool ShowsDescriptionOf(const TFieldDictionary& dictionary, std::uint32_t place, std::int32_t number);
