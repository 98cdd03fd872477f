// TGroupValues: the field values of one group and their flag words. Each
// field has a place: the amounts first, then the texts, then the choices
// (N + T + C places). Only a place that was written holds an entry (its value
// and flag word); every other place reads 0 or empty with the group's common
// flag word, which is 0 unless the group was cleared to another word.
//
// A group costs no heap until its first value or flag word that is not what
// the place already reads. A written group holds one block: a slot number per
// place and room for a few entries, grown as places are written. A return
// writes a few fields of groups of up to hundreds, so a block sized for every
// field would be mostly zeros on fresh pages.
//
// Block layout (each part aligned for its type):
//   header                     entries in use, room for entries, common flag
//                              word, where the values start
//   P x slot                   0 for a place without an entry, else the entry's
//                              number + 1; 1 byte when P < 256, 2 when
//                              P < 65,536, else 4
//   R x UInt64                 values: an amount, an owned text (null for an
//                              empty one) or a choice; 0 is 0 or empty
//   R x Int32                  flag words
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/amount.h"
#include "framework/fieldref.h"

class TGroupValues {
 public:
  TGroupValues() = default;
  ~TGroupValues();
  TGroupValues(const TGroupValues&) = delete;
  TGroupValues& operator=(const TGroupValues&) = delete;

  std::int16_t Numbers() const { return numbers_; }
  std::int16_t Texts() const { return texts_; }
  std::int16_t Choices() const { return choices_; }
  // The count of a value kind (kQRefNumber, kQRefText, kQRefChoice); 0 for
  // another kind.
  std::int16_t Count(std::uint8_t kind) const {
    switch (kind) {
      case kQRefNumber: return numbers_;
      case kQRefText: return texts_;
      case kQRefChoice: return choices_;
      default: return 0;
    }
  }
  // False while every value and flag word is 0 or empty.
  bool HasBlock() const { return block_ != nullptr; }

  // Sets the three counts (negative counts as 0), keeping the values and
  // flag words below them; new ones are 0 or empty.
  void Resize(std::int16_t numbers, std::int16_t texts, std::int16_t choices);
  // Every value 0 or empty and every flag word Flags.
  void Clear(std::int32_t flags);
  // Removes Bits from every flag word.
  void ClearFlagBits(std::int32_t bits);
  // Takes the values and flag words of From below its counts, which are
  // not above these.
  void CopyFrom(const TGroupValues& from);

  // True when every value is 0 or empty.
  bool ValuesEmpty() const;
  // True when no flag word has a bit of Mask.
  bool NoFlagHas(std::int32_t mask) const;

  // Reads and writes of one value; the index must be below its count.
  Amount Number(std::int32_t index) const { return static_cast<Amount>(Word(index)); }
  std::uint8_t Choice(std::int32_t index) const { return static_cast<std::uint8_t>(Word(numbers_ + texts_ + index)); }
  const std::string& Text(std::int32_t index) const {
    const std::string* text = AsText(Word(numbers_ + index));
    return text != nullptr ? *text : kEmptyText;
  }
  void SetNumber(std::int32_t index, Amount value) { SetWord(index, static_cast<std::uint64_t>(value)); }
  void SetChoice(std::int32_t index, std::uint8_t value) { SetWord(numbers_ + texts_ + index, value); }
  void SetText(std::int32_t index, const std::string& value);
  void SetText(std::int32_t index, std::string&& value);

  // The flag word of a value of a kind; the index must be below its count.
  std::int32_t Flag(std::uint8_t kind, std::int32_t index) const {
    if (block_ == nullptr) return 0;
    const std::int32_t entry = EntryAt(FlagPlace(kind, index));
    return entry >= 0 ? Flags()[entry] : Head().CommonFlag;
  }
  void SetFlag(std::uint8_t kind, std::int32_t index, std::int32_t word) {
    const std::int32_t place = FlagPlace(kind, index);
    std::int32_t entry = -1;
    if (block_ == nullptr) {
      if (word == 0) return;
    } else {
      entry = EntryAt(place);
      if (entry < 0 && word == Head().CommonFlag) return;
    }
    if (entry < 0) entry = AddEntry(place);
    Flags()[entry] = word;
  }

  // Writes a value with its flag word, which becomes Bits and the bits of
  // KeepMask it had: one look-up where Put and SetFlag take two each.
  void PutKeepingFlags(std::int32_t index, Amount value, std::int32_t bits, std::int32_t keepMask) {
    PutWordKeepingFlags(index, static_cast<std::uint64_t>(value), bits, keepMask);
  }
  void PutKeepingFlags(std::int32_t index, std::uint8_t value, std::int32_t bits, std::int32_t keepMask) {
    PutWordKeepingFlags(numbers_ + texts_ + index, value, bits, keepMask);
  }
  void PutKeepingFlags(std::int32_t index, const std::string& value, std::int32_t bits, std::int32_t keepMask);
  // The flag word becomes Bits and the bits of KeepMask it had.
  void SetFlagBits(std::uint8_t kind, std::int32_t index, std::int32_t keepMask, std::int32_t bits) {
    const std::int32_t place = FlagPlace(kind, index);
    std::int32_t entry = block_ != nullptr ? EntryAt(place) : -1;
    const std::int32_t old = FlagOf(entry);
    const std::int32_t word = bits | (keepMask & old);
    if (entry < 0) {
      if (word == old) return;
      entry = AddEntry(place);
    }
    Flags()[entry] = word;
  }

  // Calls Visit(value word, flag word) for each value of a kind in order: 0
  // or an owned text as in the entry, 0 and the common flag word without one.
  template <class Visit>
  void EachValue(std::uint8_t kind, Visit&& visit) const {
    const std::int32_t count = Count(kind);
    if (block_ == nullptr) {
      for (std::int32_t i = 0; i < count; ++i) visit(std::uint64_t{0}, std::int32_t{0});
      return;
    }
    const std::int32_t first = FlagPlace(kind, 0);
    const std::uint64_t* values = Values();
    const std::int32_t* flags = Flags();
    const std::int32_t common = Head().CommonFlag;
    auto each = [&](const auto* slotTable) {
      for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t slot = slotTable[first + i];
        if (slot == 0) {
          visit(std::uint64_t{0}, common);
        } else {
          visit(values[slot - 1], flags[slot - 1]);
        }
      }
    };
    const std::byte* slotTable = block_ + sizeof(Header);
    if (slotWidth_ == 1) {
      each(reinterpret_cast<const std::uint8_t*>(slotTable));
    } else if (slotWidth_ == 2) {
      each(reinterpret_cast<const std::uint16_t*>(slotTable));
    } else {
      each(reinterpret_cast<const std::uint32_t*>(slotTable));
    }
  }

  // Value by type, for code written once for the three kinds.
  Amount Get(std::int32_t index, Amount) const { return Number(index); }
  std::uint8_t Get(std::int32_t index, std::uint8_t) const { return Choice(index); }
  const std::string& Get(std::int32_t index, const std::string&) const { return Text(index); }
  void Put(std::int32_t index, Amount value) { SetNumber(index, value); }
  void Put(std::int32_t index, std::uint8_t value) { SetChoice(index, value); }
  void Put(std::int32_t index, const std::string& value) { SetText(index, value); }

 private:
  struct Header {
    std::int32_t Used = 0;        // entries in use
    std::int32_t Room = 0;        // entries the block has room for
    std::int32_t CommonFlag = 0;  // the flag word of a place without an entry
    std::int32_t ValuesAt = 0;    // where the values start, from the block's start
  };
  static inline const std::string kEmptyText;

  static std::string* AsText(std::uint64_t word) {
    return reinterpret_cast<std::string*>(static_cast<std::uintptr_t>(word));
  }
  static std::uint64_t TextWord(std::string* text) { return reinterpret_cast<std::uintptr_t>(text); }

  std::int32_t Places() const { return numbers_ + texts_ + choices_; }
  std::int32_t FlagPlace(std::uint8_t kind, std::int32_t index) const {
    switch (kind) {
      case kQRefText: return numbers_ + index;
      case kQRefChoice: return numbers_ + texts_ + index;
      default: return index;
    }
  }
  static std::uint8_t SlotWidth(std::int32_t places) { return places < 0x100 ? 1 : places < 0x10000 ? 2 : 4; }
  static std::size_t SlotBytes(std::int32_t places) { return static_cast<std::size_t>(places) * SlotWidth(places); }
  static std::size_t ValuesOffset(std::int32_t places) {
    const std::size_t slotsEnd = sizeof(Header) + SlotBytes(places);
    return (slotsEnd + alignof(std::uint64_t) - 1) / alignof(std::uint64_t) * alignof(std::uint64_t);
  }
  static std::size_t BlockBytes(std::int32_t places, std::int32_t room) {
    return ValuesOffset(places) + static_cast<std::size_t>(room) * (sizeof(std::uint64_t) + sizeof(std::int32_t));
  }

  const Header& Head() const { return *reinterpret_cast<const Header*>(block_); }
  Header& Head() { return *reinterpret_cast<Header*>(block_); }
  std::uint64_t* Values() const { return reinterpret_cast<std::uint64_t*>(block_ + Head().ValuesAt); }
  std::int32_t* Flags() const { return reinterpret_cast<std::int32_t*>(Values() + Head().Room); }

  // The entry of a place, -1 for none; there must be a block.
  std::int32_t EntryAt(std::int32_t place) const {
    const std::byte* slotTable = block_ + sizeof(Header);
    std::uint32_t slot;
    if (slotWidth_ == 1) [[likely]] {
      slot = reinterpret_cast<const std::uint8_t*>(slotTable)[place];
    } else if (slotWidth_ == 2) {
      slot = reinterpret_cast<const std::uint16_t*>(slotTable)[place];
    } else {
      slot = reinterpret_cast<const std::uint32_t*>(slotTable)[place];
    }
    return static_cast<std::int32_t>(slot) - 1;
  }
  void SetSlot(std::int32_t place, std::int32_t entry);

  // The value word at a place: 0 without an entry.
  std::uint64_t Word(std::int32_t place) const {
    if (block_ == nullptr) return 0;
    const std::int32_t entry = EntryAt(place);
    return entry >= 0 ? Values()[entry] : 0;
  }
  // The flag word of an entry, or of a place without one (Entry -1).
  std::int32_t FlagOf(std::int32_t entry) const {
    if (entry >= 0) return Flags()[entry];
    return block_ != nullptr ? Head().CommonFlag : 0;
  }
  void PutWordKeepingFlags(std::int32_t place, std::uint64_t word, std::int32_t bits, std::int32_t keepMask) {
    std::int32_t entry = block_ != nullptr ? EntryAt(place) : -1;
    const std::int32_t old = FlagOf(entry);
    const std::int32_t flag = bits | (keepMask & old);
    if (entry < 0) {
      if (word == 0 && flag == old) return;
      entry = AddEntry(place);
    }
    Values()[entry] = word;
    Flags()[entry] = flag;
  }
  // Writes the value word of a number or choice place.
  void SetWord(std::int32_t place, std::uint64_t word) {
    std::int32_t entry = block_ != nullptr ? EntryAt(place) : -1;
    if (entry < 0) {
      if (word == 0) return;
      entry = AddEntry(place);
    }
    Values()[entry] = word;
  }
  // A new entry for a place without one: value 0, the common flag word.
  std::int32_t AddEntry(std::int32_t place);
  // A block of this shape with room for Room entries, none in use.
  std::byte* NewBlock(std::int32_t room) const;
  // Frees the block and the texts it owns.
  void FreeBlock();
  void StoreText(std::int32_t index, std::string* text);

  std::byte* block_ = nullptr;
  std::int16_t numbers_ = 0;
  std::int16_t texts_ = 0;
  std::int16_t choices_ = 0;
  std::uint8_t slotWidth_ = 1;  // SlotWidth(Places()), kept for each look-up
};
