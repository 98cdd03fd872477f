// The look-up orders of a language index's form list (its forms and
// interview sections, in Number order), computed once by the module data
// compiler and stored beside the language index: a language set reads its
// entries into one block sized from the stored counts, and fills its
// short-name, unique-name and report-number lists from the stored orders in
// place of sorting every entry into each.
//
// Format, all integers little-endian:
//   offset  bytes   field
//   0       4       UInt32 N, the entries of the form list (at most 65,535)
//   4       4       UInt32 S, where the form list (its Int32 count) starts in
//                   the language index resource
//   8       4       UInt32 F, of the N the form definitions (kind byte other
//                   than 11); the other N - F are interview sections
//   12      4       UInt32 K, the entries in short-name order
//   16      4       UInt32 U, the entries in unique-name order
//   20      4       UInt32 R, the entries in report-number order
//   24      2 * K   UInt16 per entry its position in the form list, ordered
//                   as TShortNameList orders (every entry whose form kind is
//                   not an interview section's)
//           2 * U   likewise as TUniqueNameList orders (every entry; of a
//                   name held twice, the first in Number order)
//           2 * R   likewise as TRSIFormList orders (every entry whose
//                   RSINumber is above 0; of a number held twice, the first)
// and nothing after.
//
// Stored orders are not trusted: the language set takes them only after
// checking that each is exactly what sorting the entries would give (every
// position in range and used once, neighbours in strict order, each entry
// left out a later twin of one taken), and refuses an index that fails with
// EReadError, as it refuses a damaged list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class TFormInformationList;
class TRSIFormList;
class TShortNameList;
class TUniqueNameList;

inline constexpr const char* kFormListIndexResource = "FORMLISTINDEX";

// A stored form-list index, read in place (the bytes must outlive it).
class TFormListIndex {
 public:
  static constexpr std::size_t kHeaderBytes = 24;
  static constexpr std::size_t kPositionBytes = 2;
  static constexpr std::uint32_t kMaxEntries = 0xFFFF;

  // The index in Bytes; EReadError when its counts do not fill Bytes
  // exactly, N is above kMaxEntries, F above N or an order longer than N.
  static TFormListIndex Read(std::span<const std::uint8_t> bytes);

  std::uint32_t Entries() const { return entries_; }
  std::uint32_t ListStart() const { return listStart_; }
  std::uint32_t Forms() const { return forms_; }
  std::uint32_t Sections() const { return entries_ - forms_; }

  // An order: its length, and the list position at Index (below the length).
  struct Order {
    std::span<const std::uint8_t> Bytes;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(Bytes.size() / kPositionBytes); }
    std::uint32_t At(std::uint32_t index) const;
  };
  Order ShortNames() const { return shortNames_; }
  Order UniqueNames() const { return uniqueNames_; }
  Order RSIForms() const { return rsiForms_; }

 private:
  std::uint32_t entries_ = 0;
  std::uint32_t listStart_ = 0;
  std::uint32_t forms_ = 0;
  Order shortNames_;
  Order uniqueNames_;
  Order rsiForms_;
};

// The lists a language set keeps over its forms and sections.
struct TFormNameLists {
  TShortNameList& ShortNames;
  TUniqueNameList& UniqueNames;
  TRSIFormList& RSIForms;
};

// Adds List's forms and sections (numbers up to 65,535) to the name lists
// by sorted inserts: a form whose kind is not an interview section's by
// short name, every entry by unique name (the first of a name kept), and an
// entry whose RSINumber is above 0 by it (the first of a number kept).
void BuildNameLists(const TFormInformationList& list, TFormNameLists lists);

// Raises EReadError unless List holds Index's N entries and nothing else
// and each of Index's orders is exactly what BuildNameLists would make over
// it. Nothing is kept: a check at load, the lists made at their first use.
void CheckNameLists(const TFormListIndex& index, const TFormInformationList& list);
// The same check of the orders alone, for a list that may since hold field
// definitions kept apart from its entries.
void CheckNameOrders(const TFormListIndex& index, const TFormInformationList& list);

// Fills the empty name lists from Index's orders over List when
// CheckNameOrders accepts them; otherwise leaves them empty and raises
// EReadError.
void TakeNameLists(const TFormListIndex& index, const TFormInformationList& list, TFormNameLists lists);

// The index of List (a language index's forms and sections), whose Int32
// count was written at ListStart; empty when List cannot be indexed (a field
// definition among its entries, more than kMaxEntries entries).
std::vector<std::uint8_t> WriteFormListIndex(std::uint32_t listStart, const TFormInformationList& list);
