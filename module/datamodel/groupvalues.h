// TGroupValues: the field values of one group and their flag words, held in
// one block sized from the three counts. The block is made on the first value
// or flag word that is not 0 (or text that is not empty): until then every
// amount and choice reads 0, every text empty and every flag word 0, and the
// group costs no heap at all. Most groups of a return are never written, so
// a new client touches few fresh pages.
//
// Block layout (each part aligned for its type):
//   N x Amount                     amounts
//   N + T + C x Int32              flag words: amounts', texts', choices'
//   T x text slot                  null for an empty text, else an owned string
//   C x UInt8                      choices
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

  // Reads and writes of one value; the index must be below its count.
  Amount Number(std::int32_t index) const { return block_ != nullptr ? NumberArray()[index] : 0; }
  std::uint8_t Choice(std::int32_t index) const { return block_ != nullptr ? ChoiceArray()[index] : 0; }
  const std::string& Text(std::int32_t index) const {
    const TextSlot slot = block_ != nullptr ? Slots()[index] : nullptr;
    return slot != nullptr ? *slot : kEmptyText;
  }
  void SetNumber(std::int32_t index, Amount value) {
    if (block_ == nullptr && value == 0) return;
    MakeBlock();
    MutableNumbers()[index] = value;
  }
  void SetChoice(std::int32_t index, std::uint8_t value) {
    if (block_ == nullptr && value == 0) return;
    MakeBlock();
    MutableChoices()[index] = value;
  }
  void SetText(std::int32_t index, const std::string& value);
  void SetText(std::int32_t index, std::string&& value);

  // The flag word of a value of a kind; the index must be below its count.
  std::int32_t Flag(std::uint8_t kind, std::int32_t index) const {
    return block_ != nullptr ? FlagArray()[FlagPlace(kind, index)] : 0;
  }
  void SetFlag(std::uint8_t kind, std::int32_t index, std::int32_t word) {
    if (block_ == nullptr && word == 0) return;
    MakeBlock();
    MutableFlags()[FlagPlace(kind, index)] = word;
  }

  // Value by type, for code written once for the three kinds.
  Amount Get(std::int32_t index, Amount) const { return Number(index); }
  std::uint8_t Get(std::int32_t index, std::uint8_t) const { return Choice(index); }
  const std::string& Get(std::int32_t index, const std::string&) const { return Text(index); }
  void Put(std::int32_t index, Amount value) { SetNumber(index, value); }
  void Put(std::int32_t index, std::uint8_t value) { SetChoice(index, value); }
  void Put(std::int32_t index, const std::string& value) { SetText(index, value); }

  // The arrays of the block; null while there is no block.
  const Amount* NumberArray() const { return reinterpret_cast<const Amount*>(block_); }
  const std::uint8_t* ChoiceArray() const {
    if (block_ == nullptr) return nullptr;
    return reinterpret_cast<const std::uint8_t*>(block_ + ChoicesOffset(numbers_, texts_, choices_));
  }
  // Every flag word: the amounts', then the texts', then the choices'.
  const std::int32_t* FlagArray() const {
    if (block_ == nullptr) return nullptr;
    return reinterpret_cast<const std::int32_t*>(block_ + FlagsOffset(numbers_));
  }
  std::int32_t FlagCount() const { return numbers_ + texts_ + choices_; }
  // The flag words of one kind, Count(kind) of them; null while there is no
  // block.
  const std::int32_t* FlagsOf(std::uint8_t kind) const {
    return block_ != nullptr ? FlagArray() + FlagPlace(kind, 0) : nullptr;
  }

 private:
  using TextSlot = std::string*;
  static inline const std::string kEmptyText;

  static std::size_t FlagsOffset(std::int32_t numbers) { return numbers * sizeof(Amount); }
  static std::size_t SlotsOffset(std::int32_t numbers, std::int32_t texts, std::int32_t choices) {
    const std::size_t flagsEnd = FlagsOffset(numbers) + (numbers + texts + choices) * sizeof(std::int32_t);
    return (flagsEnd + alignof(TextSlot) - 1) / alignof(TextSlot) * alignof(TextSlot);
  }
  static std::size_t ChoicesOffset(std::int32_t numbers, std::int32_t texts, std::int32_t choices) {
    return SlotsOffset(numbers, texts, choices) + texts * sizeof(TextSlot);
  }
  static std::size_t BlockBytes(std::int32_t numbers, std::int32_t texts, std::int32_t choices) {
    return ChoicesOffset(numbers, texts, choices) + choices;
  }
  std::int32_t FlagPlace(std::uint8_t kind, std::int32_t index) const {
    switch (kind) {
      case kQRefText: return numbers_ + index;
      case kQRefChoice: return numbers_ + texts_ + index;
      default: return index;
    }
  }

  Amount* MutableNumbers() { return reinterpret_cast<Amount*>(block_); }
  std::int32_t* MutableFlags() { return reinterpret_cast<std::int32_t*>(block_ + FlagsOffset(numbers_)); }
  std::uint8_t* MutableChoices() {
    return reinterpret_cast<std::uint8_t*>(block_ + ChoicesOffset(numbers_, texts_, choices_));
  }
  TextSlot* Slots() const { return reinterpret_cast<TextSlot*>(block_ + SlotsOffset(numbers_, texts_, choices_)); }

  // Makes the block (all 0, empty) when there is none.
  void MakeBlock() {
    if (block_ == nullptr) AllocateBlock();
  }
  void AllocateBlock();
  // A block of that shape, every value 0 or empty.
  static std::byte* NewBlock(std::int16_t numbers, std::int16_t texts, std::int16_t choices);
  // Frees the block and the texts it owns.
  void FreeBlock();
  void StoreText(std::int32_t index, std::string* text);

  std::byte* block_ = nullptr;
  std::int16_t numbers_ = 0;
  std::int16_t texts_ = 0;
  std::int16_t choices_ = 0;
};
